#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quiblox::platform {
namespace {

using Kind = DecodedKey::Kind;

constexpr uint8_t kDel = 0x7F;

struct SequenceCase {
  const char* what;
  std::string bytes;
  uint8_t code;
  bool extended;
};

std::string esc(const char* rest) { return std::string("\x1b") + rest; }

class KeySequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequences, DecodeToThePcKeyAndConsumeTheWholeSequence) {
  const SequenceCase& c = GetParam();
  // Followed by another key, so that the decoder must find the sequence's end.
  std::string input = c.bytes + "x";
  DecodedKey result = decodeKey(input, kDel, false);
  ASSERT_EQ(result.kind, Kind::Key) << c.what;
  EXPECT_EQ(result.key, (Key{c.code, c.extended})) << c.what;
  EXPECT_EQ(result.consumed, c.bytes.size()) << c.what;
}

// clang-format off
const SequenceCase kSequences[] = {
    // xterm, tmux and screen in normal cursor mode
    {"xterm up", esc("[A"), scan::Up, true},
    {"xterm down", esc("[B"), scan::Down, true},
    {"xterm right", esc("[C"), scan::Right, true},
    {"xterm left", esc("[D"), scan::Left, true},
    {"xterm home", esc("[H"), scan::Home, true},
    {"xterm end", esc("[F"), scan::End, true},
    {"xterm F1", esc("OP"), scan::F1, true},
    {"xterm F4", esc("OS"), scan::F4, true},
    {"xterm F5", esc("[15~"), scan::F5, true},
    {"xterm F6", esc("[17~"), scan::F6, true},
    {"xterm F10", esc("[21~"), scan::F10, true},
    {"xterm F11", esc("[23~"), scan::F11, true},
    {"xterm F12", esc("[24~"), scan::F12, true},
    {"xterm insert", esc("[2~"), scan::Insert, true},
    {"xterm delete", esc("[3~"), scan::Delete, true},
    {"xterm page up", esc("[5~"), scan::PageUp, true},
    {"xterm page down", esc("[6~"), scan::PageDown, true},
    // application cursor mode
    {"SS3 up", esc("OA"), scan::Up, true},
    {"SS3 left", esc("OD"), scan::Left, true},
    {"SS3 home", esc("OH"), scan::Home, true},
    {"SS3 end", esc("OF"), scan::End, true},
    {"keypad enter", esc("OM"), 13, false},
    {"keypad 7", esc("Ow"), '7', false},
    {"keypad plus", esc("Ok"), '+', false},
    // modifiers, xterm style
    {"ctrl right", esc("[1;5C"), scan::CtrlRight, true},
    {"ctrl left", esc("[1;5D"), scan::CtrlLeft, true},
    {"ctrl up", esc("[1;5A"), scan::CtrlUp, true},
    {"ctrl home", esc("[1;5H"), scan::CtrlHome, true},
    {"alt down", esc("[1;3B"), scan::AltDown, true},
    {"shift up is up", esc("[1;2A"), scan::Up, true},
    {"meta left as alt", esc("[1;9D"), scan::AltLeft, true},
    {"ctrl+alt end: ctrl wins", esc("[1;7F"), scan::CtrlEnd, true},
    {"shift F1", esc("[1;2P"), scan::ShiftF1, true},
    {"ctrl F3", esc("[1;5R"), static_cast<uint8_t>(scan::CtrlF1 + 2), true},
    {"alt F5", esc("[15;3~"), static_cast<uint8_t>(scan::AltF1 + 4), true},
    {"shift F12", esc("[24;2~"), scan::ShiftF12, true},
    {"ctrl F11", esc("[23;5~"), scan::CtrlF11, true},
    {"ctrl page up", esc("[5;5~"), scan::CtrlPageUp, true},
    {"ctrl delete", esc("[3;5~"), scan::CtrlDelete, true},
    {"alt insert", esc("[2;3~"), scan::AltInsert, true},
    {"shift delete has no PC code", esc("[3;2~"), scan::Delete, true},
    {"old xterm ctrl F1", esc("O5P"), scan::CtrlF1, true},
    {"SS3 with 1;5", esc("O1;5Q"), static_cast<uint8_t>(scan::CtrlF1 + 1), true},
    {"shift tab", esc("[Z"), scan::ShiftTab, true},
    // VT220 and old xterm
    {"VT220 F1", esc("[11~"), scan::F1, true},
    {"VT220 F4", esc("[14~"), scan::F4, true},
    {"VT220 find as home", esc("[1~"), scan::Home, true},
    {"VT220 select as end", esc("[4~"), scan::End, true},
    // rxvt
    {"rxvt home", esc("[7~"), scan::Home, true},
    {"rxvt end", esc("[8~"), scan::End, true},
    {"rxvt ctrl up", esc("Oa"), scan::CtrlUp, true},
    {"rxvt ctrl right", esc("Oc"), scan::CtrlRight, true},
    {"rxvt shift left", esc("[d"), scan::Left, true},
    {"rxvt ctrl insert", esc("[2^"), scan::CtrlInsert, true},
    {"rxvt ctrl home", esc("[7^"), scan::CtrlHome, true},
    {"rxvt ctrl F2", esc("[12^"), static_cast<uint8_t>(scan::CtrlF1 + 1), true},
    {"rxvt shift F1 via $", esc("[11$"), scan::ShiftF1, true},
    {"rxvt shift F3", esc("[25~"), static_cast<uint8_t>(scan::ShiftF1 + 2), true},
    {"rxvt shift F10", esc("[34~"), static_cast<uint8_t>(scan::ShiftF1 + 9), true},
    {"rxvt ctrl+shift delete", esc("[3@"), scan::CtrlDelete, true},
    {"rxvt alt up", esc("\x1b[A"), scan::AltUp, true},
    {"rxvt alt F1", esc("\x1bOP"), scan::AltF1, true},
    // Linux console
    {"linux F1", esc("[[A"), scan::F1, true},
    {"linux F3", esc("[[C"), static_cast<uint8_t>(scan::F3), true},
    {"linux F5", esc("[[E"), scan::F5, true},
    // Alt with letters and digits
    {"alt x", esc("x"), 45, true},
    {"alt Q", esc("Q"), 16, true},
    {"alt 1", esc("1"), 120, true},
    {"alt 0", esc("0"), 129, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Terminals, KeySequences, ::testing::ValuesIn(kSequences));

struct ByteCase {
  const char* what;
  std::string bytes;
  uint8_t erase;
  uint8_t code;
  bool extended;
  size_t consumed;
};

TEST(KeyDecoder, SingleBytesAndUtf8Characters) {
  const ByteCase cases[] = {
      {"letter", "a", kDel, 'a', false, 1},
      {"enter", "\r", kDel, 13, false, 1},
      {"ctrl+c stays a key", "\x03", kDel, 3, false, 1},
      {"ctrl+s", "\x13", kDel, 19, false, 1},
      {"ctrl+q", "\x11", kDel, 17, false, 1},
      {"ctrl+z", "\x1a", kDel, 26, false, 1},
      {"ctrl+backslash", "\x1c", kDel, 28, false, 1},
      {"tab", "\t", kDel, 9, false, 1},
      {"DEL as erase is backspace", "\x7f", kDel, 8, false, 1},
      {"DEL without erase setting", "\x7f", 0, 8, false, 1},
      {"ctrl+h is backspace", "\x08", kDel, 8, false, 1},
      {"erase set to ctrl+w", "\x17", 0x17, 8, false, 1},
      {"printable erase stays itself", "#", '#', '#', false, 1},
      {"NUL is ctrl+@", std::string(1, '\0'), kDel, scan::CtrlAt, true, 1},
      {"a umlaut", "\xc3\xa4", kDel, 0x84, false, 2},
      {"O umlaut", "\xc3\x96", kDel, 0x99, false, 2},
      {"U umlaut", "\xc3\x9c", kDel, 0x9A, false, 2},
      {"sharp s", "\xc3\x9f", kDel, 0xE1, false, 2},
      {"e acute", "\xc3\xa9", kDel, 0x82, false, 2},
      {"box drawing", "\xe2\x95\x90", kDel, 0xCD, false, 3},
      {"only the first character", "\xc3\xbc\xc3\xa4", kDel, 0x81, false, 2},
  };
  for (const ByteCase& c : cases) {
    DecodedKey result = decodeKey(c.bytes, c.erase, false);
    ASSERT_EQ(result.kind, Kind::Key) << c.what;
    EXPECT_EQ(result.key, (Key{c.code, c.extended})) << c.what;
    EXPECT_EQ(result.consumed, c.consumed) << c.what;
  }
}

TEST(KeyDecoder, CharactersWithoutCp437CodeAreReportedWhole) {
  const std::pair<const char*, std::string> cases[] = {
      {"euro sign", "\xe2\x82\xac"},
      {"emoji", "\xf0\x9f\x98\x80"},
      {"C1 control", "\xc2\x85"},
      // The pictures of control codes must not become control keys.
      {"smiley picture of ctrl+a", "\xe2\x98\xba"},
      {"house picture of DEL", "\xe2\x8c\x82"},
  };
  for (const auto& [what, bytes] : cases) {
    DecodedKey result = decodeKey(bytes + "a", kDel, false);
    EXPECT_EQ(result.kind, Kind::NoCp437) << what;
    EXPECT_EQ(result.consumed, bytes.size()) << what;
  }
}

TEST(KeyDecoder, ALetterAndACombiningMarkAreOneLetter) {
  const ByteCase cases[] = {
      {"a and diaeresis", "a\xcc\x88", kDel, 0x84, false, 3},
      {"O and diaeresis", "O\xcc\x88x", kDel, 0x99, false, 3},
      {"e and acute", "e\xcc\x81", kDel, 0x82, false, 3},
      {"a mark that makes no letter stays behind", "b\xcc\x88", kDel, 'b', false, 1},
      {"a mark not yet arrived is not waited for", "u", kDel, 'u', false, 1},
  };
  for (const ByteCase& c : cases) {
    DecodedKey result = decodeKey(c.bytes, c.erase, false);
    ASSERT_EQ(result.kind, Kind::Key) << c.what;
    EXPECT_EQ(result.key, (Key{c.code, c.extended})) << c.what;
    EXPECT_EQ(result.consumed, c.consumed) << c.what;
  }
  // The mark on its own has no CP437 code: it beeps.
  EXPECT_EQ(decodeKey("\xcc\x88", kDel, false).kind, Kind::NoCp437);
  // A read that cut the mark in two: the letter waits for the rest of it.
  EXPECT_EQ(decodeKey("u\xcc", kDel, false).kind, Kind::NeedMore);
  DecodedKey cut = decodeKey("u\xcc", kDel, true);
  ASSERT_EQ(cut.kind, Kind::Key);
  EXPECT_EQ(cut.key, (Key{'u', false}));
  EXPECT_EQ(cut.consumed, 1u);
}

TEST(KeyDecoder, BracketedPasteIsMarkedAndItsTextDecodedApart) {
  DecodedKey start = decodeKey(esc("[200~") + "ab", kDel, false);
  EXPECT_EQ(start.kind, Kind::PasteStart);
  EXPECT_EQ(start.consumed, 6u);
  EXPECT_EQ(decodeKey(esc("[201~"), kDel, false).kind, Kind::PasteEnd);

  struct Case {
    const char* what;
    std::string bytes;
    Kind kind;
    Key key;
    size_t consumed;
  };
  const Case cases[] = {
      {"letter", "ab", Kind::Key, Key{'a', false, true}, 1},
      {"umlaut", "\xc3\xbc", Kind::Key, Key{0x81, false, true}, 2},
      {"composed umlaut", "u\xcc\x88", Kind::Key, Key{0x81, false, true}, 3},
      {"CR LF", "\r\nx", Kind::Key, Key{13, false, true}, 2},
      {"CR", "\rx", Kind::Key, Key{13, false, true}, 1},
      {"LF", "\nx", Kind::Key, Key{13, false, true}, 1},
      {"tab", "\tx", Kind::Drop, Key{}, 1},
      {"ctrl+c", "\x03x", Kind::Drop, Key{}, 1},
      {"DEL", "\x7fx", Kind::Drop, Key{}, 1},
      {"Esc of a key sequence", esc("[A"), Kind::Drop, Key{}, 1},
      {"end mark", esc("[201~") + "x", Kind::PasteEnd, Key{}, 6},
      {"euro sign", "\xe2\x82\xac", Kind::NoCp437, Key{}, 3},
  };
  for (const Case& c : cases) {
    DecodedKey result = decodePastedKey(c.bytes, false);
    EXPECT_EQ(result.kind, c.kind) << c.what;
    if (c.kind == Kind::Key) {
      EXPECT_EQ(result.key, c.key) << c.what;
    }
    EXPECT_EQ(result.consumed, c.consumed) << c.what;
  }
  EXPECT_EQ(decodePastedKey(esc("[20"), false).kind, Kind::NeedMore);
  EXPECT_EQ(decodePastedKey(esc("[20"), true).kind, Kind::Drop);
  EXPECT_EQ(decodePastedKey("\r", false).kind, Kind::NeedMore) << "its LF may follow";
  EXPECT_EQ(decodePastedKey("\r", true).key, (Key{13, false, true}));
}

TEST(KeyDecoder, LoneEscWaitsUntilNoMoreBytesCome) {
  EXPECT_EQ(decodeKey("\x1b", kDel, false).kind, Kind::NeedMore);
  DecodedKey late = decodeKey("\x1b", kDel, true);
  ASSERT_EQ(late.kind, Kind::Key);
  EXPECT_EQ(late.key, (Key{27, false}));
  EXPECT_EQ(late.consumed, 1u);
}

TEST(KeyDecoder, EscBeforeAKeyThatStartsNoSequenceIsEscAlone) {
  for (std::string bytes : {std::string("\x1b\r"), std::string("\x1b "), std::string("\x1b\x7f"),
                            std::string("\x1b\x1b"), std::string("\x1b\x1bx")}) {
    DecodedKey result = decodeKey(bytes, kDel, true);
    ASSERT_EQ(result.kind, Kind::Key);
    EXPECT_EQ(result.key, (Key{27, false}));
    EXPECT_EQ(result.consumed, 1u);
  }
}

TEST(KeyDecoder, AltOAndAltBracketAloneAreNotCutOffSequences) {
  DecodedKey altO = decodeKey("\x1bO", kDel, true);
  ASSERT_EQ(altO.kind, Kind::Key);
  EXPECT_EQ(altO.key, (Key{24, true}));
  EXPECT_EQ(decodeKey("\x1bO", kDel, false).kind, Kind::NeedMore);
}

TEST(KeyDecoder, EveryPrefixOfASequenceNeedsMoreBytes) {
  const std::string sequences[] = {esc("[1;5C"),   esc("[15;3~"),     esc("[[A"),
                                   esc("O1;5P"),   esc("\x1b[A"),     esc("[24~"),
                                   "\xe2\x95\x90", "\xf0\x9f\x98\x80"};
  for (const std::string& whole : sequences) {
    for (size_t n = 1; n < whole.size(); ++n) {
      std::string part = whole.substr(0, n);
      EXPECT_EQ(decodeKey(part, kDel, false).kind, Kind::NeedMore) << n << " of " << whole;
    }
  }
}

TEST(KeyDecoder, CutOffSequencesAreDroppedWhenNoMoreBytesCome) {
  for (std::string part : {esc("[1;5"), esc("[["), esc("[15"), std::string("\xe2\x95")}) {
    DecodedKey result = decodeKey(part, kDel, true);
    EXPECT_EQ(result.kind, Kind::Drop) << part;
    EXPECT_EQ(result.consumed, part.size()) << part;
  }
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  const std::string unknown[] = {
      esc("[99~"),         // no such key
      esc("[I"),           // focus in
      esc("[<0;12;5M"),    // SGR mouse report
      esc("[27;5;13~"),    // modifyOtherKeys
      esc("[1;2;3;4;5A"),  // too many parameters
      esc("Oz"),           // no such SS3 key
      esc("[[Z"),          // not a Linux console key
      esc("[1;5E"),        // keypad 5
  };
  for (const std::string& bytes : unknown) {
    DecodedKey result = decodeKey(bytes + "a", kDel, false);
    EXPECT_EQ(result.kind, Kind::Drop) << bytes.substr(1);
    EXPECT_EQ(result.consumed, bytes.size()) << bytes.substr(1);
  }
}

TEST(KeyDecoder, AControlByteInsideASequenceEndsItAndStaysAKey) {
  std::string bytes = esc("[1;") + "\x03";
  DecodedKey dropped = decodeKey(bytes, kDel, false);
  ASSERT_EQ(dropped.kind, Kind::Drop);
  EXPECT_EQ(dropped.consumed, 4u);
  DecodedKey next = decodeKey(std::string_view(bytes).substr(dropped.consumed), kDel, false);
  EXPECT_EQ(next.key, (Key{3, false}));
}

TEST(KeyDecoder, EndlessSequenceIsDroppedRatherThanBuffered) {
  std::string noise = esc("[") + std::string(400, '1');
  DecodedKey result = decodeKey(noise, kDel, false);
  EXPECT_EQ(result.kind, Kind::Drop);
  EXPECT_EQ(result.consumed, noise.size());
}

TEST(KeyDecoder, InvalidUtf8DropsOneByteAtATime) {
  const std::string garbage[] = {"\x80", "\xff", "\xc0\xaf", "\xed\xa0\x80", "\xc3" "a"};
  for (const std::string& bytes : garbage) {
    DecodedKey result = decodeKey(bytes, kDel, false);
    EXPECT_EQ(result.kind, Kind::Drop) << testing::PrintToString(bytes);
    EXPECT_EQ(result.consumed, 1u) << testing::PrintToString(bytes);
  }
}

// A stream of mixed input decodes to the keys typed, whatever the noise
// between them.
TEST(KeyDecoder, StreamOfKeysAndNoise) {
  std::string stream = std::string("H") + esc("[A") + esc("[200~") + "\xc3\xb6" + "\xff" +
                       esc("[[B") + "\x7f" + "\xe2\x82\xac" + "\r";
  std::vector<Key> keys;
  int beeps = 0;
  std::string_view rest = stream;
  while (!rest.empty()) {
    DecodedKey result = decodeKey(rest, kDel, true);
    ASSERT_NE(result.kind, Kind::NeedMore);
    ASSERT_GT(result.consumed, 0u);
    if (result.kind == Kind::Key) keys.push_back(result.key);
    if (result.kind == Kind::NoCp437) ++beeps;
    rest.remove_prefix(result.consumed);
  }
  std::vector<Key> expected = {{'H', false},     {scan::Up, true}, {0x94, false},
                               {scan::F2, true}, {8, false},       {13, false}};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(beeps, 1);
}

}  // namespace
}  // namespace quiblox::platform
