#include "fillin/puzzle_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fillin/fill_in_check.h"
#include "fillin/fill_in_fixture.h"
#include "fillin/reference_builder.h"
#include "puzzle/grid_fixture.h"

namespace quiblox::fillin {
namespace {

using editor::Grid;
using editor::gridOf;
using editor::isGridLetter;
using testing::AbortAfter;
using testing::fillList;
using testing::fillMadeUpList;

// The first word's direction as the start conditions give it.
constexpr std::optional<Direction> kAcross = Direction::Across;
constexpr std::optional<Direction> kDown = Direction::Down;
constexpr std::optional<Direction> kAtRandom = std::nullopt;

struct Attempt {
  int32_t number;
  int32_t score;
  Grid grid;
  friend bool operator==(const Attempt&, const Attempt&) = default;
};

class RecordingReporter final : public BuildReporter {
 public:
  explicit RecordingReporter(const Grid& grid, bool answerImpossible = true)
      : grid_(grid), answer_(answerImpossible) {}
  bool impossibleStart() override {
    ++impossibleTold;
    return answer_;
  }
  void attemptScored(int32_t attempt, int32_t score) override {
    attempts.push_back({attempt, score, grid_});
  }
  std::vector<Attempt> attempts;
  int impossibleTold = 0;

 private:
  const Grid& grid_;
  bool answer_;
};

struct BuildRun {
  BuildOutcome outcome;
  std::vector<Attempt> attempts;
  Grid grid;
  std::vector<int> useCounts;
  int impossibleTold = 0;
  PlacementCounters counters;
};

template <class Builder>
BuildRun build(FillInList& list, Grid grid, BuildVariant variant, uint32_t seed,
               const StartConditions& conditions, int32_t startScore, int abortAfter = 0) {
  BuildRun result;
  RandomSource random(seed);
  editor::NoGridObserver none;
  AbortAfter abort(abortAfter);
  RecordingReporter reporter(grid);
  Builder builder(grid, list, variant, random, none, abort, reporter);
  result.outcome = builder.run(conditions, startScore);
  result.attempts = reporter.attempts;
  result.grid = grid;
  list.forEachEntry([&](const FillInEntry& entry) { result.useCounts.push_back(entry.useCount); });
  result.impossibleTold = reporter.impossibleTold;
  result.counters = builder.counters();
  return result;
}

std::string describe(const Grid& grid, int height, int width) {
  std::string text;
  for (int row = 1; row <= height; ++row) text += editor::rowText(grid, row, width) + "|\n";
  return text;
}

// --- the fast builder against the plain one ---------------------------------

struct SameBuildCase {
  const char* name;
  int words;
  int maxLength;
  int height;
  int width;
  BuildVariant variant;
  StartConditions conditions;
  std::vector<const char*> blackRows;  // '#' cells, taken over when the conditions say so
  int32_t startScore;
  bool eachWordOnce;  // cleared, a search may end on a word already laid
};

// The builder and the plain builder, each on its own copy of the list:
// the same attempts, grids, scores and uses of the words.
void expectSameBuilds(FillInList& fast, FillInList& plain, const Grid& start, BuildVariant variant,
                      uint32_t seed, const StartConditions& conditions, int32_t startScore,
                      const std::string& what) {
  BuildRun a = build<PuzzleBuilder>(fast, start, variant, seed, conditions, startScore);
  BuildRun b =
      build<reference::ReferenceBuilder>(plain, start, variant, seed, conditions, startScore);
  ASSERT_EQ(a.attempts.size(), b.attempts.size()) << what;
  for (size_t i = 0; i < a.attempts.size(); ++i) {
    EXPECT_EQ(a.attempts[i].score, b.attempts[i].score) << what << ", attempt " << i + 1;
    ASSERT_EQ(a.attempts[i].grid, b.attempts[i].grid)
        << what << ", attempt " << i + 1 << "\n"
        << describe(a.attempts[i].grid, fast.maxHeight, fast.maxWidth) << "against\n"
        << describe(b.attempts[i].grid, fast.maxHeight, fast.maxWidth);
  }
  EXPECT_EQ(a.outcome.end, b.outcome.end) << what;
  EXPECT_EQ(a.outcome.score, b.outcome.score) << what;
  EXPECT_EQ(a.useCounts, b.useCounts) << what;
  EXPECT_EQ(a.counters.lettersPlaced, b.counters.lettersPlaced) << what;
  EXPECT_LE(a.counters.evaluations, b.counters.evaluations) << what;
  EXPECT_GT(a.outcome.score, 0) << what << ": a build lays words";
}

TEST(PuzzleBuilder, MakesTheSameAttemptsAsThePlainBuilder) {
  const BuildVariant dense = BuildVariant::Dense;
  const BuildVariant open = BuildVariant::Open;
  // clang-format off
  const SameBuildCase cases[] = {
      {"dense, small list", 60, 6, 6, 6, dense, {}, {}, 0, true},
      {"dense, beating a high start", 120, 7, 8, 8, dense, {{1, 1}, kAcross, 0, 'A', false}, {}, 60,
       true},
      {"dense, down from the middle", 200, 8, 9, 7, dense, {{5, 4}, kDown, 4, 'M', false}, {}, 40,
       true},
      {"open, small list", 80, 6, 7, 7, open, {}, {}, 0, true},
      {"open, beating a high start", 200, 8, 10, 10, open, {{3, 3}, kAtRandom, 0, 'K', false}, {},
       70, true},
      {"black cells, dense", 200, 6, 6, 6, dense, {{1, 1}, kAcross, 0, 'A', true},
       {"   #", "#", "  #  #", "", "#   #", "  #"}, 10, true},
      {"black cells, open", 200, 6, 6, 6, open, {{2, 2}, kDown, 0, 'A', true},
       {"   #", "#", "  #  #", "", "#   #", "  #"}, 10, true},
      {"black cells ignored", 150, 6, 6, 6, dense, {{1, 1}, kAtRandom, 0, 'A', false},
       {"   #", "#", "  #  #"}, 30, true},
      {"dense, words repeat", 60, 6, 7, 7, dense, {}, {}, 60, false},
      {"open, words repeat", 80, 6, 8, 8, open, {{2, 3}, kAtRandom, 0, 'D', false}, {}, 60, false},
      {"black cells, open, words repeat", 200, 6, 6, 6, open, {{2, 2}, kDown, 0, 'A', true},
       {"   #", "#", "  #  #", "", "#   #", "  #"}, 30, false},
      {"dense, larger area", 400, 9, 12, 12, dense, {{6, 6}, kAtRandom, 0, 'C', false}, {}, 150,
       true},
      {"dense, larger area, words repeat", 400, 9, 12, 12, dense, {}, {}, 150, false},
      {"open, wide area", 400, 9, 14, 16, open, {{7, 8}, kAcross, 0, 'A', false}, {}, 150, true},
  };
  // clang-format on
  for (const SameBuildCase& c : cases) {
    for (uint32_t seed : {1u, 77u, 4242u}) {
      FillInList fast;
      FillInList plain;
      fillMadeUpList(fast, c.words, seed, c.maxLength, c.height, c.width);
      fillMadeUpList(plain, c.words, seed, c.maxLength, c.height, c.width);
      fast.eachWordOnce = plain.eachWordOnce = c.eachWordOnce;
      Grid start;
      for (size_t r = 0; r < c.blackRows.size(); ++r)
        for (size_t i = 0; c.blackRows[r][i] != '\0'; ++i)
          start.set(static_cast<int>(r) + 1, static_cast<int>(i) + 1, c.blackRows[r][i]);
      expectSameBuilds(fast, plain, start, c.variant, seed, c.conditions, c.startScore,
                       std::string(c.name) + ", seed " + std::to_string(seed));
    }
  }
}

// Every other word of 2..6 letters over A, E and R (from `first` on):
// nearly every run agrees with some word, so the look-ahead nests deep and
// asks about the same runs again and again.
void fillFewLetterList(FillInList& list, int first, int height, int width) {
  static constexpr char kFew[] = {'A', 'E', 'R'};
  list.clear();
  int n = 0;
  int combinations = 3;
  for (int length = 2; length <= 6; ++length) {
    combinations *= 3;
    for (int code = 0; code < combinations; ++code) {
      std::string word;
      for (int i = 0, rest = code; i < length; ++i, rest /= 3) word.push_back(kFew[rest % 3]);
      if (n++ % 2 == first) list.add(word);
    }
  }
  list.maxHeight = static_cast<int16_t>(height);
  list.maxWidth = static_cast<int16_t>(width);
  for (size_t letter = 0; letter < list.letterPoints.size(); ++letter)
    list.letterPoints[letter] = static_cast<uint8_t>(1 + letter % 3);
}

TEST(PuzzleBuilder, MakesTheSameAttemptsWhenTheLookAheadNestsDeep) {
  for (bool eachWordOnce : {true, false})
    for (int first : {0, 1}) {
      FillInList fast;
      FillInList plain;
      fillFewLetterList(fast, first, 12, 12);
      fillFewLetterList(plain, first, 12, 12);
      fast.eachWordOnce = plain.eachWordOnce = eachWordOnce;
      expectSameBuilds(fast, plain, Grid(), BuildVariant::Dense, static_cast<uint32_t>(first + 5),
                       {}, 200,
                       std::string(eachWordOnce ? "each word once" : "words repeat") +
                           ", words from " + std::to_string(first));
    }
}

TEST(PuzzleBuilder, EvaluatesLikeThePlainEvaluationOnBuiltGrids) {
  // Every word of the list through every letter cell of a built grid, in
  // both directions: the indexed look-ahead gives what the plain one gives.
  FillInList list;
  fillMadeUpList(list, 150, 9, 6, 7, 7);
  Grid grid;
  BuildRun built = build<PuzzleBuilder>(list, grid, BuildVariant::Open, 9, {}, 25);
  grid = built.grid;
  RandomSource random(1);
  editor::NoGridObserver none;
  NeverAbort never;
  RecordingReporter reporter(grid);
  reference::ReferenceBuilder plain(grid, list, BuildVariant::Dense, random, none, never, reporter);
  WordIndex index(list);
  PlacementContext context(grid, list, index, none, never);
  int laidSomewhere = 0;
  for (int row = 1; row <= 7; ++row)
    for (int column = 1; column <= 7; ++column) {
      if (!isGridLetter(grid.at(row, column))) continue;
      for (const Direction direction : kDirections)
        for (bool exact : {false, true})
          list.forEachEntry([&](FillInEntry& entry) {
            for (int place = 1; place <= static_cast<int>(entry.word.size()); ++place) {
              if (entry.word[static_cast<size_t>(place - 1)] != grid.at(row, column)) continue;
              int16_t fast =
                  evaluatePlacement(context, {row, column}, place, entry, direction, false, exact);
              int16_t slow = plain.evaluate({row, column}, place, entry, direction, false, exact);
              ASSERT_EQ(fast, slow) << entry.word << " at " << row << "," << column;
              if (fast >= 0) ++laidSomewhere;
            }
          });
    }
  EXPECT_GT(laidSomewhere, 0);
}

// --- the rules of a build -----------------------------------------------------

TEST(PuzzleBuilder, OnAnEmptyGridTheFirstAttemptWins) {
  FillInList list;
  fillMadeUpList(list, 200, 3, 7, 10, 10);
  for (BuildVariant variant : {BuildVariant::Dense, BuildVariant::Open}) {
    BuildRun run = build<PuzzleBuilder>(list, Grid(), variant, 5, {}, 0);
    EXPECT_EQ(run.outcome.attempts, 1);
    EXPECT_GT(run.outcome.score, 0);
    EXPECT_EQ(run.outcome.score, fillInScore(run.grid, list));
  }
}

TEST(PuzzleBuilder, BuildingAgainGoesOnUntilAnAttemptBeatsTheGrid) {
  FillInList list;
  fillMadeUpList(list, 200, 3, 7, 10, 10);
  BuildRun first = build<PuzzleBuilder>(list, Grid(), BuildVariant::Dense, 5, {}, 0);
  BuildRun again =
      build<PuzzleBuilder>(list, first.grid, BuildVariant::Dense, 6, {}, first.outcome.score);
  ASSERT_FALSE(again.attempts.empty());
  for (size_t i = 0; i + 1 < again.attempts.size(); ++i)
    EXPECT_LE(again.attempts[i].score, first.outcome.score);
  EXPECT_TRUE(again.outcome.score > first.outcome.score || again.outcome.attempts == 200);
}

TEST(PuzzleBuilder, WithNoLetterWorthPointsEveryAttemptIsMadeAndNoCrossingWordLaid) {
  FillInList list;
  fillList(list, {"ABER", "BERG", "EGEL", "REGEN", "GRAS", "SAGE"}, 6, 6, 0);
  for (BuildVariant variant : {BuildVariant::Dense, BuildVariant::Open}) {
    BuildRun run =
        build<PuzzleBuilder>(list, Grid(), variant, 3, {{1, 1}, kAcross, 0, 'A', false}, 0);
    EXPECT_EQ(run.outcome.attempts, 6);
    EXPECT_EQ(run.outcome.score, 0);
    // Open: only the first word. Dense: the first word and seed words;
    // no word crosses another.
    for (int row = 1; row <= 6; ++row)
      for (int column = 1; column <= 6; ++column) {
        const bool across =
            run.grid.letterAt(row, column - 1) || run.grid.letterAt(row, column + 1);
        const bool down = run.grid.letterAt(row - 1, column) || run.grid.letterAt(row + 1, column);
        EXPECT_FALSE(run.grid.letterAt(row, column) && across && down) << row << "," << column;
      }
  }
}

TEST(PuzzleBuilder, AStartInTheLastColumnGoesDown) {
  FillInList list;
  fillList(list, {"ABER", "BERG"}, 6, 6);
  BuildRun run = build<PuzzleBuilder>(list, Grid(), BuildVariant::Open, 3,
                                      {{2, 6}, kAcross, 0, 'B', false}, 0);
  EXPECT_EQ(editor::rowText(run.grid, 2, 6), "     B");
  EXPECT_EQ(run.grid.at(5, 6), 'G');
}

struct ImpossibleCase {
  const char* name;
  std::vector<const char*> words;
  StartConditions conditions;
  bool answer;  // to the message
  int told;
  BuildOutcome::End end;
  const char* firstRow;  // after the build
};

TEST(PuzzleBuilder, StartConditionsNoWordFits) {
  const ImpossibleCase cases[] = {
      {"too long a minimum: the defaults, across at 1,1",
       {"ABER", "BERG"},
       {{3, 3}, kDown, 5, 'A', false},
       true,
       1,
       BuildOutcome::End::Finished,
       "ABER  "},
      {"no word fits the defaults either: told once, the build ends",
       {"ABENTEUER", "BERGSTEIGER"},
       {{1, 1}, kAcross, 0, 'A', false},
       true,
       1,
       BuildOutcome::End::Impossible,
       "      "},
      {"stopped at the message",
       {"ABER", "BERG"},
       {{3, 3}, kDown, 5, 'A', false},
       false,
       1,
       BuildOutcome::End::Impossible,
       "      "},
  };
  for (const ImpossibleCase& c : cases) {
    FillInList list;
    for (const char* word : c.words) list.add(word);
    list.maxHeight = 6;
    list.maxWidth = 6;
    Grid grid;
    RandomSource random(11);
    editor::NoGridObserver none;
    NeverAbort never;
    RecordingReporter reporter(grid, c.answer);
    PuzzleBuilder builder(grid, list, BuildVariant::Open, random, none, never, reporter);
    BuildOutcome outcome = builder.run(c.conditions, 0);
    EXPECT_EQ(reporter.impossibleTold, c.told) << c.name;
    EXPECT_EQ(outcome.end, c.end) << c.name;
    EXPECT_EQ(editor::rowText(grid, 1, 6), c.firstRow) << c.name;
  }
}

// A 4-row area and words of five letters: after the fallback the start is
// 1,1 at random, and an attempt that draws "down" finds no word in the
// 4-cell column. That attempt falls back to across too (told again) and
// lays its first word in row 1, in both builders; no attempt beats the
// start score, so every attempt of the list's word count is made.
template <class Builder>
void expectEveryAttemptFallsBackAcross(const char* which) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    FillInList list;
    fillList(list, {"DIIAR", "DDIIR"}, 4, 6);
    BuildRun run =
        build<Builder>(list, Grid(), BuildVariant::Open, seed, {{2, 3}, kAcross, 0, 'A', false}, 9);
    const std::string what = std::string(which) + ", seed " + std::to_string(seed);
    EXPECT_EQ(run.outcome.end, BuildOutcome::End::Finished) << what;
    ASSERT_EQ(run.attempts.size(), 2u) << what;
    for (const Attempt& attempt : run.attempts) {
      const std::string first = editor::rowText(attempt.grid, 1, 6);
      EXPECT_TRUE(first == "DIIAR " || first == "DDIIR ")
          << what << ", attempt " << attempt.number << ": " << first;
    }
    EXPECT_GE(run.impossibleTold, 1) << what;
  }
}

