#include "fillin/word_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fillin/fill_in_fixture.h"
#include "fillin/puzzle_builder.h"
#include "puzzle/grid_fixture.h"

namespace quiblox::fillin {
namespace {

using editor::Grid;
using editor::gridOf;
using editor::rowText;
using testing::AbortAfter;
using testing::fillList;
using testing::ScreenCopy;

constexpr Direction kAcross = Direction::Across;
constexpr Direction kDown = Direction::Down;

// --- readRun ---------------------------------------------------------------

struct RunCase {
  const char* name;
  Cell cell;
  Direction direction;
  bool anyCharacter;
  bool fromStart;
  const char* text;
  int position;
};

TEST(ReadRun, TakesTheOpenCellsAroundTheCellWithinTheArea) {
  Grid grid = gridOf({"AB+C DXY",  //
                      "Q       ",  //
                      "+",         //
                      "R"});
  const FillInArea area{4, 6};
  const RunCase cases[] = {
      {"letters before the cell", {1, 2}, kAcross, false, true, "AB", 2},
      {"a run after an end marker", {1, 4}, kAcross, false, true, "C D", 1},
      {"a blank inside the run", {1, 5}, kAcross, false, true, "C D", 2},
      {"not from the start", {1, 5}, kAcross, false, false, " D", 1},
      {"a closed cell", {1, 3}, kAcross, false, true, "", 0},
      {"any character: the whole row of the area", {1, 3}, kAcross, true, true, "AB+C D", 3},
      {"down, closed by a marker", {2, 1}, kDown, false, true, "AQ", 2},
      {"down after the marker, to the last row", {4, 1}, kDown, false, true, "R", 1},
      {"down through blanks to the last row", {1, 5}, kDown, false, true, "    ", 1},
  };
  for (const RunCase& c : cases) {
    GridRun run = readRun(grid, area, c.cell, c.direction, c.anyCharacter, c.fromStart);
    EXPECT_EQ(run.text, c.text) << c.name;
    EXPECT_EQ(run.position, c.position) << c.name;
  }
}

// --- placeWord -------------------------------------------------------------

struct PlaceCase {
  const char* name;
  const char* row;
  Cell cell;
  bool ends;
  const char* text;
  const char* expected;  // the first six cells of row 1 afterwards
  int cellsTold;
};

TEST(PlaceWord, WritesTheWordWithItsEndMarkersInsideTheArea) {
  const PlaceCase cases[] = {
      {"markers before and after", "      ", {1, 2}, true, "CAT", "+CAT+ ", 5},
      {"no marker before column 1", "      ", {1, 1}, true, "CAT", "CAT+  ", 4},
      {"a marker never covers a letter", "X   Y ", {1, 2}, true, "CAT", "XCATY ", 3},
      {"without markers", "XXXXXX", {1, 2}, false, "CAT", "XCATXX", 3},
      {"cells beyond the area are left out", "      ", {1, 4}, true, "CAT", "  +CA ", 3},
      {"only changed cells are told", "CUT   ", {1, 1}, false, "CAT", "CAT   ", 1},
  };
  for (const PlaceCase& c : cases) {
    FillInList list;
    fillList(list, {"CAT"}, 4, 5);
    Grid grid = gridOf({c.row});
    WordIndex index(list);
    ScreenCopy screen(grid);
    NeverAbort never;
    PlacementContext context(grid, list, index, screen, never);
    placeWord(context, c.cell, kAcross, c.ends, true, c.text);
    EXPECT_EQ(rowText(grid, 1, 6), c.expected) << c.name;
    EXPECT_EQ(screen.cellsTold, c.cellsTold) << c.name;
    EXPECT_EQ(screen.shown, grid) << c.name;
  }
}

TEST(PlaceWord, WritesDownAndPutsASavedRunBack) {
  FillInList list;
  fillList(list, {"CAT"}, 6, 6);
  Grid grid;
  WordIndex index(list);
  editor::NoGridObserver none;
  NeverAbort never;
  PlacementContext context(grid, list, index, none, never);
  GridRun saved = readRun(grid, context.area, {1, 2}, kDown, true, true);
  placeWord(context, {2, 2}, kDown, true, false, "CAT");
  EXPECT_EQ(grid.at(1, 2), '+');
  EXPECT_EQ(grid.at(3, 2), 'A');
  EXPECT_EQ(grid.at(5, 2), '+');
  placeWord(context, {1, 2}, kDown, false, false, saved.text);
  EXPECT_EQ(grid, Grid());
}

// --- evaluatePlacement -----------------------------------------------------

struct EvaluationCase {
  const char* name;
  std::vector<const char*> rows;
  std::vector<const char*> words;
  const char* word;  // the entry evaluated (one of `words`)
  Cell cell;
  int index;
  Direction direction;
  bool strictSides;
  bool exactSlots;
  int points;  // of every letter
  int expected;
};

TEST(EvaluatePlacement, ScoresTheNewLettersOrRefuses) {
  // clang-format off
  const EvaluationCase cases[] = {
      {"all cells blank", {}, {"CAT"}, "CAT", {1, 1}, 1, kAcross, false, false, 2, 6},
      {"all points 0", {}, {"CAT"}, "CAT", {1, 1}, 1, kAcross, false, false, 0, 0},
      {"the word is there already", {"CAT"}, {"CAT"}, "CAT", {1, 1}, 1, kAcross, false, false, 1,
       -1},
      {"over a different letter", {"CUT"}, {"CAT"}, "CAT", {1, 1}, 1, kAcross, false, false, 1,
       -1},
      {"over an end marker", {"C+T"}, {"CAT"}, "CAT", {1, 1}, 1, kAcross, false, false, 1, -1},
      {"ending at the last column", {}, {"CAT"}, "CAT", {1, 4}, 1, kAcross, false, false, 1, 3},
      {"beyond the last column", {}, {"CAT"}, "CAT", {1, 5}, 1, kAcross, false, false, 1, -1},
      {"before the first row", {}, {"CAT"}, "CAT", {1, 1}, 2, kDown, false, false, 1, -1},
      {"a letter just before", {"B"}, {"CAT"}, "CAT", {1, 2}, 1, kAcross, false, false, 1, -1},
      {"a letter just after", {"   B"}, {"CAT"}, "CAT", {1, 1}, 1, kAcross, false, false, 1, -1},
      {"crossing a letter counts only the new ones", {"CAT"}, {"CAT", "TAB"}, "TAB", {1, 3}, 1,
       kDown, false, false, 1, 2},
      {"strict: the crossing letter may have neighbours", {"CAT"}, {"CAT", "AX"}, "AX", {1, 2}, 1,
       kDown, true, false, 1, 1},
      {"strict: a new letter beside a letter", {"CAT", "Q"}, {"CAT", "AX"}, "AX", {1, 2}, 1, kDown,
       true, false, 1, -1},
      {"strict: running alongside", {"AB", "C"}, {"AB", "BE"}, "BE", {1, 2}, 1, kDown, true, false,
       1, -1},
      {"strict: no look-ahead", {"  B"}, {"OX"}, "OX", {2, 4}, 2, kAcross, true, false, 1, -1},
      {"look-ahead: nothing completes the run", {"  B"}, {"OX"}, "OX", {2, 4}, 2, kAcross, false,
       false, 1, -1},
      {"look-ahead: a word completes the run", {"  B"}, {"BOA", "OX"}, "OX", {2, 4}, 2, kAcross,
       false, false, 1, 2},
      {"look-ahead: a word already there completes nothing", {"  B"}, {"BO", "OX"}, "OX", {2, 4},
       2, kAcross, false, false, 1, -1},
      {"look-ahead: the letters there form a word", {"  B", "", "  A", "  +"}, {"BOA", "OX"}, "OX",
       {2, 4}, 2, kAcross, false, false, 1, 2},
      {"look-ahead: the letters there form no word", {"  B", "", "  E", "  +"}, {"BOA", "OX"},
       "OX",
       {2, 4}, 2, kAcross, false, false, 1, -1},
      {"exact slots: a blank after the word", {}, {"OX"}, "OX", {2, 1}, 1, kAcross, false, true, 1,
       -1},
      {"exact slots: the word fills its slot", {"", "+  +"}, {"OX"}, "OX", {2, 2}, 1, kAcross,
       false, true, 1, 2},
      {"exact slots: up to the area's edge", {"", "   +"}, {"OX"}, "OX", {2, 5}, 1, kAcross, false,
       true, 1, 2},
  };
  // clang-format on
  for (const EvaluationCase& c : cases) {
    FillInList list;
    for (const char* word : c.words) list.add(word);
    list.maxHeight = 6;
    list.maxWidth = 6;
    list.letterPoints.fill(static_cast<uint8_t>(c.points));
    Grid grid;
    for (size_t r = 0; r < c.rows.size(); ++r)
      for (size_t i = 0; c.rows[r][i] != '\0'; ++i)
        grid.set(static_cast<int>(r) + 1, static_cast<int>(i) + 1, c.rows[r][i]);
    const Grid before = grid;
    WordIndex index(list);
    ScreenCopy screen(grid);
    NeverAbort never;
    PlacementContext context(grid, list, index, screen, never);
    FillInEntry& entry = *list.find(c.word);
    EXPECT_EQ(evaluatePlacement(context, c.cell, c.index, entry, c.direction, c.strictSides,
                                c.exactSlots),
              c.expected)
        << c.name;
    EXPECT_EQ(grid, before) << c.name;
    EXPECT_EQ(screen.shown, before) << c.name << ": the screen shows the grid as it was";
    EXPECT_EQ(entry.useCount, 0) << c.name;
    EXPECT_EQ(context.evaluationDepth, 0) << c.name;
  }
}

TEST(EvaluatePlacement, AWordUsedOnceMayServeAgainWhenTheListAllowsIt) {
  // The run down through O needs BOA, which is in use already.
  FillInList list;
  fillList(list, {"BOA", "OX"}, 6, 6);
  Grid grid = gridOf({"  B"});
  WordIndex index(list);
  editor::NoGridObserver none;
  NeverAbort never;
  PlacementContext context(grid, list, index, none, never);
  list.find("BOA")->useCount = 1;
  EXPECT_EQ(evaluatePlacement(context, {2, 4}, 2, *list.find("OX"), kAcross, false, false), -1);
  list.eachWordOnce = false;
  EXPECT_EQ(evaluatePlacement(context, {2, 4}, 2, *list.find("OX"), kAcross, false, false), 2);
}

TEST(EvaluatePlacement, AnAbortMakesThisAndEveryLaterEvaluationFail) {
  FillInList list;
  fillList(list, {"CAT"}, 6, 6);
  Grid grid;
  WordIndex index(list);
  editor::NoGridObserver none;
  AbortAfter abort(2);
  PlacementContext context(grid, list, index, none, abort);
  FillInEntry& cat = *list.find("CAT");
  EXPECT_EQ(evaluatePlacement(context, {1, 1}, 1, cat, kAcross, false, false), 3);
  EXPECT_EQ(evaluatePlacement(context, {1, 1}, 1, cat, kAcross, false, false), -1);
  EXPECT_TRUE(context.aborted);
  EXPECT_EQ(evaluatePlacement(context, {2, 1}, 1, cat, kAcross, false, false), -1);
}

TEST(EvaluatePlacement, CountsNestedEvaluationsAndTheCellsDrawn) {
  FillInList list;
  fillList(list, {"BOA", "OX"}, 6, 6);
  Grid grid = gridOf({"  B"});
  WordIndex index(list);
  ScreenCopy screen(grid);
  NeverAbort never;
  PlacementContext context(grid, list, index, screen, never);
  ASSERT_EQ(evaluatePlacement(context, {2, 4}, 2, *list.find("OX"), kAcross, false, false), 2);
  EXPECT_EQ(context.counters.evaluations, 2u);
  EXPECT_EQ(context.counters.nestedEvaluations, 1u);
  // OX with its two markers, then BOA's new A and its marker below; each
  // taken away again.
  EXPECT_EQ(context.counters.cellsDrawn, 12u);
  EXPECT_EQ(static_cast<uint64_t>(screen.cellsTold), context.counters.cellsDrawn);
}

// --- agreesWithRun -----------------------------------------------------------

TEST(AgreesWithRun, RefusesWhatAnEvaluationWouldRefuse) {
  struct Case {
    const char* word;
    int place;
    const char* run;
    int position;
    bool exact;
    bool agrees;
  };
  // clang-format off
  const Case cases[] = {
      {"BOA", 2, "BO    ", 2, false, true},   {"BOA", 2, "BO", 2, false, false},
      {"BOA", 1, "BO    ", 2, false, false},  {"BO", 2, "BO    ", 2, false, false},
      {"BOA", 2, "BO E", 2, false, false},     {"BOA", 2, "BO  A", 2, false, true},
      {"OA", 1, "BO    ", 2, false, false},   {"BOA", 2, "BO ", 2, true, true},
      {"BOA", 2, "BO  ", 2, true, false},     {"BOAS", 2, "BO  ", 2, true, true},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(agreesWithRun(c.word, c.place, c.run, c.position, c.exact), c.agrees)
        << c.word << " at " << c.place << " on '" << c.run << "'";
}

// --- the candidates ----------------------------------------------------------

// The entries that agree with the run at one of their places, word by word.
std::vector<uint32_t> agreeingOneByOne(const WordIndex& index, std::string_view run, int position,
                                       bool exact) {
  std::vector<uint32_t> found;
  for (size_t i = 0; i < index.size(); ++i) {
    const std::string& word = index.entry(i).word;
    for (int place = 1; place <= static_cast<int>(word.size()); ++place)
      if (agreesWithRun(word, place, run, position, exact)) {
        found.push_back(static_cast<uint32_t>(i));
        break;
      }
  }
  return found;
}

// A grid the builder made (letters beside letters, crossings, markers),
// with every fifth cell of it blanked, in an area three cells larger each
// way: room for more words, and runs with letters and blanks mixed.
Grid builtGrid(FillInList& list, BuildVariant variant) {
  class Quiet final : public BuildReporter {
   public:
    bool impossibleStart() override { return false; }
    void attemptScored(int32_t, int32_t) override {}
  };
  Grid grid;
  RandomSource random(3);
  editor::NoGridObserver none;
  NeverAbort never;
  Quiet reporter;
  PuzzleBuilder builder(grid, list, variant, random, none, never, reporter);
  builder.run({}, 0);  // the first attempt that lays a word
  for (int row = 1; row <= list.maxHeight; ++row)
    for (int column = 1; column <= list.maxWidth; ++column)
      if ((row + 2 * column) % 5 == 0) grid.set(row, column, editor::kBlankCell);
  list.maxHeight = static_cast<int16_t>(list.maxHeight + 3);
  list.maxWidth = static_cast<int16_t>(list.maxWidth + 3);
  return grid;
}

std::vector<uint32_t> marked(const WordIndex& index, const EntryBits& bits) {
  std::vector<uint32_t> found;
  index.visit(bits, 0, index.size(), [&](size_t i) {
    found.push_back(static_cast<uint32_t>(i));
    return false;
  });
  return found;
}

TEST(WordIndex, MarksExactlyTheWordsThatAgreeWithARun) {
  FillInList list;
  testing::fillMadeUpList(list, 400, 5, 8, 12, 12);
  list.add("ERSTE");
  list.add("ER");
  WordIndex index(list);
  AgreeingWords agreeing(index);
  struct AgreeCase {
    std::string run;
    int position;
  };
  std::vector<AgreeCase> runs = {
      {"E", 1},           {"E ", 1},   {"  E  ", 3},
      {"E   E", 1},       {"ER  ", 1}, {"ERSTE", 1},
      {" ERSTE ", 2},     {"R S ", 3}, {"   E   N    ", 4},
      {"EN EN EN EN", 7}, {"   Q", 4}, {"  E          ", 3},
  };
  // Runs cut from the list's words, so that most of them have words that
  // agree: every other letter left, the rest blank, with room around.
  for (size_t i = 0; i < index.size(); i += 37) {
    std::string run = "  " + index.entry(i).word + " ";
    for (size_t k = 3; k + 1 < run.size(); k += 2) run[k] = ' ';
    runs.push_back({run, 3});
  }
  // Through the given place and through every other letter of the run,
  // one after the other, so that the same run is asked about through
  // different places.
  int withWords = 0;
  for (const AgreeCase& c : runs)
    for (int position = 1; position <= static_cast<int>(c.run.size()); ++position) {
      if (!editor::isGridLetter(c.run[static_cast<size_t>(position - 1)])) continue;
      for (bool exact : {false, true}) {
        const std::string what =
            "'" + c.run + "' at " + std::to_string(position) + (exact ? ", exact" : "");
        const std::vector<uint32_t> expected = agreeingOneByOne(index, c.run, position, exact);
        EntryBits bits;
        index.collect(c.run, position, exact, [](int, int) { return true; }, bits);
        EXPECT_EQ(marked(index, bits), expected) << what;
        EXPECT_EQ(agreeing.find(c.run, position, exact), expected) << what;
        // Asked again, the kept answer.
        const size_t kept = agreeing.runsKept();
        EXPECT_EQ(agreeing.find(c.run, position, exact), expected) << what;
        EXPECT_EQ(agreeing.runsKept(), kept) << what;
        if (!expected.empty()) ++withWords;
      }
    }
  EXPECT_GT(withWords, 10);
}

// Through every letter of the grid in both directions: the marked entries
// are exactly those that some place lets the evaluation lay with strict
// sides, and with the look-ahead a superset of those. Returns how many
// were laid.
int expectCandidatesAsEvaluated(FillInList& list, Grid& grid) {
  WordIndex index(list);
  editor::NoGridObserver none;
  NeverAbort never;
  PlacementContext context(grid, list, index, none, never);
  int laid = 0;
  for (int row = 1; row <= list.maxHeight; ++row)
    for (int column = 1; column <= list.maxWidth; ++column) {
      const char letter = grid.at(row, column);
      if (!editor::isGridLetter(letter)) continue;
      for (Direction direction : {kAcross, kDown})
        for (bool strict : {true, false})
          for (bool exact : {false, true}) {
            const Cell cell{row, column};
            const GridRun run = readRun(grid, context.area, cell, direction, false, true);
            EntryBits bits;
            collectCandidates(context, cell, direction, run, strict, exact, bits);
            const std::vector<uint32_t> candidates = marked(index, bits);
            std::vector<uint32_t> layable;
            for (size_t i = 0; i < index.size(); ++i) {
              FillInEntry& entry = index.entry(i);
              for (int place = 1; place <= static_cast<int>(entry.word.size()); ++place)
                if (entry.word[static_cast<size_t>(place - 1)] == letter &&
                    evaluatePlacement(context, cell, place, entry, direction, strict, exact) >= 0) {
                  layable.push_back(static_cast<uint32_t>(i));
                  break;
                }
            }
            const std::string where = std::to_string(row) + "," + std::to_string(column) +
                                      (direction == kAcross ? " across" : " down") +
                                      (strict ? " strict" : "") + (exact ? " exact" : "");
            if (strict) {
              EXPECT_EQ(candidates, layable) << where;
            } else {
              EXPECT_TRUE(std::includes(candidates.begin(), candidates.end(), layable.begin(),
                                        layable.end()))
                  << where;
              EXPECT_EQ(candidates, agreeingOneByOne(index, run.text, run.position, exact))
                  << where;
            }
            laid += static_cast<int>(layable.size());
          }
    }
  return laid;
}

TEST(WordIndex, CandidatesAreTheWordsAnEvaluationCouldLay) {
  for (BuildVariant variant : {BuildVariant::Open, BuildVariant::Dense}) {
    FillInList list;
    testing::fillMadeUpList(list, 300, 11, 7, 8, 9);
    list.eachWordOnce = false;  // the evaluation never looks at it
    Grid grid = builtGrid(list, variant);
    EXPECT_GT(expectCandidatesAsEvaluated(list, grid), 0);
  }
}

TEST(WordIndex, WithStrictSidesNoCandidateRunsAlongsideOrTouchesAtItsSide) {
  // ABE across row 3 and DBX down would run alongside a word; EGH down
  // from the E would put H beside the F; EF, XE, EX and AFE are free.
  FillInList list;
  fillList(list, {"ABE", "EF", "BE", "DBX", "XE", "EX", "EGH", "AFE", "CA", "GAB"}, 6, 6);
  Grid grid = gridOf({"      ",  //
                      "CD    ",  //
                      "AB  E ",  //
                      "      ",  //
                      "   F  ",  //
                      "      "});
  EXPECT_GT(expectCandidatesAsEvaluated(list, grid), 0);
}

}  // namespace
}  // namespace quiblox::fillin
