// Adding words to a puzzle: from the list (^V) and from the dictionary (^K).
#include "fillin/puzzle_improver.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "fillin/fill_in_check.h"
#include "fillin/fill_in_fixture.h"
#include "fillin/puzzle_builder.h"
#include "improver_test_support.h"
#include "puzzle/grid.h"
#include "puzzle/grid_observer.h"
#include "support/fixture_dictionary.h"
#include "support/recording_reporter.h"

namespace quiblox::fillin {
namespace {

using quiblox::testing::ScriptedAbort;
using quiblox::testing::ScriptedRandom;

void putAcross(editor::Grid& grid, int row, int column, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) grid.set(row, column + static_cast<int>(i), text[i]);
}
void putDown(editor::Grid& grid, int row, int column, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) grid.set(row + static_cast<int>(i), column, text[i]);
}

// The grid's rows 1..height, columns 1..width, one string a row.
std::vector<std::string> rowsOf(const editor::Grid& grid, int height, int width) {
  std::vector<std::string> rows;
  for (int r = 1; r <= height; ++r)
    rows.emplace_back(grid.row(r).substr(0, static_cast<size_t>(width)));
  return rows;
}

// Every letter of `before` is still there; every cell that changed holds a
// capital or the end marker.
void expectOnlyAdded(const editor::Grid& before, const editor::Grid& after) {
  for (int r = 1; r <= editor::kGridRows; ++r)
    for (int c = 1; c <= editor::kGridColumns; ++c) {
      const char was = before.at(r, c);
      const char now = after.at(r, c);
      if (editor::isGridLetter(was)) {
        EXPECT_EQ(now, was) << "row " << r << " column " << c;
      }
      if (now != was) {
        EXPECT_TRUE(editor::isGridLetter(now) || now == kEndMarker)
            << "row " << r << " column " << c << ": " << now;
      }
    }
}

class Counting : public CheckReporter {
 public:
  void listNotReady(int16_t) override { ++faults; }
  bool wordFault(std::string_view) override { return ++faults, true; }
  void gridFault(std::string_view) override { ++faults; }
  int faults = 0;
};

struct ListCase {
  const char* name;
  bool eachWordOnce;
  bool added;
  std::string word;
  Cell first;
  Direction direction;
  int16_t score;
};

// AB across in row 1, BA down from its B: a valid puzzle. The one place a
// list word fits is AB again, across from the A of BA.
TEST(ListAddition, AWordStandingInThePuzzleIsAddedAgainOnlyWhenWordsMayRepeat) {
  const ListCase cases[] = {
      {"once", true, false, "", {}, Direction::Across, 0},
      {"repeated", false, true, "AB", {2, 2}, Direction::Across, 3},
  };
  for (const ListCase& c : cases) {
    FillInList list;
    for (std::string_view word : {"AB", "BA"}) list.add(word);
    list.maxHeight = 6;
    list.maxWidth = 6;
    list.letterPoints.fill(2);
    list.letterPoints['B' - 'A'] = 3;
    list.eachWordOnce = c.eachWordOnce;
    editor::Grid grid;
    putAcross(grid, 1, 1, "AB");
    putDown(grid, 1, 2, "BA");
    Counting check;
    ASSERT_TRUE(checkFillInGrid(grid, list, check)) << c.name;

    const editor::Grid before = grid;
    WordIndex index(list);
    editor::NoGridObserver observer;
    ScriptedAbort abort;
    PlacementContext context(grid, list, index, observer, abort);
    const ListAddition addition = findListAddition(context);
    EXPECT_EQ(grid, before) << c.name << ": the search lays nothing";
    ASSERT_EQ(addition.entry != nullptr, c.added) << c.name;
    if (!c.added) continue;
    EXPECT_EQ(addition.entry->word, c.word) << c.name;
    EXPECT_EQ(addition.firstCell, c.first) << c.name;
    EXPECT_EQ(addition.direction, c.direction) << c.name;
    EXPECT_EQ(addition.score, c.score) << c.name;

    layListAddition(context, addition);
    EXPECT_EQ(rowsOf(grid, 3, 4), (std::vector<std::string>{"AB  ", " AB ", "    "})) << c.name;
    EXPECT_EQ(addition.entry->useCount, 2) << c.name;
    expectOnlyAdded(before, grid);
  }
}

