#include "autofill/pattern_fill.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "autofill/fill_check.h"

namespace quiblox::autofill {
namespace {

using testing::fillFault;
using testing::hasFill;

FillWords wordsOf(std::initializer_list<std::string_view> list) {
  FillWords words;
  for (const std::string_view word : list) words.add(word, "Hinweis");
  return words;
}

editor::Grid gridOf(std::initializer_list<std::string_view> rows) {
  editor::Grid grid;
  int row = 1;
  for (const std::string_view text : rows) grid.setRowStart(row++, text);
  return grid;
}

FillResult fill(const editor::Grid& grid, int height, int width, const FillWords& words,
                uint32_t seed = 1) {
  NoFillObserver observer;
  FillOptions options;
  options.seed = seed;
  return fillPattern(grid, height, width, words, options, observer);
}

TEST(FindSlots, RunsOfTwoOrMoreOpenCellsBetweenClosedCellsAndTheEdge) {
  const editor::Grid grid = gridOf({"  # ", "# A ", " ## ", "#   "});
  const std::vector<Slot> slots = findSlots(grid, 4, 4);
  const std::vector<Slot> expected = {
      {1, 1, Direction::Across, 2}, {2, 2, Direction::Across, 3},
      {4, 2, Direction::Across, 3}, {1, 2, Direction::Down, 2},
      {1, 4, Direction::Down, 4},   {2, 3, Direction::Down, 1 + 0 * 0}};  // placeholder
  // Across: row 1 "  " (1,1..2); row 2 " A " (2,2..4); row 3 none; row 4 (4,2..4).
  // Down: column 1 none ((1,1) alone, (3,1) alone); column 2 rows 1..2;
  // column 3 none ((2,3) and (4,3) apart); column 4 rows 1..4.
  ASSERT_EQ(slots.size(), 5u);
  EXPECT_EQ(slots[0], expected[0]);
  EXPECT_EQ(slots[1], expected[1]);
  EXPECT_EQ(slots[2], expected[2]);
  EXPECT_EQ(slots[3], expected[3]);
  EXPECT_EQ(slots[4], expected[4]);
  EXPECT_EQ(slotText(grid, slots[1]), " A ");
}

TEST(FindSlots, OnlyTheAreaCounts) {
  const editor::Grid grid = gridOf({"    ", "    "});
  EXPECT_EQ(findSlots(grid, 1, 3).size(), 1u);
  EXPECT_TRUE(findSlots(grid, 0, 0).empty());
}

// A 3 x 3 square whose only fill is rows ABC, DEF, GHI (columns ADG, BEH,
// CFI): the B given in the first row rules out the same square turned
// about its diagonal, and the other words each lead somewhere and fail.
TEST(PatternFill, FillsAThreeByThreeSquareWithItsOnlyFill) {
  const FillWords words =
      wordsOf({"ADX", "ABC", "BEX", "DEF", "GHI", "ADG", "BEH", "CFI", "GHX", "AXC", "XBC"});
  const editor::Grid frame = gridOf({" B"});
  ASSERT_EQ(testing::countFills(frame, 3, 3, words, 2), 1);
  for (const uint32_t seed : {1u, 2u, 3u, 99u}) {
    const FillResult result = fill(frame, 3, 3, words, seed);
    ASSERT_EQ(result.end, FillEnd::Filled) << seed;
    EXPECT_EQ(fillFault(frame, result.grid, 3, 3, words), "");
    EXPECT_EQ(result.grid.row(1).substr(0, 4), "ABC ");
    EXPECT_EQ(result.grid.row(2).substr(0, 4), "DEF ");
    EXPECT_EQ(result.grid.row(3).substr(0, 4), "GHI ");
    EXPECT_EQ(result.slotsFilled, 6);
  }
}

TEST(PatternFill, ProvesThatAFrameHasNoFillAndNamesTheSlotThatFailed) {
  // Every word fits the rows, but no three columns come out as words.
  const FillWords words = wordsOf({"ABC", "DEF", "GHI", "ADX", "BEY", "CFZ"});
  const editor::Grid frame;
  ASSERT_FALSE(hasFill(frame, 3, 3, words));
  const FillResult result = fill(frame, 3, 3, words);
  EXPECT_EQ(result.end, FillEnd::NoFill);
  ASSERT_GE(result.hardestSlot, 0);
  EXPECT_LT(result.hardestSlot, 6);
  EXPECT_GT(result.failures[static_cast<size_t>(result.hardestSlot)], 0u);
  // The grid is never changed by a failed fill beyond the best partial fill.
  EXPECT_EQ(fillFault(frame, result.grid, 3, 3, words).find("frame changed"), std::string::npos);
}

TEST(PatternFill, NeverUsesAWordTwice) {
  // A 2 x 2 square from AB and BA reads the same across and down.
  const editor::Grid frame;
  EXPECT_EQ(fill(frame, 2, 2, wordsOf({"AB", "BA"})).end, FillEnd::NoFill);
  const FillResult result = fill(frame, 2, 2, wordsOf({"AB", "BA", "AC", "BD", "CD"}));
  ASSERT_EQ(result.end, FillEnd::Filled);
  EXPECT_EQ(fillFault(frame, result.grid, 2, 2, wordsOf({"AB", "BA", "AC", "BD", "CD"})), "");
}

TEST(PatternFill, KeepsTheLettersOfTheGrid) {
  const FillWords words = wordsOf({"ADX", "ABC", "BEX", "DEF", "GHI", "ADG", "BEH", "CFI", "GHX",
                                   "AXC", "XBC", "XEF", "XHI", "XDG"});
  // Without the given letter the fill could start XBC; with E in the middle
  // and A in the corner only one fill is left.
  const editor::Grid frame = gridOf({"A", " E"});
  const FillResult result = fill(frame, 3, 3, words);
  ASSERT_EQ(result.end, FillEnd::Filled);
  EXPECT_EQ(fillFault(frame, result.grid, 3, 3, words), "");
  EXPECT_EQ(result.grid.at(1, 1), 'A');
  EXPECT_EQ(result.grid.at(2, 2), 'E');
}

TEST(PatternFill, ASlotGivenWholeMustBeAWordOfTheList) {
  const FillWords words = wordsOf({"ABC", "ADG"});
  const editor::Grid frame = gridOf({"XYZ", "#  "});
  const FillResult result = fill(frame, 2, 3, words);
  EXPECT_EQ(result.end, FillEnd::NoFill);
  ASSERT_GE(result.hardestSlot, 0);
  EXPECT_EQ(result.slots[static_cast<size_t>(result.hardestSlot)],
            (Slot{1, 1, Direction::Across, 3}));
}

// A Schwedenrätsel frame: clue cells ('#') close the runs like black cells;
// single open cells between them stay blank.
TEST(PatternFill, FillsASchwedenFrameAndLeavesSingleCellsAlone) {
  const FillWords words = wordsOf({"OHR", "TAL", "OT", "HA", "RL", "EIS", "ZU"});
  const editor::Grid frame = gridOf({"#   ", "#   ", "####", "# # "});
  const FillResult result = fill(frame, 4, 4, words);
  ASSERT_EQ(result.end, FillEnd::Filled);
  EXPECT_EQ(fillFault(frame, result.grid, 4, 4, words), "");
  EXPECT_EQ(result.grid.row(1).substr(0, 4), "#OHR");
  EXPECT_EQ(result.grid.at(4, 2), ' ');
  EXPECT_EQ(result.grid.at(4, 4), ' ');
  EXPECT_EQ(result.grid.at(1, 1), '#');
}

TEST(PatternFill, AFrameWithoutSlotsIsFilledAtOnce) {
  const FillResult result = fill(gridOf({"# #", " # "}), 2, 3, wordsOf({"AB"}));
  EXPECT_EQ(result.end, FillEnd::Filled);
  EXPECT_TRUE(result.slots.empty());
}

TEST(PatternFill, NoWordOfTheLengthMeansNoFill) {
  const FillResult result = fill(editor::Grid(), 1, 5, wordsOf({"ABC", "ABCD"}));
  EXPECT_EQ(result.end, FillEnd::NoFill);
  EXPECT_EQ(result.hardestSlot, 0);
}

// Made-up words over a small alphabet, so that fills are neither certain
// nor impossible.
FillWords madeUpWords(std::mt19937& random, int count, int shortest, int longest,
                      std::string_view letters) {
  FillWords words;
  std::uniform_int_distribution<int> length(shortest, longest);
  std::uniform_int_distribution<size_t> letter(0, letters.size() - 1);
  for (int i = 0; i < count; ++i) {
    std::string word;
    const int n = length(random);
    for (int k = 0; k < n; ++k) word += letters[letter(random)];
    words.add(word, i % 3 == 0 ? "" : "Hinweis");
  }
  return words;
}

// The filler and a plain search agree on whether small frames have a fill,
// and every fill is one.
TEST(PatternFill, AgreesWithAPlainSearchOnRandomSmallFrames) {
  std::mt19937 random(20261213);
  int filled = 0;
  int none = 0;
  for (int round = 0; round < 150; ++round) {
    const int height = 2 + static_cast<int>(random() % 3U);
    const int width = 2 + static_cast<int>(random() % 3U);
    editor::Grid frame;
    for (int row = 1; row <= height; ++row)
      for (int column = 1; column <= width; ++column) {
        const auto draw = random() % 10U;
        frame.set(row, column, draw == 0 ? '#' : draw == 1 ? 'A' : ' ');
      }
    const FillWords words = madeUpWords(random, 60, 2, 4, "ABCDE");
    const FillResult result = fill(frame, height, width, words, static_cast<uint32_t>(round));
    const bool exists = hasFill(frame, height, width, words);
    ASSERT_EQ(result.end == FillEnd::Filled, exists) << "round " << round;
    if (exists) {
      ++filled;
      ASSERT_EQ(fillFault(frame, result.grid, height, width, words), "") << "round " << round;
    } else {
      ++none;
      ASSERT_EQ(result.end, FillEnd::NoFill) << "round " << round;
    }
  }
  // Both kinds came up.
  EXPECT_GT(filled, 10);
  EXPECT_GT(none, 10);
}

TEST(PatternFill, TheSameSeedGivesTheSameFill) {
  std::mt19937 random(7);
  const FillWords words = madeUpWords(random, 3000, 3, 4, "AEINRST");
  const editor::Grid frame;
  const FillResult first = fill(frame, 3, 4, words, 5);
  const FillResult second = fill(frame, 3, 4, words, 5);
  ASSERT_EQ(first.end, FillEnd::Filled);
  EXPECT_EQ(first.grid, second.grid);
  EXPECT_EQ(first.wordsTried, second.wordsTried);
  EXPECT_NE(fill(frame, 3, 4, words, 6).grid, first.grid);
}

TEST(PatternFill, PrefersWordsWithAPrintableClue) {
  FillWords words;
  words.add("AB");
  words.add("CD", "Hinweis");
  const FillResult result = fill(gridOf({"  "}), 1, 2, words);
  ASSERT_EQ(result.end, FillEnd::Filled);
  EXPECT_EQ(result.grid.row(1).substr(0, 2), "CD");
}

// An observer that asks to stop at its n-th report.
class StopAt final : public FillObserver {
 public:
  explicit StopAt(int n) : left_(n) {}
  bool progress(const FillStatus& status) override {
    last = status;
    ++reports;
    return --left_ <= 0;
  }
  FillStatus last;
  int reports = 0;

