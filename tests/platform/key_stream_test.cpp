#include "platform/key_stream.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quiblox::platform {

// Keys in failure messages: flags and code.
void PrintTo(const Key& key, std::ostream* os) {
  *os << (key.extended ? "ext " : "") << (key.pasteBegins ? "first " : "")
      << (key.pasted ? "pasted " : "") << int{key.code};
}

namespace {

// An empty chunk stands for the escape wait running out with no new bytes.
const std::string kWaitRanOut;

constexpr Key typed(uint8_t code) { return Key{code, false, false}; }
constexpr Key extended(uint8_t code) { return Key{code, true, false}; }
constexpr Key pasted(uint8_t code) { return Key{code, false, true}; }
// The first key of a paste.
constexpr Key first(uint8_t code) { return Key{code, false, true, true}; }
constexpr Key kEnter = typed(ctrl::Enter), kPastedEnter = pasted(ctrl::Enter);

struct StreamCase {
  const char* what;
  std::vector<std::string> chunks;  // as the reads deliver them
  std::vector<Key> keys;
  int beeps = 0;
  bool waitsAtTheEnd = false;
};

TEST(KeyStream, BytesAsTheyArriveBecomeKeys) {
  const StreamCase cases[] = {
      {"letters and Enter", {"ab\r"}, {typed('a'), typed('b'), kEnter}},
      {"a sequence split over reads", {"\x1b[", "1;5", "C"}, {extended(scan::CtrlRight)}},
      {"a lone Esc waits for the rest", {"\x1b"}, {}, 0, true},
      {"a lone Esc is Esc when the wait runs out", {"\x1b", kWaitRanOut}, {typed(27)}},
      {"Esc and a sequence after the wait",
       {"\x1b", kWaitRanOut, "\x1b[A"},
       {typed(27), extended(scan::Up)}},
      {"a cut-off sequence is dropped after the wait", {"\x1b[1;", kWaitRanOut, "x"}, {typed('x')}},
      {"the wait changes nothing without held bytes", {"a", kWaitRanOut}, {typed('a')}},
      {"UTF-8 split over reads", {"\xc3", "\xa4"}, {typed(0x84)}},
      {"umlaut as letter and combining mark",
       {"Gro\xcc\x88\xc3\x9f" "e"},
       {typed('G'), typed('r'), typed(0x94), typed(0xE1), typed('e')}},
      {"a character without CP437 code beeps", {"a\xe2\x82\xac" "b"}, {typed('a'), typed('b')}, 1},
      {"a combining mark no letter takes beeps", {"b\xcc\x88"}, {typed('b')}, 1},
      {"the erase character is Backspace", {"\x7f"}, {typed(ctrl::Backspace)}},
      // Bracketed paste.
      {"pasted text is marked",
       {"x\x1b[200~ab\x1b[201~y"},
       {typed('x'), first('a'), pasted('b'), typed('y')}},
      {"each paste marks its first key, an empty one none",
       {"\x1b[200~ab\x1b[201~\x1b[200~\x1b[201~\x1b[200~\x01" "c\x1b[201~\x1b[200~\rd\x1b[201~"},
       {first('a'), pasted('b'), first('c'), first(ctrl::Enter), pasted('d')}},
      {"line ends in a paste are Enter, CR LF once",
       {"\x1b[200~a\r\nb\nc\rd\x1b[201~"},
       {first('a'), kPastedEnter, pasted('b'), kPastedEnter, pasted('c'), kPastedEnter,
        pasted('d')}},
      {"control bytes and Esc in a paste are left out",
       {"\x1b[200~a\x01\tb\x1b\x1b[A\x7f" "c\x1b[201~"},
       {first('a'), pasted('b'), pasted('['), pasted('A'), pasted('c')}},
      {"extended-key sequences in a paste are only text",
       {"\x1b[200~\x1bOP\x1b[201~\x1bOP"},
       {first('O'), pasted('P'), extended(scan::F1)}},
      {"umlauts in a paste, composed or not",
       {"\x1b[200~a\xcc\x88\xc3\xbc\xe2\x82\xac\x1b[201~"},
       {first(0x84), pasted(0x81)},
       1},
      {"the end mark split over reads", {"\x1b[200~a\x1b[2", "01~b"}, {first('a'), typed('b')}},
      {"CR at the end of a read waits for its LF",
       {"\x1b[200~a\r", "\nb\x1b[201~"},
       {first('a'), kPastedEnter, pasted('b')}},
      {"CR alone when no LF comes",
       {"\x1b[200~a\r", kWaitRanOut, "b\x1b[201~"},
       {first('a'), kPastedEnter, pasted('b')}},
      {"a paste that has not ended goes on",
       {"\x1b[200~ab", "c"},
       {first('a'), pasted('b'), pasted('c')}},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.what);
    KeyStream stream(0x7F);
    std::vector<Key> keys;
    int beeps = 0;
    for (const std::string& chunk : c.chunks) {
      if (chunk.empty())
        stream.waitRanOut();
      else
        stream.feed(chunk);
      while (stream.hasKey()) keys.push_back(stream.takeKey());
      beeps += stream.takeBeeps();
    }
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(beeps, c.beeps);
    EXPECT_EQ(stream.waitsForMore(), c.waitsAtTheEnd);
  }
}

TEST(KeyStream, KeysWaitUntilTaken) {
  // Keys typed while nobody reads (a window too small to draw in) are all
  // still there, in order, when reading resumes.
  KeyStream stream;
  stream.feed("v");
  stream.feed("\x1b[B");
  stream.feed("\r");
  ASSERT_TRUE(stream.hasKey());
  EXPECT_EQ(stream.takeKey(), typed('v'));
  EXPECT_EQ(stream.takeKey(), extended(scan::Down));
  EXPECT_EQ(stream.takeKey(), kEnter);
  EXPECT_FALSE(stream.hasKey());
}

}  // namespace
}  // namespace quiblox::platform
