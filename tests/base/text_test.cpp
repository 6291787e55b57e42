#include "base/text.h"

#include <gtest/gtest.h>

#include <string>

namespace quiblox {
namespace {

TEST(FoldChar, MapsLettersAccentsAndSharpS) {
  struct Case {
    uint8_t in;
    uint8_t out;
  };
  // clang-format off
  const Case cases[] = {
      {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {'{', '{'},  {0x82, 'E'} /* é */,
      {0x84, 'A'} /* ä */,  {0x80, 'C'} /* Ç */,  {0x9A, 'U'} /* Ü */, {0x9E, 'P'} /* ₧ */,
      {0xA7, 'O'} /* º, last of the accented run */, {0xA8, 0xA8} /* ¿, just after it */,
      {0xE1, 'S'} /* ß */,  {0xED, 0xED} /* ø stays */, {0xE0, 0xE0}, {0xE2, 0xE2},
      {0x7F, 0x7F}, {0x00, 0x00}, {0xFF, 0xFF}};
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(foldChar(c.in), c.out) << "code " << int(c.in);
}

TEST(FoldChar, AccentedRunFollowsTheLetterList) {
  const std::string letters = "CUEAAAACEEEIIIAAEAAOOOUUYOUCLYPFAIOUNNAO";
  for (int code = 128; code <= 167; ++code)
    EXPECT_EQ(foldChar(static_cast<uint8_t>(code)), letters[static_cast<size_t>(code - 128)])
        << "code " << code;
}

TEST(UpperCaseText, OnlyAsciiLettersChange) {
  ShortText s = "ab\x84z\x81-x";
  upperCaseText(s);
  EXPECT_EQ(s, "AB\x84Z\x81-X");
}

TEST(TrimText, RemovesBlanksAndTabsAtBothEndsOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  // clang-format off
  const Case cases[] = {{"\tx ", "x"},       {"  a  b  ", "a  b"}, {"a\tb", "a\tb"},
                        {" \t \t", ""},       {"", ""},             {"x", "x"}};
  // clang-format on
  for (const auto& c : cases) {
    ShortText s = c.in;
    trimText(s);
    EXPECT_EQ(s, c.out) << "'" << c.in << "'";
  }
}

TEST(FoldForSearch, WritesOutUmlautsAndSharpS) {
  struct Case {
    std::string in;
    int n;
    std::string out;
  };
  // clang-format off
  const Case cases[] = {
      {"Gr\x94\xE1" "e", 5, "GROESSE"},
      {"Caf\x82", 4, "CAFE"},
      {"M\x81\xE1ig", 5, "MUESSIG"},
      {"M\x81\xE1ig", 2, "MUE"},
      {"\x8E\x99\x9A\x84\x94\x81", 6, "AEOEUEAEOEUE"},
      {"abc", 0, ""},
      {"abc", -3, ""},
      {"a-b c", 5, "A-B C"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(foldForSearch(c.in, c.n), c.out) << c.in << " " << c.n;
}

TEST(FoldForSearch, StopsAt255Characters) {
  const std::string umlauts(200, '\x84');  // each gives two letters
  const ShortText folded = foldForSearch(umlauts, 200);
  EXPECT_EQ(folded.size(), 255u);
  EXPECT_EQ(folded.substr(0, 4), "AEAE");
  EXPECT_EQ(folded.back(), 'A');
}

TEST(FoldForSearch, CountBeyondTheTextIsHarmless) { EXPECT_EQ(foldForSearch("ab", 10), "AB"); }

TEST(NormalizeKey, EachModePreparesTheKey) {
  struct Case {
    std::string in;
    int n;
    char mode;
    std::string out;
  };
  // clang-format off
  const Case cases[] = {
      {"\x99l", 2, '1', "\x99l"},
      {"Auto-Bahn", 4, '1', "Auto"},
      {"\x99l", 2, '2', "\x99L"},  // umlauts are left alone by the upper-casing
      {"Auto-Bahn", 9, '2', "AUTO-BAHN"},
      {"Gr\x94\xE1" "e", 5, '3', "GROESSE"},
      {"Rhein-Main", 10, '3', "RHEIN-MAIN"},
      {"Rhein-Main", 10, '4', "RHEIN"},
      {"-ABC", 4, '4', "-ABC"},
      {"a b", 3, '4', "A"},
      {"Ab/cd", 5, '4', "AB"},
      {"x:y", 3, '4', "X"},
      {"Auto-Bahn", 3, '4', "AUT"},
      {"Auto-Bahn", 3, 'X', "Auto-Bahn"},  // unknown mode: the whole text, count ignored
      {"Auto-Bahn", 3, '\0', "Auto-Bahn"},
  };
  // clang-format on
  for (const auto& c : cases)
    EXPECT_EQ(normalizeKey(c.in, c.n, c.mode), c.out) << c.in << " mode " << c.mode;
}

TEST(MatchPattern, WildcardsMatchWholeTexts) {
  struct Case {
    const char* text;
    const char* pattern;
    bool matches;
  };
  // clang-format off
  const Case cases[] = {
      {"HAUS", "H??S", true},   {"HAUS", "H?S", false},     {"HAUS", "*S", true},
      {"HAUS", "*A*", true},    {"", "*", false},           {"HAUS", "", false},
      {"HAUS", "HAUS", true},   {"HAUS", "HAU", false},     {"HAUS", "AUS", false},
      {"HAUS", "H*", true},     {"HAUS", "*", true},        {"HAUS", "****", true},
      {"HAUS", "H*U*S", true},  {"HAUS", "H*X*S", false},   {"HAUS", "?AUS?", false},
      {"HAUSHALT", "*HA*T", true}, {"ABAB", "*AB", true},   {"AAB", "*AB", true},
      {"HAUS", "haus", false},
      // A run that starts with '*' and goes on with '*' and '?' is one '*'.
      {"A", "A*?", true},       {"X", "*??X", true},        {"AB", "A*?", true},
      {"A", "A**??*", true},    {"XY", "*?*Y", true},
      // '?' before a '*' still demands its character.
      {"A", "?*", true},        {"A", "??*", false},        {"AB", "??*", true},
      {"A", "A?*", false},
  };
  // clang-format on
  for (const auto& c : cases)
    EXPECT_EQ(matchPattern(c.text, c.pattern), c.matches)
        << "'" << c.text << "' against '" << c.pattern << "'";
}

TEST(MatchPattern, ComparesBytes) {
  EXPECT_TRUE(matchPattern("GR\x94\xE1" "E", "GR??E"));
  EXPECT_FALSE(matchPattern("GR\x94SSE", "GR\x99SSE"));
}

TEST(MatchPattern, LongPatternOfStarsStaysFast) {
  // Dozens of stars against a long text that finally fails: a naive
  // recursive matcher would take exponential time here.
  const std::string text(200, 'A');
  std::string pattern;
  for (int i = 0; i < 40; ++i) pattern += "A*";
  pattern += "B";
  EXPECT_FALSE(matchPattern(text, pattern));
}

TEST(LetterTests, ClassifyCharacters) {
  struct Case {
    uint8_t ch;
    bool capital, capitalOrBlank, asciiLetter;
  };
  // clang-format off
  const Case cases[] = {{'A', true, true, true},    {'Z', true, true, true},
                        {'a', false, false, true},  {'z', false, false, true},
                        {' ', false, true, false},  {'@', false, false, false},
                        {'[', false, false, false}, {0x8E, false, false, false}};
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(isCapital(c.ch), c.capital) << int(c.ch);
    EXPECT_EQ(isCapitalOrBlank(c.ch), c.capitalOrBlank) << int(c.ch);
    EXPECT_EQ(isAsciiLetter(c.ch), c.asciiLetter) << int(c.ch);
  }
}

TEST(IsCapitalWord, NeedsOnlyCapitals) {
  EXPECT_TRUE(isCapitalWord("HAUS"));
  EXPECT_TRUE(isCapitalWord("A"));
  EXPECT_FALSE(isCapitalWord(""));
  EXPECT_FALSE(isCapitalWord("Haus"));
  EXPECT_FALSE(isCapitalWord("HA US"));
  EXPECT_FALSE(isCapitalWord("\x8E" "RA"));
}

TEST(NormalizeDirectory, MakesDrivesAndDirectoryPrefixes) {
  struct Case {
    std::string in;
    std::string out;
  };
  // clang-format off
  const Case cases[] = {
      {"d", "d:"},         {"D", "D:"},         {"C:\\X", "C:\\X\\"}, {"A:", "A:"},
      {"C:\\X\\", "C:\\X\\"}, {"", ""},          {"  ", ""},           {" a ", "a:"},
      {"1", "1\\"},        {"\x84", "\x84\\"},  {"DICT", "DICT\\"},
      {std::string(254, 'X'), std::string(254, 'X') + "\\"},
      {std::string(255, 'X'), std::string(255, 'X')},
  };
  // clang-format on
  for (const auto& c : cases) {
    ShortText s = c.in;
    normalizeDirectory(s);
    EXPECT_EQ(s, c.out) << "'" << c.in << "'";
  }
}

TEST(FitLength, CutsAndPadsByTheSignOfWidth) {
  struct Case {
    std::string in;
    int width;
    std::string out;
  };
  // clang-format off
  const Case cases[] = {
      {"ABCDEF", 4, "ABCD"}, {"AB", -4, "AB  "},  {"AB", 4, "AB"},     {"ABCDEF", -4, "ABCD"},
      {"AB", 0, ""},         {"", -3, "   "},    {"ABC", 256, "A"},    {"ABC", -256, "A"},
      {"ABC", 255, "ABC"},   {"AB", -2, "AB"},
  };
  // clang-format on
  for (const auto& c : cases) {
    ShortText s = c.in;
    fitLength(s, c.width);
    EXPECT_EQ(s, c.out) << "'" << c.in << "' width " << c.width;
  }
}

TEST(FitLength, ExtremeWidthDoesNotOverflow) {
  ShortText s = "ABC";
  fitLength(s, INT32_MIN);
  EXPECT_EQ(s, "A");
}

}  // namespace
}  // namespace quiblox