// The most points win; among equal scores the first found, across words
// before down words, stays.
TEST(ListAddition, TheWordAddingMostPointsIsLaidWithoutEndMarkers) {
  FillInList list;
  for (std::string_view word : {"HAUS", "HUT", "SAU", "TOR", "TAL"}) list.add(word);
  list.maxHeight = 8;
  list.maxWidth = 8;
  list.letterPoints.fill(1);
  list.letterPoints['O' - 'A'] = 5;
  editor::Grid grid;
  putAcross(grid, 1, 1, "HAUS");
  putDown(grid, 1, 1, "HUT");
  Counting check;
  ASSERT_TRUE(checkFillInGrid(grid, list, check));
  const editor::Grid before = grid;
  WordIndex index(list);
  editor::NoGridObserver observer;
  ScriptedAbort abort;
  PlacementContext context(grid, list, index, observer, abort);
  const ListAddition addition = findListAddition(context);
  ASSERT_NE(addition.entry, nullptr);
  // TOR across from the T of HUT: O and R, 5 + 1. TAL there adds 2, SAU
  // down from the S of HAUS adds 2.
  EXPECT_EQ(addition.entry->word, "TOR");
  EXPECT_EQ(addition.firstCell, (Cell{3, 1}));
  EXPECT_EQ(addition.direction, Direction::Across);
  EXPECT_EQ(addition.score, 6);
  layListAddition(context, addition);
  EXPECT_EQ(rowsOf(grid, 4, 5), (std::vector<std::string>{"HAUS ", "U    ", "TOR  ", "     "}));
  expectOnlyAdded(before, grid);
  EXPECT_TRUE(checkFillInGrid(grid, list, check)) << "the puzzle stays valid";
  EXPECT_EQ(check.faults, 0);
}

// The list is longer than a 16-bit count reaches, and the one word that
// adds points comes last: it must still be found.
TEST(ListAddition, EntriesBeyondThe32767thAreTried) {
  FillInList list;
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWX";  // no Y, no Z
  for (char first : std::string("ABC"))
    for (char a : letters)
      for (char b : letters)
        for (char c : letters) list.add(std::string{first, a, b, c});
  for (std::string_view word : {"QAB", "QAC", "ZBY"}) list.add(word);
  ASSERT_GT(list.wordCount(), 32767);
  list.maxHeight = 10;
  list.maxWidth = 10;
  list.letterPoints.fill(0);
  list.letterPoints['Y' - 'A'] = 5;
  editor::Grid grid;
  putAcross(grid, 2, 2, "QAB");
  putDown(grid, 2, 2, "QAC");
  Counting check;
  ASSERT_TRUE(checkFillInGrid(grid, list, check));
  WordIndex index(list);
  editor::NoGridObserver observer;
  ScriptedAbort abort;
  PlacementContext context(grid, list, index, observer, abort);
  const ListAddition addition = findListAddition(context);
  ASSERT_NE(addition.entry, nullptr);
  EXPECT_EQ(addition.entry->word, "ZBY");
  EXPECT_EQ(addition.firstCell, (Cell{1, 4}));
  EXPECT_EQ(addition.direction, Direction::Down);
  EXPECT_EQ(addition.score, 5);
}

TEST(ListAddition, NothingToAddLeavesTheGridAsItWas) {
  FillInList list;
  for (std::string_view word : {"HAUS", "HUT"}) list.add(word);
  list.maxHeight = 8;
  list.maxWidth = 8;
  editor::Grid grid;
  putAcross(grid, 1, 1, "HAUS");
  putDown(grid, 1, 1, "HUT");
  const editor::Grid before = grid;
  Counting check;
  ASSERT_TRUE(checkFillInGrid(grid, list, check));
  WordIndex index(list);
  editor::NoGridObserver observer;
  ScriptedAbort abort;
  PlacementContext context(grid, list, index, observer, abort);
  const ListAddition addition = findListAddition(context);
  EXPECT_EQ(addition.entry, nullptr);
  layListAddition(context, addition);
  EXPECT_EQ(grid, before);
}

