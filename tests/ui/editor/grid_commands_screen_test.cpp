// The commands that change the grid or the view as a whole, driven through
// the editor's key loop on the in-memory console: their questions in the
// message box, every refusal, and what they leave in grid, view and panel.
#include "ui/editor/grid_commands_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/editor/command_test_support.h"
#include "ui/editor/editor_screen.h"

namespace quiblox::editor {
namespace {

using testing::CommandRun;

class GridCommandTest : public ::testing::Test, protected CommandRun {};

// Screen columns a UTF-8 text takes.
int columns(std::string_view utf8) {
  int n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Each question as it stands in the box, the screen cursor behind it.
TEST(GridCommandQuestions, AskedInTheMessageBox) {
  struct Case {
    char command;
    const char* typed;
    const char* question;
  };
  const Case cases[] = {
      {'N', "", "Startzeile:"},
      {'N', "0\r", "Startzeile:"},
      {'C', "", "altes Zeichen:"},
      {'C', "a", "neues Zeichen:"},
      {'Z', "", "Kolonne oder Zeile ?"},
      {'Z', "k", "Einfügen oder Löschen ?"},
      {'Z', "Z", "Einfügen oder Löschen ?"},
      {'I', "", "Waagrecht und Senkrecht austauschen (J/N) ?"},
      {'T', "", "Kopieren oder Verschieben ?"},
      {'T', "V", "Zeilen ?"},
      {'T', "K", "Zeilen ?"},
      {'T', "V2\r", "Kolonnen ?"},
      {'T', "V2\r3\r", "zu Zeile ?"},
      {'T', "V2\r3\r4\r", "zu Kolonne ?"},
  };
  for (const Case& c : cases) {
    CommandRun run;
    run.control(c.command);
    run.type(c.typed);
    run.runKeys();
    EXPECT_EQ(run.box(), c.question) << c.command << " " << c.typed;
    EXPECT_EQ(run.console.whereY(), 13);
    // The question's text ends in a blank, behind which the answer goes.
    EXPECT_EQ(run.console.whereX(), columns(c.question) + 4) << c.command << " " << c.typed;
  }
}

// ---------------------------------------------------------------- ^N

TEST_F(GridCommandTest, NewStartRowAsksUntilTheRowIsOneToTwentySix) {
  struct Case {
    const char* typed;
    int viewTop;
    int questions;
  };
  const Case cases[] = {{"26\r", 25, 1}, {"1\r", 0, 1}, {"0\r27\r-3\rx\r11\r", 10, 5}};
  for (const Case& c : cases) {
    CommandRun run;
    run.control('N');
    run.type(c.typed);
    run.runKeys();
    EXPECT_EQ(run.state.viewTop, c.viewTop) << c.typed;
    const std::string shown = std::to_string(c.viewTop + 1);
    EXPECT_EQ(run.panel(3), "Startzeile: " + std::string(2 - shown.size(), ' ') + shown) << c.typed;
    EXPECT_EQ(run.state.cursorRow, c.viewTop + 1) << "cursor clamped into the view";
    EXPECT_FALSE(run.state.messageBoxShown);
    EXPECT_EQ(run.bells(), 0);
  }
}

TEST_F(GridCommandTest, NewStartRowShowsTheChosenRowsOfTheGrid) {
  put(26, 1, "ZEILE26");
  put(50, 1, "ZEILE50");
  control('N');
  type("26\r");
  runKeys();
  EXPECT_EQ(row(1).substr(0, 7), "ZEILE26");
  EXPECT_EQ(row(25).substr(0, 7), "ZEILE50");
  EXPECT_EQ(row(13).substr(0, 3), "   ") << "the box is gone";
}

// ---------------------------------------------------------------- ^C

TEST_F(GridCommandTest, ReplaceCharacterEverywhere) {
  put(3, 5, "AB#A");
  control('C');
  type("a#");
  runKeys();
  EXPECT_EQ(gridRow(3), "    #B##");
  EXPECT_EQ(screenCells(3, 61), "    #B##" + std::string(52, ' ') + "\xB3");
  EXPECT_TRUE(state.modified);
  EXPECT_FALSE(state.messageBoxShown);
  EXPECT_EQ(panel(2), "Feld (HxB):  3/ 8");
}

TEST_F(GridCommandTest, ReplaceBlankFillsEveryBlankCell) {
  put(1, 1, "X");
  control('C');
  type(" #");
  runKeys();
  for (int r = 1; r <= kGridRows; ++r)
    for (int c = 1; c <= kGridColumns; ++c)
      ASSERT_EQ(state.puzzle.grid.at(r, c), r == 1 && c == 1 ? 'X' : '#') << r << "/" << c;
  EXPECT_EQ(panel(2), "Feld (HxB): 50/60");
}

TEST_F(GridCommandTest, ReplaceCharacterCases) {
  struct Case {
    const char* name;
    std::vector<uint8_t> keys;  // old, new
    std::string row1;           // "AB" before
    bool modified;
    int bells;
  };
  const Case cases[] = {
      {"same key twice", {'A', 'A'}, "AB", false, 0},
      {"character not in the grid", {'Q', 'X'}, "AB", false, 0},
      {"lower case is upper-cased", {'b', 'z'}, "AZ", true, 0},
      {"Enter is taken as a character", {'A', 13}, "\rB", true, 0},
      {"line feed refused", {'A', 10}, "AB", false, 1},
      {"Ctrl+Z refused", {'A', 26}, "AB", false, 1},
  };
  for (const Case& c : cases) {
    CommandRun run;
    run.state.puzzle.grid.set(1, 1, 'A');
    run.state.puzzle.grid.set(1, 2, 'B');
    run.control('C');
    for (uint8_t k : c.keys) run.console.typeByte(k);
    run.runKeys();
    EXPECT_EQ(std::string() + run.state.puzzle.grid.at(1, 1) + run.state.puzzle.grid.at(1, 2),
              c.row1)
        << c.name;
    EXPECT_EQ(run.state.modified, c.modified) << c.name;
    EXPECT_EQ(run.bells(), c.bells) << c.name;
    EXPECT_FALSE(run.state.messageBoxShown) << c.name;
  }
}

TEST_F(GridCommandTest, ReplaceCharacterTakesAnExtendedKeyAsQuestionMark) {
  put(1, 1, "A");
  control('C');
  type("a");
  console.typeExtended(platform::scan::F1);
  runKeys();
  EXPECT_EQ(state.puzzle.grid.at(1, 1), '?');
}

// ---------------------------------------------------------------- ^Z

TEST_F(GridCommandTest, InsertAndDeleteRowsAndColumns) {
  struct Case {
    const char* typed;
    int row, column;                // cursor
    std::vector<std::string> rows;  // rows 1..4 afterwards
    bool changed;
  };
  // Before: rows 1..3 hold ABC, DEF, GHI from column 1.
  const Case cases[] = {
      {"ZE", 2, 1, {"ABC", "", "DEF", "GHI"}, true},
      {"ze", 1, 1, {"", "ABC", "DEF", "GHI"}, true},
      {"ZL", 2, 3, {"ABC", "GHI", "", ""}, true},
      {"KE", 1, 2, {"A BC", "D EF", "G HI", ""}, true},
      {"KL", 3, 1, {"BC", "EF", "HI", ""}, true},
      {"KX", 1, 1, {"ABC", "DEF", "GHI", ""}, false},
      {"X", 1, 1, {"ABC", "DEF", "GHI", ""}, false},
      {"Z\r", 1, 1, {"ABC", "DEF", "GHI", ""}, false},
  };
  for (const Case& c : cases) {
    CommandRun run;
    run.state.cursorRow = c.row;
    run.state.cursorCol = c.column;
    const char* rows[] = {"ABC", "DEF", "GHI"};
    for (int r = 0; r < 3; ++r)
      for (int i = 0; i < 3; ++i) run.state.puzzle.grid.set(r + 1, i + 1, rows[r][i]);
    run.control('Z');
    run.type(c.typed);
    run.runKeys();
    for (int r = 1; r <= 4; ++r) {
      std::string got;
      for (int col = 1; col <= kGridColumns; ++col) got.push_back(run.state.puzzle.grid.at(r, col));
      while (!got.empty() && got.back() == ' ') got.pop_back();
      EXPECT_EQ(got, c.rows[r - 1]) << c.typed << " row " << r;
    }
    EXPECT_EQ(run.state.modified, c.changed) << c.typed;
    EXPECT_FALSE(run.state.messageBoxShown) << c.typed;
    EXPECT_EQ(run.bells(), 0) << c.typed;
  }
}

TEST_F(GridCommandTest, InsertingAtTheLastRowOrDeletingTheLastColumnOnlyBlanksIt) {
  for (int c = 1; c <= kGridColumns; ++c) state.puzzle.grid.set(50, c, '#');
  for (int r = 1; r <= kGridRows; ++r) state.puzzle.grid.set(r, 60, '#');
  state.viewTop = 25;
  cursorTo(50, 1);
  control('Z');
  type("ZE");
  runKeys();
  EXPECT_EQ(nonBlankCells(), 49) << "column 60 of rows 1..49 stays";
  EXPECT_EQ(gridRow(50), "");
  cursorTo(30, 60);
  control('Z');
  type("KL");
  runKeys();
  EXPECT_EQ(nonBlankCells(), 0);
}

// ---------------------------------------------------------------- ^I

TEST_F(GridCommandTest, TransposeExchangesAcrossAndDownAndTheClueLists) {
  put(1, 1, "OTTO");
  put(3, 55, "X");
  ASSERT_TRUE(state.puzzle.acrossDefinitions.append("OTTO", "Vorname"));
  control('I');
  type("j");
  runKeys();
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(state.puzzle.grid.at(r, 1), "OTTO"[r - 1]);
  EXPECT_EQ(gridRow(1), "O");
  EXPECT_EQ(state.puzzle.grid.at(3, 55), 'X') << "columns 51..60 stay where they are";
  EXPECT_TRUE(state.puzzle.acrossDefinitions.empty());
  ASSERT_EQ(state.puzzle.downDefinitions.size(), 1u);
  EXPECT_EQ(state.puzzle.downDefinitions.head()->text, "Vorname");
  EXPECT_TRUE(state.modified);
  EXPECT_FALSE(state.messageBoxShown);
  EXPECT_EQ(bells(), 0) << "no clue lost, no warning";
  EXPECT_EQ(row(4).substr(0, 1), "O");
  EXPECT_EQ(panel(23), "s Vorname") << "the clue now belongs to the word down";
}

TEST_F(GridCommandTest, TransposeAnsweredNoChangesNothing) {
  put(1, 1, "OTTO");
  ASSERT_TRUE(state.puzzle.acrossDefinitions.append("OTTO", "Vorname"));
  control('I');
  type("\r");
  runKeys();
  EXPECT_EQ(gridRow(1), "OTTO");
  EXPECT_EQ(state.puzzle.acrossDefinitions.size(), 1u);
  EXPECT_FALSE(state.modified);
  EXPECT_FALSE(state.messageBoxShown);
}

TEST_F(GridCommandTest, TransposeRemovesCluesWhoseWordIsGoneWithAWarning) {
  // AB across at row 1, and a down clue for a word that is not there: after
  // the exchange the across list holds the stray clue, which is removed.
  put(1, 1, "AB");
  ASSERT_TRUE(state.puzzle.downDefinitions.append("XY", "weg"));
  control('I');
  type("J");
  runKeys();
  EXPECT_TRUE(state.puzzle.acrossDefinitions.empty());
  EXPECT_EQ(bells(), 1);
  EXPECT_FALSE(state.messageBoxShown);
}

// ---------------------------------------------------------------- ^T

TEST_F(GridCommandTest, CopyOntoAnOverlappingTargetIsRefused) {
  put(1, 1, "AB");
  put(2, 1, "CD");
  control('T');
  type("K2\r2\r2\r2\r");
  runKeys();
  EXPECT_EQ(gridRow(1), "AB");
  EXPECT_EQ(gridRow(2), "CD");
  EXPECT_EQ(gridRow(3), "");
  EXPECT_EQ(bells(), 2) << "the warning and the refusal";
  EXPECT_FALSE(state.modified);
  EXPECT_FALSE(state.messageBoxShown);
}

TEST_F(GridCommandTest, CopyWarnsAboutOverlapBeforeItsQuestions) {
  control('T');
  type("K");
  runKeys();
  // The warning stood for its pause; the next question replaced it.
  EXPECT_EQ(box(), "Zeilen ?");
  EXPECT_EQ(bells(), 1);
  EXPECT_GE(clock.readings(), 4 * 18) << "about four seconds";
}

TEST_F(GridCommandTest, MoveMayOverlapItsSource) {
  put(1, 1, "AB");
  put(2, 1, "CD");
  control('T');
  type("v2\r2\r2\r2\r");
  runKeys();
  EXPECT_EQ(gridRow(1), "");
  EXPECT_EQ(gridRow(2), " AB");
  EXPECT_EQ(gridRow(3), " CD");
  EXPECT_TRUE(state.modified);
  EXPECT_EQ(bells(), 0);
  EXPECT_EQ(row(2).substr(0, 3), " AB");
}

TEST_F(GridCommandTest, CopyFromTheCursorToAFreePlace) {
  put(5, 10, "XY");
  cursorTo(5, 10);
  control('T');
  type("K1\r2\r40\r59\r");
  runKeys();
  EXPECT_EQ(gridRow(5), std::string(9, ' ') + "XY");
  EXPECT_EQ(state.puzzle.grid.at(40, 59), 'X');
  EXPECT_EQ(state.puzzle.grid.at(40, 60), 'Y');
  EXPECT_TRUE(state.modified);
  EXPECT_EQ(panel(2), "Feld (HxB): 40/60");
}

TEST_F(GridCommandTest, BlockAnswersOutOfRangeEndWithABeep) {
  struct Case {
    const char* typed;  // after "V"
    int row, column;    // cursor
    int questionsAsked;
  };
  const Case cases[] = {
      {"0\r", 1, 1, 1},           {"51\r", 1, 1, 1},
      {"2\r", 50, 1, 1},                                 // the source would reach past row 50
      {"1\r0\r", 1, 1, 2},        {"1\r2\r", 1, 60, 2},  // past column 60
      {"1\r61\r", 1, 1, 2},       {"2\r1\r50\r", 1, 1, 3},
      {"1\r1\r0\r", 1, 1, 3},     {"1\r2\r1\r60\r", 1, 1, 4},
      {"1\r1\r1\r-1\r", 1, 1, 4},
  };
  for (const Case& c : cases) {
    CommandRun run;
    run.state.puzzle.grid.set(c.row, c.column, 'Q');
    run.state.cursorRow = c.row;
    run.state.cursorCol = c.column;
    run.state.viewTop = c.row > 25 ? 25 : 0;
    run.control('T');
    run.type("V");
    run.type(c.typed);
    run.runKeys();
    EXPECT_EQ(run.bells(), 1) << c.typed;
    EXPECT_FALSE(run.state.modified) << c.typed;
    EXPECT_FALSE(run.state.messageBoxShown) << c.typed << ": no further question";
    EXPECT_EQ(run.state.puzzle.grid.at(c.row, c.column), 'Q') << c.typed;
  }
}

TEST_F(GridCommandTest, BlockCommandOtherKeyEndsSilently) {
  control('T');
  type("x");
  runKeys();
  EXPECT_FALSE(state.messageBoxShown);
  EXPECT_EQ(bells(), 0);
  EXPECT_FALSE(state.modified);
}

}  // namespace
}  // namespace quiblox::editor
