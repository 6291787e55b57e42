#include "base/inline_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace quiblox {
namespace {

TEST(InlineText, StoresAtMostItsCapacityAndForgetsLongerEarlierValues) {
  const struct {
    std::string first;  // stored before, so a shorter value must not keep its tail
    std::string value;
    std::string kept;
  } cases[] = {
      {"", "", ""},
      {"", "ABC", "ABC"},
      {"", "ABCDE", "ABCDE"},
      {"", "ABCDEF", "ABCDE"},
      {"", std::string(300, 'x'), "xxxxx"},
      {"ABCDE", "AB", "AB"},
      {"ABCDE", "", ""},
      {"", std::string("A\0B", 3), std::string("A\0B", 3)},
  };
  for (const auto& c : cases) {
    InlineText<5> text(c.first);
    text = std::string_view(c.value);
    EXPECT_EQ(text.view(), c.kept) << c.first << " then " << c.value;
    EXPECT_EQ(text.size(), c.kept.size()) << c.value;
    EXPECT_EQ(text.empty(), c.kept.empty()) << c.value;
    EXPECT_EQ(ShortText(text), c.kept) << c.value;
  }
}

TEST(InlineText, ComparesByWholeTextAndJoinsLikeAShortText) {
  const InlineText<30> word("HAUS");
  const struct {
    std::string other;
    bool equal;
  } cases[] = {{"HAUS", true}, {"HAU", false}, {"HAUSE", false}, {"haus", false}, {"", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(word == c.other, c.equal) << c.other;
    EXPECT_EQ(word == std::string_view(c.other), c.equal) << c.other;
    EXPECT_EQ(word == InlineText<30>(c.other), c.equal) << c.other;
    EXPECT_EQ(c.other == word, c.equal) << c.other;
  }
  EXPECT_EQ("\"" + word + " = " + InlineText<50>("Geb\x84ude") + "\"", "\"HAUS = Geb\x84ude\"");
  std::ostringstream out;
  out << word << '|';
  EXPECT_EQ(out.str(), "HAUS|");
}

}  // namespace
}  // namespace quiblox