 private:
  int left_;
};

// A frame with no fill that takes long to prove: a 6 x 6 square of words
// over few letters.
struct HardFrame {
  FillWords words;
  editor::Grid frame;
  HardFrame() {
    std::mt19937 random(3);
    words = madeUpWords(random, 400, 6, 6, "ABCDEFGH");
  }
};

TEST(PatternFill, StopsWhenTheObserverAsksAndOffersTheBestPartialFill) {
  const HardFrame hard;
  StopAt observer(4);
  FillOptions options;
  options.progressInterval = std::chrono::microseconds(0);
  const FillResult result = fillPattern(hard.frame, 6, 6, hard.words, options, observer);
  EXPECT_EQ(result.end, FillEnd::Stopped);
  EXPECT_EQ(observer.reports, 4);
  EXPECT_EQ(observer.last.slots, 12);
  EXPECT_GT(result.slotsFilled, 0);
  // Every slot the partial fill holds is a word, once; the rest is blank.
  std::set<int32_t> seen;
  for (size_t s = 0; s < result.slots.size(); ++s) {
    const std::string text = slotText(result.grid, result.slots[s]);
    if (result.words[s] < 0) continue;
    EXPECT_EQ(text, hard.words[static_cast<size_t>(result.words[s])].text);
    EXPECT_TRUE(seen.insert(result.words[s]).second);
  }
}

TEST(PatternFill, EndsAtTheTimeLimit) {
  const HardFrame hard;
  NoFillObserver observer;
  FillOptions options;
  options.timeLimitSeconds = 0.05;
  const FillResult result = fillPattern(hard.frame, 6, 6, hard.words, options, observer);
  EXPECT_EQ(result.end, FillEnd::TimeUp);
  EXPECT_LT(result.seconds, 1.0);
  EXPECT_GE(result.hardestSlot, 0);
}

TEST(PatternFill, StopsBeforeAnyWorkWhenAskedAtTheStart) {
  StopAt observer(1);
  const FillResult result =
      fillPattern(editor::Grid(), 3, 3, wordsOf({"ABC"}), FillOptions{}, observer);
  EXPECT_EQ(result.end, FillEnd::Stopped);
  EXPECT_EQ(result.grid, editor::Grid());
}

}  // namespace
}  // namespace quiblox::autofill