// Open puzzles built by the computer from made-up lists in a 7 x 7 area,
// then, with the area grown to 10 x 10, grown by one list word after
// another until nothing more fits (within its own area the build has
// already laid every crossing word that adds points): each addition is one
// word of the list standing whole in the grid where it was said to go,
// every letter that was there stays, the new cells hold capitals only (no
// end markers), the score grows by what the addition promised and the
// puzzle stays correct.
TEST(ListAddition, BuiltPuzzlesGrowOneWholeListWordAtATime) {
  struct Case {
    uint32_t seed;
    bool eachWordOnce;
  };
  int additions = 0;
  for (const Case c : {Case{3, true}, Case{8, true}, Case{14, false}, Case{29, false}}) {
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed << (c.eachWordOnce ? ", once" : ""));
    FillInList list;
    testing::fillMadeUpList(list, 150, c.seed, 6, 7, 7);
    list.eachWordOnce = c.eachWordOnce;
    editor::Grid grid;
    {
      RandomSource random(c.seed);
      editor::NoGridObserver none;
      NeverAbort never;
      class Quiet final : public BuildReporter {
       public:
        bool impossibleStart() override { return true; }
        void attemptScored(int32_t, int32_t) override {}
      } quiet;
      PuzzleBuilder builder(grid, list, BuildVariant::Open, random, none, never, quiet);
      ASSERT_GT(builder.run({}, 0).score, 0);
    }
    list.maxHeight = 10;
    list.maxWidth = 10;
    for (int step = 1; step <= 12; ++step) {
      SCOPED_TRACE(::testing::Message() << "addition " << step);
      Counting check;
      ASSERT_TRUE(checkFillInGrid(grid, list, check)) << check.faults << " faults";
      const int32_t scoreBefore = fillInScore(grid, list);
      const editor::Grid before = grid;
      WordIndex index(list);
      editor::NoGridObserver observer;
      ScriptedAbort abort;
      PlacementContext context(grid, list, index, observer, abort);
      const ListAddition addition = findListAddition(context);
      if (addition.entry == nullptr) break;
      layListAddition(context, addition);
      ++additions;
      expectOnlyAdded(before, grid);
      const std::string& word = addition.entry->word;
      int changed = 0;
      for (int k = 0; k < static_cast<int>(word.size()); ++k) {
        const Cell cell = addition.firstCell.moved(addition.direction, k);
        EXPECT_EQ(grid.at(cell.row, cell.column), word[static_cast<size_t>(k)]) << word;
        if (before.at(cell.row, cell.column) != word[static_cast<size_t>(k)]) ++changed;
      }
      const Cell after =
          addition.firstCell.moved(addition.direction, static_cast<int>(word.size()));
      const Cell ahead = addition.firstCell.moved(addition.direction, -1);
      EXPECT_FALSE(grid.letterAt(after.row, after.column)) << word;
      EXPECT_FALSE(grid.letterAt(ahead.row, ahead.column)) << word;
      int changedAnywhere = 0;
      for (int r = 1; r <= editor::kGridRows; ++r)
        for (int col = 1; col <= editor::kGridColumns; ++col)
          if (grid.at(r, col) != before.at(r, col)) ++changedAnywhere;
      EXPECT_EQ(changedAnywhere, changed) << word << ": nothing beside the word changed";
      EXPECT_GT(changed, 0) << word;
      EXPECT_EQ(fillInScore(grid, list), scoreBefore + addition.score) << word;
    }
    Counting check;
    EXPECT_TRUE(checkFillInGrid(grid, list, check)) << check.faults << " faults at the end";
  }
  EXPECT_GT(additions, 0) << "some built puzzle had room for a word";
}

// --- from the dictionary ---------------------------------------------------

// Records the panel as the screen would show it, line by line.
class RecordingPanel final : public ImproverPanel {
 public:
  void write(int line, std::string_view text) override {
    log.push_back(std::to_string(line) + ":" + std::string(text));
  }
  void showText(int line, std::string_view text) override { write(line, text); }
  void clearLine(int line) override { log.push_back(std::to_string(line) + ":"); }
  bool holds(const std::string& entry) const {
    for (const std::string& e : log)
      if (e == entry) return true;
    return false;
  }
  std::vector<std::string> log;
};