TEST(PuzzleBuilder, TheFallbackLaysAFirstWordAcrossInEveryAttempt) {
  expectEveryAttemptFallsBackAcross<PuzzleBuilder>("builder");
  expectEveryAttemptFallsBackAcross<reference::ReferenceBuilder>("plain builder");
}

// Every word of two or more letters, across and down, with the cells just
// before and after it.
template <class Visit>
void forEachWord(const Grid& grid, int height, int width, Visit&& visit) {
  for (const Direction direction : kDirections)
    for (int row = 1; row <= height; ++row)
      for (int column = 1; column <= width; ++column) {
        Cell cell{row, column};
        Cell before = cell.moved(direction, -1);
        if (!isGridLetter(grid.at(row, column)) ||
            (Grid::contains(before.row, before.column) &&
             isGridLetter(grid.at(before.row, before.column))))
          continue;
        std::string word;
        Cell c = cell;
        while (c.row <= height && c.column <= width && isGridLetter(grid.at(c.row, c.column))) {
          word.push_back(grid.at(c.row, c.column));
          c = c.moved(direction, 1);
        }
        if (word.size() >= 2) visit(word, before, c);
      }
}

TEST(PuzzleBuilder, WithBlackCellsEveryWordFillsItsSlot) {
  FillInList list;
  fillMadeUpList(list, 300, 21, 6, 6, 6);
  const Grid start = gridOf({"   #", "#", "  #  #", "", "#   #", "  #"});
  for (BuildVariant variant : {BuildVariant::Dense, BuildVariant::Open}) {
    BuildRun run =
        build<PuzzleBuilder>(list, start, variant, 8, {{1, 1}, kAcross, 0, 'A', true}, 1000);
    ASSERT_FALSE(run.attempts.empty());
    for (const Attempt& attempt : run.attempts)
      for (int row = 1; row <= 6; ++row)
        for (int column = 1; column <= 6; ++column)
          EXPECT_EQ(start.at(row, column) == '#', attempt.grid.at(row, column) == '+')
              << "the black cells stay, as end markers";
    // The words laid (those in use) each fill a run from one closed cell
    // to the next.
    std::vector<std::string> filled;
    forEachWord(run.grid, 6, 6, [&](const std::string& word, Cell before, Cell after) {
      bool closed = true;
      for (Cell end : {before, after})
        if (end.row >= 1 && end.column >= 1 && end.row <= 6 && end.column <= 6 &&
            run.grid.at(end.row, end.column) == ' ')
          closed = false;
      if (closed) filled.push_back(word);
    });
    int used = 0;
    list.forEachEntry([&](const FillInEntry& entry) {
      if (entry.useCount == 0) return;
      ++used;
      EXPECT_NE(std::find(filled.begin(), filled.end(), entry.word), filled.end())
          << entry.word << "\n"
          << describe(run.grid, 6, 6);
    });
    EXPECT_GT(used, 1);
  }
}

