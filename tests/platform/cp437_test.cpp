#include "platform/cp437.h"

#include <gtest/gtest.h>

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
  } const cases[] = {{"\xc3\xa4", 0x84}, {"\xc3\xb6", 0x94}, {"\xc3\xbc", 0x81},
                     {"\xc3\x84", 0x8E}, {"\xc3\x96", 0x99}, {"\xc3\x9c", 0x9A},
                     {"\xc3\x9f", 0xE1}, {"\xe2\x8c\xa0", 0xF4}, {"\xe2\x8c\xa1", 0xF5},
                     {"\xc2\xb0", 0xF8}, {"\xe2\x88\x99", 0xF9}, {"\xe2\x96\xa0", 0xFE}};
  for (const auto& c : cases) {
    EXPECT_EQ(fromUtf8(c.utf8), std::string(1, static_cast<char>(c.byte))) << c.utf8;
    EXPECT_EQ(toUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
  }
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