// A small dictionary: a word for every crossing run the tests need.
const std::string kWords =
    "HAUSE=daheim\n"
    "HAUS=Geb\xC3\xA4ude\n"
    "AB=weg\n"
    "UR=Rind\n"
    "SO=also\n"
    "ER=jener\n"
    "ZZZHAB=Kunstwort\n";

class DictionaryImprover : public ::testing::Test {
 protected:
  void open(const std::string& source, int height, int width) {
    quiblox::testing::openFixtureDictionary(t.program, dir, source);
    list.maxHeight = static_cast<int16_t>(height);
    list.maxWidth = static_cast<int16_t>(width);
  }

  // Runs `steps` steps as the command does, laying each step's word.
  std::vector<DictionaryAddition> improve(int steps, std::vector<int> drawn = {}) {
    WordIndex index(list);
    PlacementContext context(grid, list, index, observer, abort);
    DictionarySlots slots(t.program.dictionary, options, reporter, abort, failed);
    ScriptedRandom random(std::move(drawn));
    random.clampToRange = true;
    DictionaryStep step{context, slots, random, panel};
    std::vector<DictionaryAddition> added;
    for (int n = 1; n <= steps; ++n) {
      const DictionaryAddition addition = findDictionaryAddition(step, n);
      if (addition.word.empty()) break;
      layDictionaryAddition(context, addition);
      added.push_back(addition);
      if (context.aborted) break;
    }
    aborted = context.aborted;
    return added;
  }

  quiblox::testing::TempDir dir;
  quiblox::testing::TestProgram t;
  quiblox::testing::RecordingReporter reporter;
  dictionary::SearchOptions options;
  FailedPatternCache failed;
  FillInList list;
  editor::Grid grid;
  editor::NoGridObserver observer;
  ScriptedAbort abort;
  RecordingPanel panel;
  bool aborted = false;
};

TEST_F(DictionaryImprover, TheLongestWordWhoseCrossingRunsCanBeCompletedIsLaid) {
  open(kWords, 5, 5);
  putAcross(grid, 1, 1, "HAUS");
  const editor::Grid before = grid;
  const auto added = improve(1);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].word, "HAUSE");
  EXPECT_EQ(added[0].firstCell, (Cell{1, 1}));
  EXPECT_EQ(added[0].direction, Direction::Down);
  // The area ends right before and after the word: no end markers.
  EXPECT_EQ(rowsOf(grid, 5, 5),
            (std::vector<std::string>{"HAUS ", "A    ", "U    ", "S    ", "E    "}));
  expectOnlyAdded(before, grid);
  EXPECT_TRUE(panel.holds("20:1. Verbesserung"));
  EXPECT_TRUE(panel.holds("21:0% gemacht  "));
  EXPECT_TRUE(panel.holds("21:90% gemacht  ")) << "ten rows, 10 per cent each";
  EXPECT_TRUE(panel.holds("23:HAUSE"));
  EXPECT_TRUE(panel.holds("25:H    "));
}

// HAUSE has no word for its E across: the slot is shortened to four cells,
// and HAUS goes in with an end marker behind it.
TEST_F(DictionaryImprover, AWordThatFailsItsCrossingsGivesWayToAShorterOne) {
  std::string words = kWords;
  words.erase(words.find("ER=jener\n"), 9);
  open(words, 5, 5);
  putAcross(grid, 1, 1, "HAUS");
  const editor::Grid before = grid;
  // Tries 2; the piece of the E run is two cells; the shorter slot is four.
  const auto added = improve(1, {0, 0, 2});
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].word, "HAUS");
  EXPECT_EQ(added[0].firstCell, (Cell{1, 1}));
  EXPECT_EQ(added[0].direction, Direction::Down);
  EXPECT_EQ(rowsOf(grid, 5, 5),
            (std::vector<std::string>{"HAUS ", "A    ", "U    ", "S    ", "+    "}));
  expectOnlyAdded(before, grid);
}