class SilentCheck final : public CheckReporter {
 public:
  void listNotReady(int16_t) override { faults.push_back("not ready"); }
  bool wordFault(std::string_view message) override {
    faults.emplace_back(message);
    return true;
  }
  void gridFault(std::string_view message) override { faults.emplace_back(message); }
  std::vector<std::string> faults;
};

TEST(PuzzleBuilder, TheOpenVariantBuildsAFinishedPuzzleWithoutMarkers) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    FillInList list;
    fillMadeUpList(list, 200, seed, 7, 10, 10);
    BuildRun run = build<PuzzleBuilder>(list, Grid(), BuildVariant::Open, seed, {}, 30);
    for (const Attempt& attempt : run.attempts)
      for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(editor::rowText(attempt.grid, row, 10).find('+'), std::string::npos);
    if (run.outcome.score <= 30) continue;
    SilentCheck check;
    EXPECT_TRUE(checkFillInGrid(run.grid, list, check))
        << "seed " << seed << ": " << (check.faults.empty() ? "" : check.faults[0]) << "\n"
        << describe(run.grid, 10, 10);
  }
}

// Every attempt of the dense build is a puzzle its own check takes: each
// run of letters a word of the list, each word once when the list says so,
// no two words side by side, all letters in one piece. Made-up lists of
// several sizes, with and without each word once, black cells or none.
TEST(PuzzleBuilder, EveryAttemptOfTheDenseBuildPassesTheCheck) {
  struct Case {
    int words;
    uint32_t seed;
    int maxLength;
    int side;
    bool eachWordOnce;
    bool blackCells;
  };
  const std::vector<Case> cases = {{200, 1, 7, 10, true, false},  {200, 2, 7, 10, false, false},
                                   {2000, 3, 8, 12, true, false}, {600, 4, 6, 8, true, false},
                                   {300, 5, 5, 6, true, false},   {300, 21, 6, 6, true, true},
                                   {3000, 6, 10, 15, true, false}};
  const Grid blackCells = gridOf({"   #", "#", "  #  #", "", "#   #", "  #"});
  for (const Case& c : cases) {
    FillInList list;
    fillMadeUpList(list, c.words, c.seed, c.maxLength, c.side, c.side);
    list.eachWordOnce = c.eachWordOnce;
    const StartConditions conditions{{1, 1}, kAtRandom, 0, 'A', c.blackCells};
    for (uint32_t seed = c.seed; seed < c.seed + 4; ++seed) {
      // A start score of a few letters: the first attempts that lay more.
      BuildRun run = build<PuzzleBuilder>(list, c.blackCells ? blackCells : Grid(),
                                          BuildVariant::Dense, seed, conditions, 3 * c.side);
      ASSERT_FALSE(run.attempts.empty());
      for (size_t a = 0; a < run.attempts.size(); ++a) {
        SilentCheck check;
        const Grid& grid = run.attempts[a].grid;
        if (grid == Grid()) continue;
        EXPECT_TRUE(checkFillInGrid(grid, list, check))
            << "seed " << seed << ", attempt " << a + 1 << ": "
            << (check.faults.empty() ? "" : check.faults[0]) << "\n"
            << describe(grid, c.side, c.side);
      }
    }
  }
}

TEST(PuzzleBuilder, AStopEndsTheBuildAfterTheCurrentAttempt) {
  FillInList list;
  fillMadeUpList(list, 200, 3, 7, 10, 10);
  for (int stopAt : {1, 5, 40}) {
    BuildRun run = build<PuzzleBuilder>(list, Grid(), BuildVariant::Dense, 5, {}, 10000, stopAt);
    EXPECT_EQ(run.outcome.attempts, 1) << stopAt;
    EXPECT_EQ(run.attempts.size(), 1u) << stopAt;
  }
}

}  // namespace
}  // namespace quiblox::fillin
