// Line input in a field of fixed width: what the field shows while a text
// longer than the field is typed and edited, and the text it returns.
#include "ui/scrolling_line_input.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "support/test_program.h"

namespace quiblox::editor {
namespace {

namespace scan = platform::scan;

// A field of 10 columns at column 5 of line 3, with a mark on each side
// that must never be overwritten.
struct Field {
  Field() {
    t.console.gotoXY(4, 3);
    t.console.write(std::string_view("[          ]"));
    t.console.gotoXY(5, 3);
  }
  ShortText read(int16_t maxLength = 50) { return readScrollingLine(t.program, maxLength, 10); }
  // The field's ten columns.
  std::string shown() const {
    std::string out;
    for (int c = 5; c <= 14; ++c) out.push_back(static_cast<char>(t.console.screen().at(c, 3).ch));
    return out;
  }
  bool marksIntact() const {
    return t.console.screen().at(4, 3).ch == '[' && t.console.screen().at(15, 3).ch == ']';
  }
  testing::TestProgram t;
};

TEST(ScrollingLineInput, ShortTextStaysInPlace) {
  Field f;
  f.t.console.type("Hallo\r");
  EXPECT_EQ(f.read(), "Hallo");
  EXPECT_EQ(f.shown(), "Hallo     ");
  EXPECT_TRUE(f.marksIntact());
  EXPECT_EQ(f.t.console.whereY(), 3) << "Enter writes no line end";
}

TEST(ScrollingLineInput, LongTextScrollsInsideTheField) {
  struct Case {
    const char* name;
    std::string typed;
    std::vector<uint8_t> extended;  // keys after the typed text
    std::string shown;
    int cursorColumn;
  };
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
  const Case cases[] = {
      {"cursor behind the end", alphabet, {}, "rstuvwxyz ", 14},
      {"Home", alphabet, {scan::Home}, "abcdefghij", 5},
      {"Home then End", alphabet, {scan::Home, scan::End}, "rstuvwxyz ", 14},
      {"left within the view", alphabet, {scan::Left, scan::Left}, "rstuvwxyz ", 12},
      {"left past the view", alphabet, std::vector<uint8_t>(12, scan::Left), "opqrstuvwx", 5},
      {"exactly the width", "abcdefghij", {}, "bcdefghij ", 14},
  };
  for (const Case& c : cases) {
    Field f;
    f.t.console.type(c.typed);
    for (uint8_t k : c.extended) f.t.console.typeExtended(k);
    EXPECT_THROW(f.read(), platform::KeysExhausted);
    EXPECT_EQ(f.shown(), c.shown) << c.name;
    EXPECT_EQ(f.t.console.whereX(), c.cursorColumn) << c.name;
    EXPECT_TRUE(f.marksIntact()) << c.name;
  }
}

TEST(ScrollingLineInput, EditingKeys) {
  struct Case {
    const char* name;
    std::string typed;
    std::vector<platform::Key> keys;  // after the typed text, before Enter
    std::string result;
  };
  using platform::Key;
  const Key home{scan::Home, true}, del{scan::Delete, true}, left{scan::Left, true};
  const Key backspace{8, false}, esc{27, false}, tab{9, false}, ctrlS{19, false}, ctrlD{4, false};
  const std::string longText = "Eine Definition, die laenger ist als das Feld";
  const Case cases[] = {
      {"backspace at the end", longText, {backspace, backspace}, longText.substr(0, 43)},
      {"delete at the start",
       longText,
       {home, del, del, del, del, del},
       "Definition, die laenger ist als das Feld"},
      {"insert at the start", "Feld", {home, Key{'X', false}}, "XFeld"},
      {"Esc empties the line", longText, {esc, Key{'n', false}}, "n"},
      {"Tab is a blank", "a", {tab, Key{'b', false}}, "a b"},
      {"Ctrl+S and Ctrl+D move", "ac", {ctrlS, ctrlS, ctrlD, Key{'b', false}}, "abc"},
      {"left then insert", "ac", {left, Key{'b', false}}, "abc"},
      {"trimmed and collapsed", "  zwei    Worte  ", {}, "zwei Worte"},
  };
  for (const Case& c : cases) {
    Field f;
    f.t.console.type(c.typed);
    for (const Key& k : c.keys) f.t.console.typeKey(k);
    f.t.console.type("\r");
    EXPECT_EQ(f.read(), c.result) << c.name;
    EXPECT_TRUE(f.marksIntact()) << c.name;
    EXPECT_EQ(f.t.console.bells(), 0) << c.name;
  }
}

TEST(ScrollingLineInput, BeyondTheMaximumAndUnknownKeysBeep) {
  Field f;
  f.t.console.type("abcdef");
  f.t.console.typeByte(1);  // Ctrl+A
  f.t.console.typeExtended(scan::F1);
  f.t.console.type("\r");
  EXPECT_EQ(f.read(4), "abcd");
  EXPECT_EQ(f.t.console.bells(), 4);
  EXPECT_EQ(f.shown(), "abcd      ");
}

TEST(ScrollingLineInput, ShrinkingTextScrollsBack) {
  Field f;
  f.t.console.type("abcdefghijklmno");
  for (int i = 0; i < 8; ++i) f.t.console.typeByte(8);
  EXPECT_THROW(f.read(), platform::KeysExhausted);
  EXPECT_EQ(f.shown(), "abcdefg   ");
  EXPECT_EQ(f.t.console.whereX(), 12);
}

}  // namespace
}  // namespace quiblox::editor
