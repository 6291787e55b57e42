#include "printer/print_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quiblox::printer {
namespace {

PrinterProfile defaultProfile() {
  Settings settings;
  setDefaultSettings(settings);
  return settings.profile;
}

std::vector<PrintControl> controlsOf(const std::vector<PrintToken>& tokens) {
  std::vector<PrintControl> controls;
  for (const PrintToken& t : tokens) controls.push_back(t.control);
  return controls;
}

using C = PrintControl;

TEST(PrintStreamTokenizer, SplitsTheDefaultStringsByLongestMatch) {
  const PrinterProfile p = defaultProfile();
  struct Case {
    const char* name;
    std::string stream;
    std::vector<PrintControl> expected;
  };
  const Case cases[] = {
      // The init string begins with the end string's byte 17.
      {"init before end", p.initCode + p.endCode, {C::kInit, C::kEnd}},
      // The pitch strings end in 13 and 11: not a carriage return.
      {"pitches", p.pitch10 + p.pitch12 + p.pitch20, {C::kPitch10, C::kPitch12, C::kPitch20}},
      {"feeds",
       p.halfLineFeed + p.reverseHalfLineFeed + p.quarterLineFeed + p.reverseQuarterLineFeed +
           p.reverseLineFeed,
       {C::kHalfLineFeed, C::kReverseHalfLineFeed, C::kQuarterLineFeed, C::kReverseQuarterLineFeed,
        C::kReverseLineFeed}},
      // The layout's line end: CR, then the profile's line feed (also 10).
      {"line end", "A\r\n", {C::kText, C::kCarriageReturn, C::kLineFeed}},
      {"figures",
       p.arrowRight + p.arrowDown + p.blockedCellFill,
       {C::kArrowRight, C::kArrowDown, C::kBlockedCellFill}},
      {"backspace and form feed", std::string("\b\f"), {C::kBackspace, C::kFormFeed}},
      // An escape that starts no control string is text, and so is the byte after it.
      {"stray escape", std::string("\x1bQ"), {C::kText, C::kText}},
  };
  const PrintStreamTokenizer tokenizer(p);
  for (const Case& c : cases)
    EXPECT_EQ(controlsOf(tokenizer.split(c.stream)), c.expected) << c.name;
}

TEST(PrintStreamTokenizer, WithoutFiguresReadsAnArrowAsItsMovements) {
  const PrinterProfile p = defaultProfile();
  const PrintStreamTokenizer inner(p, false);
  EXPECT_EQ(controlsOf(inner.split(p.arrowRight)),
            (std::vector<PrintControl>{C::kHalfLineFeed, C::kText, C::kReverseHalfLineFeed,
                                       C::kText, C::kText, C::kText}));
  EXPECT_EQ(controlsOf(inner.split(p.blockedCellFill)).size(), 5u + 5u + 1u + 5u + 1u);
}

TEST(PrintStreamTokenizer, EveryByteBelongsToExactlyOneToken) {
  const PrinterProfile p = defaultProfile();
  const std::string stream = p.initCode + p.pitch12 + std::string("Titel\r\n\x1b\x00\xdb", 10) +
                             p.halfLineFeed + std::string("\x1b", 1) + p.endCode + p.formFeed;
  const std::vector<PrintToken> tokens = PrintStreamTokenizer(p).split(stream);
  size_t expectedOffset = 0;
  for (const PrintToken& t : tokens) {
    EXPECT_EQ(t.offset, expectedOffset);
    EXPECT_GT(t.length, 0u);
    if (t.control != C::kText && t.control != C::kCarriageReturn && t.control != C::kNewLineFeed) {
      EXPECT_EQ(stream.substr(t.offset, t.length), profileString(p, t.control))
          << controlName(t.control);
    }
    expectedOffset += t.length;
  }
  EXPECT_EQ(expectedOffset, stream.size());
}

TEST(PrintStreamTokenizer, EmptyProfileLeavesOnlyLineEndsAndText) {
  const PrinterProfile empty;
  const PrintStreamTokenizer tokenizer(empty);
  EXPECT_EQ(controlsOf(tokenizer.split("a\r\n\f\b")),
            (std::vector<PrintControl>{C::kText, C::kCarriageReturn, C::kNewLineFeed, C::kText,
                                       C::kText}));
}

TEST(PrintStreamTokenizer, OfTwoEqualStringsTheEarlierFieldWins) {
  PrinterProfile p;
  p.formFeed = "\n";
  p.lineFeed = "\n";
  p.backspace = "\x1b\x08";
  p.pitch20 = "\x1b";
  const PrintStreamTokenizer tokenizer(p);
  EXPECT_EQ(controlsOf(tokenizer.split("\n\x1b\x08\x1b")),
            (std::vector<PrintControl>{C::kLineFeed, C::kBackspace, C::kPitch20}));
}

TEST(PrintStreamTokenizer, NamesAreTheSettingKeys) {
  EXPECT_EQ(controlName(C::kInit), "INIT");
  EXPECT_EQ(controlName(C::kBlockedCellFill), "EMPTYZR");
  EXPECT_EQ(controlName(C::kArrowLeftDown), "LEFTDOWN");
  EXPECT_EQ(controlName(C::kReverseQuarterLineFeed), "NEG_QUARTER_LF");
}

}  // namespace
}  // namespace quiblox::printer
