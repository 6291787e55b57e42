#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace quiblox::cp437 {
namespace {

std::string allBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

TEST(Cp437, AllBytesSurviveTheWayThroughUtf8) {
  const std::string bytes = allBytes();
  // As text: control bytes stay themselves.
  EXPECT_EQ(fromUtf8(toUtf8(bytes, true)), bytes);
  // As pictures on the screen: every byte but NUL (a blank) comes back.
  std::string shown = bytes;
  shown[0] = ' ';
  EXPECT_EQ(fromUtf8(toUtf8(bytes, false)), shown);
}

TEST(Cp437, EveryByteHasItsOwnGlyph) {
  std::set<char32_t> glyphs;
  for (int b = 1; b < 256; ++b) glyphs.insert(glyph(static_cast<uint8_t>(b)));
  EXPECT_EQ(glyphs.size(), 255u);
}

TEST(Cp437, GermanLettersAndTheHelpFileMarks) {
  struct {
    const char* utf8;
    uint8_t byte;
  } const cases[] = {{"\xc3\xa4", 0x84}, {"\xc3\xb6", 0x94},     {"\xc3\xbc", 0x81},
                     {"\xc3\x84", 0x8E}, {"\xc3\x96", 0x99},     {"\xc3\x9c", 0x9A},
                     {"\xc3\x9f", 0xE1}, {"\xe2\x8c\xa0", 0xF4}, {"\xe2\x8c\xa1", 0xF5},
                     {"\xc2\xb0", 0xF8}, {"\xe2\x88\x99", 0xF9}, {"\xe2\x96\xa0", 0xFE}};
  for (const auto& c : cases) {
    EXPECT_EQ(fromUtf8(c.utf8), std::string(1, static_cast<char>(c.byte))) << c.utf8;
    EXPECT_EQ(toUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
  }
}

TEST(Cp437, DecomposedLettersAreComposedFirst) {
  // A letter and a combining mark (as some systems type and paste them)
  // are the one accented letter; a mark that makes no CP437 letter fails.
  struct {
    const char* utf8;
    std::optional<std::string> cp437;
  } const cases[] = {
      {"a\xcc\x88", "\x84"},            // a + U+0308: ä
      {"GRO\xcc\x88SSE", "GR\x99SSE"},  // O + U+0308 inside a word
      {"U\xcc\x88" "bel",
       "\x9A" "bel"},
      {"e\xcc\x81t\xc3\xa9", "\x82t\x82"},  // é decomposed and precomposed
      {"c\xcc\xa7", "\x87"},                // c + cedilla
      {"\xcc\x88", std::nullopt},           // a mark on its own
      {"b\xcc\x88", std::nullopt},          // a mark that makes no CP437 letter
      {"a\xcc\x88\xcc\x88", std::nullopt},  // only one mark is taken along
  };
  for (const auto& c : cases) EXPECT_EQ(fromUtf8(c.utf8), c.cp437) << c.utf8;
  char32_t cp = 0;
  EXPECT_EQ(decodeComposed("o\xcc\x88x", cp), 3);
  EXPECT_EQ(cp, U'\u00f6');
  EXPECT_EQ(decodeComposed("o\xcc", cp), 1) << "a cut-off mark is not waited for";
  EXPECT_EQ(cp, U'o');
}

TEST(Cp437, TextThatCannotBeConvertedNamesWhere) {
  size_t bad = 0;
  EXPECT_FALSE(fromUtf8("ab\xe2\x82\xac", &bad));  // euro sign
  EXPECT_EQ(bad, 2u);
  EXPECT_FALSE(fromUtf8("abc\xff", &bad));  // not UTF-8
  EXPECT_EQ(bad, 3u);
  EXPECT_FALSE(fromUtf8("a\xc3", &bad));  // cut off
  EXPECT_EQ(bad, 1u);
}

}  // namespace
}  // namespace quiblox::cp437
