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

// Texts are copied and compared in pieces of 4, 8, 16 and 32 bytes that
// overlap: every length up to the capacity, and a difference in any one
// place, must come out right, also in a value kept from a longer one.
template <size_t N>
void expectEveryLengthCopiedAndCompared() {
  std::string pattern;
  for (size_t i = 0; i < N + 3; ++i) pattern.push_back(static_cast<char>('A' + i % 26));
  InlineText<N> text(std::string(N, '#'));
  for (size_t length = 0; length <= N + 2; ++length) {
    const std::string_view value(pattern.data(), length);
    text = value;
    const std::string_view kept = value.substr(0, N);
    ASSERT_EQ(text.view(), kept) << "N " << N << " length " << length;
    EXPECT_TRUE(text == kept) << "N " << N << " length " << length;
    EXPECT_FALSE(text == pattern.substr(0, kept.size() + 1)) << "N " << N << " length " << length;
    if (!kept.empty()) {
      EXPECT_FALSE(text == kept.substr(0, kept.size() - 1)) << "N " << N << " length " << length;
    }
    for (size_t at = 0; at < kept.size(); ++at) {
      std::string other(kept);
      other[at] = static_cast<char>(other[at] ^ 0x40);
      EXPECT_FALSE(text == other) << "N " << N << " length " << length << " differs at " << at;
      EXPECT_FALSE(text == InlineText<N>(other))
          << "N " << N << " length " << length << " differs at " << at;
    }
  }
}

TEST(InlineText, EveryLengthIsCopiedAndComparedWhole) {
  expectEveryLengthCopiedAndCompared<3>();
  expectEveryLengthCopiedAndCompared<30>();
  expectEveryLengthCopiedAndCompared<50>();
  expectEveryLengthCopiedAndCompared<64>();
  expectEveryLengthCopiedAndCompared<65>();
}

TEST(InlineText, TakesAPartOfItsOwnValue) {
  for (size_t from = 0; from <= 5; ++from) {
    InlineText<50> text("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx");
    const std::string expected(text.view().substr(from, 40));
    text = text.view().substr(from, 40);
    EXPECT_EQ(text.view(), expected) << from;
  }
}

}  // namespace
}  // namespace quiblox