// Column 1 holds H (of HI... across in row 4) and B (of BE in row 6). The
// whole run has ZZZHAB, which fails at BE; shortened to start at the H, the
// slot "H B" cut after two cells would put HA's end marker on the B and
// make a run HAB. No such slot is tried.
TEST_F(DictionaryImprover, AShortenedSlotNeverEndsRightBeforeALetter) {
  std::string words = kWords + "HA=Lachen\n";
  open(words, 6, 6);
  putAcross(grid, 4, 1, "HI");
  putAcross(grid, 6, 1, "BE");
  const editor::Grid before = grid;
  const auto added = improve(1);
  for (const DictionaryAddition& addition : added) {
    const Cell after = addition.firstCell.moved(addition.direction, addition.length());
    const Cell beforeFirst = addition.firstCell.moved(addition.direction, -1);
    EXPECT_FALSE(grid.letterAt(after.row, after.column)) << addition.word;
    EXPECT_FALSE(grid.letterAt(beforeFirst.row, beforeFirst.column)) << addition.word;
  }
  EXPECT_EQ(grid.at(5, 1), ' ');
  expectOnlyAdded(before, grid);
}

TEST_F(DictionaryImprover, StepAfterStepWordsAreAddedAndNoLetterIsLost) {
  const std::string words =
      "HAUSE=daheim\nHAUS=Geb\xC3\xA4ude\nAB=weg\nABER=jedoch\nUR=Rind\nSO=also\n"
      "SEE=Gew\xC3\xA4sser\nER=jener\nEBBE=Niedrigwasser\nRAT=Hinweis\nTOR=Pforte\n"
      "OBER=Kellner\nBAR=Kneipe\nASS=Spielkarte\nEIS=Gefrorenes\nIS=ist\nBE=bei\nTE=Ton\n";
  open(words, 5, 5);
  size_t total = 0;
  for (int seed = 0; seed < 8; ++seed) {
    SCOPED_TRACE(seed);
    grid.clear();
    putAcross(grid, 1, 1, "HAUS");
    grid.set(3 + seed % 3, 3 + seed / 3 % 3, '#');
    const editor::Grid before = grid;
    const auto added = improve(4, {seed % 3, seed % 4, seed % 2, (seed + 1) % 3, 1, 0, 2, 1});
    total += added.size();
    expectOnlyAdded(before, grid);
    // Each word stands as laid, with no letter right before or after it.
    for (const DictionaryAddition& addition : added) {
      std::string there;
      for (int k = 0; k < addition.length(); ++k) {
        const Cell cell = addition.firstCell.moved(addition.direction, k);
        there.push_back(grid.at(cell.row, cell.column));
      }
      EXPECT_EQ(there, addition.word);
      const Cell after = addition.firstCell.moved(addition.direction, addition.length());
      const Cell beforeFirst = addition.firstCell.moved(addition.direction, -1);
      EXPECT_FALSE(grid.letterAt(after.row, after.column)) << addition.word;
      EXPECT_FALSE(grid.letterAt(beforeFirst.row, beforeFirst.column)) << addition.word;
    }
  }
  EXPECT_GE(total, 8u) << "a word at least in every run";
}

TEST_F(DictionaryImprover, ARunOfLettersOnlyIsNeverLookedUp) {
  open(kWords, 2, 4);
  putAcross(grid, 1, 1, "HAUS");
  putAcross(grid, 2, 1, "AB");
  grid.set(2, 3, '#');
  grid.set(2, 4, '#');
  const auto added = improve(1);
  EXPECT_TRUE(added.empty());
  // Column 1 is "HA", column 2 "AB": letters only. Nothing else is open.
  for (const std::string& entry : panel.log)
    EXPECT_FALSE(entry.rfind("25:", 0) == 0 && entry.size() > 3) << "looked up: " << entry;
}

TEST_F(DictionaryImprover, AnAbortEndsTheStepWithWhatItFound) {
  // Enough entries before the words that a search reaches a checkpoint.
  std::string words;
  for (int i = 0; i < 150; ++i) words += "Hut=Kopfbedeckung\n";
  open(words + kWords, 5, 5);
  putAcross(grid, 1, 1, "HAUS");
  const editor::Grid before = grid;
  abort.stop = true;
  const auto added = improve(3);
  EXPECT_TRUE(aborted);
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(grid, before);
}

}  // namespace
}  // namespace quiblox::fillin
