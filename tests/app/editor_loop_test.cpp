// The editor's turns: cursor movement and its wrapping, the view, typing,
// the control keys the loop handles itself, solve-mode refusals and
// leaving.
#include "app/editor_loop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/editor_keys.h"
#include "fillin/fill_in_fixture.h"
#include "puzzle/grid_fixture.h"
#include "ui/editor/editor_cursor.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/editor_screen_support.h"

namespace quiblox::editor {
namespace {

namespace scan = platform::scan;
using testing::EditorRun;

class EditorLoopTest : public ::testing::Test, protected EditorRun {
 protected:
  void placeCursor(int row, int column) {
    state.cursorRow = row;
    state.cursorCol = column;
  }
};

TEST_F(EditorLoopTest, ArrowKeysWrapInsideTheView) {
  struct Case {
    bool doubleWidth;
    int viewTop, row, column;
    uint8_t key;
    int wantRow, wantColumn;
  };
  const std::vector<Case> cases = {
      {false, 0, 5, 60, scan::Right, 5, 1},  {false, 0, 5, 1, scan::Left, 5, 60},
      {true, 0, 5, 30, scan::Right, 5, 1},   {true, 0, 5, 1, scan::Left, 5, 30},
      {false, 0, 1, 7, scan::Up, 25, 7},     {false, 0, 25, 7, scan::Down, 1, 7},
      {false, 25, 26, 7, scan::Up, 50, 7},   {false, 25, 50, 7, scan::Down, 26, 7},
      {false, 10, 20, 7, scan::Home, 11, 1}, {false, 10, 20, 7, scan::End, 35, 60},
      {true, 10, 20, 7, scan::End, 35, 30},  {false, 0, 5, 7, scan::Right, 5, 8},
      {false, 0, 5, 7, scan::Up, 4, 7},
  };
  for (const Case& c : cases) {
    EditorRun run;
    if (c.doubleWidth) toggleDoubleWidth(run.t.program, run.state);
    run.state.viewTop = c.viewTop;
    run.state.cursorRow = c.row;
    run.state.cursorCol = c.column;
    run.extended(c.key);
    run.runKeys();
    SCOPED_TRACE(::testing::Message() << int(c.key) << " at " << c.row << "/" << c.column);
    EXPECT_EQ(run.state.cursorRow, c.wantRow);
    EXPECT_EQ(run.state.cursorCol, c.wantColumn);
    EXPECT_EQ(run.state.viewTop, c.viewTop) << "the arrows never scroll";
    EXPECT_EQ(run.lastTurn, CommandResult::handled);
    EXPECT_EQ(run.t.console.bells(), 0);
  }
}

TEST_F(EditorLoopTest, CursorPositionFieldAndScreenCursorFollow) {
  extended(scan::Right, 3);
  extended(scan::Down, 11);
  runKeys();
  EXPECT_EQ(panel(1), "Zeile/Kol.: 12/ 4");
  EXPECT_EQ(t.console.whereX(), 4);
  EXPECT_EQ(t.console.whereY(), 12);
  control('Y');
  runKeys();
  EXPECT_EQ(t.console.whereX(), 7) << "double width: screen column 2*4-1";
}

TEST_F(EditorLoopTest, PageDownAndUpMoveTheViewAndClampTheCursor) {
  state.puzzle.grid.set(26, 1, 'Z');
  state.puzzle.grid.set(1, 1, 'A');
  placeCursor(7, 3);
  extended(scan::PageDown);
  runKeys();
  EXPECT_EQ(state.viewTop, 25);
  EXPECT_EQ(state.cursorRow, 26);
  EXPECT_EQ(panel(3), "Startzeile: 26");
  EXPECT_EQ(panel(1), "Zeile/Kol.: 26/ 3");
  EXPECT_EQ(cell(1, 1), 'Z');

  // A second PgDn draws nothing: a mark put on the screen stays.
  t.console.gotoXY(5, 5);
  t.console.write('*');
  extended(scan::PageDown);
  runKeys();
  EXPECT_EQ(cell(5, 5), '*');
  EXPECT_EQ(state.cursorRow, 26);

  extended(scan::Down, 24);
  extended(scan::PageUp);
  runKeys();
  EXPECT_EQ(state.viewTop, 0);
  EXPECT_EQ(state.cursorRow, 25) << "row 50 clamped into rows 1..25";
  EXPECT_EQ(panel(3), "Startzeile:  1");
  EXPECT_EQ(cell(1, 1), 'A');
  EXPECT_EQ(cell(5, 5), ' ');

  t.console.gotoXY(5, 5);
  t.console.write('*');
  extended(scan::PageUp);
  runKeys();
  EXPECT_EQ(cell(5, 5), '*');
  EXPECT_EQ(t.console.bells(), 0);
}

TEST_F(EditorLoopTest, DoubleWidthLimitsTheCursorAndKeepsHiddenCells) {
  state.puzzle.grid.set(2, 45, 'Q');
  placeCursor(2, 45);
  control('Y');
  runKeys();
  EXPECT_TRUE(state.doubleWidth);
  EXPECT_EQ(state.columnLimit, 30);
  EXPECT_EQ(state.cursorCol, 30);
  EXPECT_EQ(panel(1), "Zeile/Kol.:  2/30");
  control('Y');
  runKeys();
  EXPECT_FALSE(state.doubleWidth);
  EXPECT_EQ(state.columnLimit, 60);
  EXPECT_EQ(cell(45, 2), 'Q');
  EXPECT_EQ(state.puzzle.grid.at(2, 45), 'Q');
}

TEST_F(EditorLoopTest, TypedCharactersGoIntoTheGridAndMoveRight) {
  type("ab ");
  t.console.typeByte(0x84);  // ä
  runKeys();
  EXPECT_EQ(state.puzzle.grid.at(1, 1), 'A');
  EXPECT_EQ(state.puzzle.grid.at(1, 2), 'B');
  EXPECT_EQ(static_cast<uint8_t>(state.puzzle.grid.at(1, 4)), 0x84) << "an umlaut is kept as typed";
  EXPECT_EQ(state.cursorCol, 5);
  EXPECT_TRUE(state.modified);
  EXPECT_EQ(row(1).substr(0, 2), "AB");
  EXPECT_EQ(panel(2), "Feld (HxB):  1/ 4");
  EXPECT_EQ(panel(1), "Zeile/Kol.:  1/ 5");

  placeCursor(3, 60);
  type("x");
  runKeys();
  EXPECT_EQ(state.puzzle.grid.at(3, 60), 'X');
  EXPECT_EQ(state.cursorCol, 60) << "the last column keeps the cursor";
  EXPECT_EQ(panel(2), "Feld (HxB):  3/60");
}

TEST_F(EditorLoopTest, EnterAndCtrlJGoDown) {
  placeCursor(4, 9);
  control('J');
  runKeys();
  EXPECT_EQ(state.cursorRow, 5);
  EXPECT_EQ(state.cursorCol, 9);
  type("\r");
  runKeys();
  EXPECT_EQ(state.cursorRow, 6);
  EXPECT_EQ(state.cursorCol, 1);
  placeCursor(25, 9);
  type("\r");
  runKeys();
  EXPECT_EQ(state.cursorRow, 1);
  EXPECT_EQ(state.cursorCol, 1);
}

TEST_F(EditorLoopTest, F1ShowsTheEditorHelpAndRedrawsAfterAKey) {
  type("abc");
  extended(scan::F1);
  runKeys();
  EXPECT_EQ(row(1), "Hilfe zum Editor");
  EXPECT_EQ(row(2), "Pfeiltasten bewegen den Kursor");
  EXPECT_EQ(row(25), "Taste drücken...");

  EditorRun back;
  back.type("abc");
  back.extended(scan::F1);
  back.type(" ");
  back.runKeys();
  EXPECT_EQ(back.row(1).substr(0, 3), "ABC");
  EXPECT_EQ(back.cell(61, 1), 179);
  EXPECT_EQ(back.panel(8), "Befehle: (^=Ctrl)");
  EXPECT_EQ(back.panel(3), "Startzeile:  1");
  EXPECT_EQ(back.panel(2), "Feld (HxB):  1/ 3");
  EXPECT_EQ(back.panel(1), "Zeile/Kol.:  1/ 4");
}

TEST_F(EditorLoopTest, OccurrenceRuleTiesTheClueToTheFirstOccurrence) {
  for (int row : {2, 5}) {
    placeCursor(row, 3);
    type("OTTO");
    runKeys();
  }
  state.puzzle.acrossDefinitions.append("OTTO", "Vorname");
  placeCursor(5, 3);
  extended(scan::Left);
  runKeys();
  EXPECT_EQ(state.cursorCol, 2);
  extended(scan::Right);
  runKeys();
  EXPECT_EQ(panel(20), "") << "the only clue belongs to the first OTTO";
  extended(scan::Up, 3);
  runKeys();
  EXPECT_EQ(state.cursorRow, 2);
  EXPECT_EQ(panel(20), "w Vorname");
  state.puzzle.acrossDefinitions.append("OTTO", "Kaiser");
  extended(scan::Down, 3);
  runKeys();
  EXPECT_EQ(panel(20), "w Kaiser");
  EXPECT_EQ(panel(23), "") << "no word down starts here";
  extended(scan::Right);
  runKeys();
  EXPECT_EQ(panel(20), "") << "not the start of the word";
}

TEST_F(EditorLoopTest, EscWithUnsavedChangesAsksAndNoStays) {
  type("a");
  control('[');
  EXPECT_FALSE(run()) << "waits for the answer";
  EXPECT_EQ(row(13).substr(0, 4 + 51),
            "\xE2\x95\x91 Rätsel nicht gespeichert! Trotzdem weiter (J/N) ? ");
  EXPECT_EQ(t.console.whereX(), 3 + 50);
  for (const char* no : {"n", "\r"}) {
    EditorRun stay;
    stay.type("a");
    stay.control('[');
    stay.type(no);
    stay.runKeys();
    EXPECT_EQ(stay.lastTurn, CommandResult::handled);
    EXPECT_FALSE(stay.state.messageBoxShown);
    EXPECT_EQ(stay.row(13).substr(0, 1), " ") << "the grid line is back";
    EXPECT_EQ(stay.state.puzzle.grid.at(1, 1), 'A');
  }
  EditorRun leave;
  leave.type("a");
  leave.control('[');
  leave.type("xj");
  EXPECT_TRUE(leave.run()) << "only J or N answers";
  EXPECT_EQ(leave.lastTurn, CommandResult::leave);
}

TEST_F(EditorLoopTest, EscWithoutChangesLeavesAtOnce) {
  extended(scan::Down);
  control('[');
  EXPECT_TRUE(run());
  EXPECT_EQ(t.console.pendingKeys(), 0u);
}

TEST_F(EditorLoopTest, FillInCommandsWithoutAListAndUnusedKeysChangeNothing) {
  type("ab");
  runKeys();
  const Grid grid = state.puzzle.grid;
  for (char letter : {'O', 'P', 'Q', 'V', 'X'}) {
    SCOPED_TRACE(letter);
    EditorRun asking;
    asking.control(letter);
    EXPECT_FALSE(asking.run());
    EXPECT_EQ(asking.row(13).substr(0, 4 + 26), "\xE2\x95\x91 Keine Wortliste vorhanden!");
    control(letter);
    type(" ");
    runKeys();
    EXPECT_FALSE(state.messageBoxShown);
    EXPECT_FALSE(state.fillInView);
    EXPECT_EQ(row(13).substr(0, 1), " ");
    EXPECT_EQ(state.puzzle.grid, grid);
    EXPECT_EQ(lastTurn, CommandResult::handled);
  }
  for (uint8_t code : {uint8_t{28}, uint8_t{31}}) {
    const int bells = t.console.bells();
    t.console.typeByte(code);
    runKeys();
    EXPECT_EQ(t.console.bells(), bells + 1) << int(code);
  }
  const int bells = t.console.bells();
  extended(scan::F7);
  extended(scan::Insert);
  runKeys();
  EXPECT_EQ(t.console.bells(), bells + 2);
  EXPECT_EQ(state.puzzle.grid, grid);
}

TEST_F(EditorLoopTest, SolveModeRefusesEditingCommandsAndStepsThePanel) {
  state.puzzle.solving = true;
  control('C');
  EXPECT_FALSE(run());
  EXPECT_NE(row(13).find("Sie lösen doch jetzt das Rätsel!"), std::string::npos);

  EditorRun solving;
  solving.state.puzzle.solving = true;
  solving.control('C');
  solving.type(" ");
  solving.runKeys();
  EXPECT_FALSE(solving.state.messageBoxShown);
  EXPECT_EQ(solving.state.menuPage, '2');
  EXPECT_EQ(solving.panel(9), "^Hilfsmenü 2");
  EXPECT_EQ(solving.t.console.bells(), 1);
}

TEST_F(EditorLoopTest, SolveModeRefusesBothBuildsOfAFillInPuzzle) {
  // With a word list ready, ^Q and ^X would lay a new puzzle over the
  // player's grid and its black cells.
  for (char letter : {'Q', 'X'}) {
    EditorRun solving;
    fillin::testing::fillList(solving.t.program.fillIn, {"ABER", "BERG", "REGEN"}, 6, 6);
    solving.state.puzzle.solutionGrid.set(1, 1, 'A');
    solving.state.puzzle.solutionGrid.set(1, 2, '#');
    solving.state.puzzle.grid.set(1, 2, '#');
    solving.state.puzzle.solving = true;
    const Grid grid = solving.state.puzzle.grid;
    const Grid solution = solving.state.puzzle.solutionGrid;
    solving.control(letter);
    solving.type("N");  // takes the refusal, as it would answer the build's first question
    solving.runKeys();
    EXPECT_EQ(solving.state.puzzle.grid, grid) << letter;
    EXPECT_EQ(solving.state.puzzle.solutionGrid, solution) << letter;
    EXPECT_TRUE(solving.state.puzzle.solving) << letter;
    EXPECT_EQ(solving.state.menuPage, '2') << letter;
    EXPECT_EQ(solving.t.console.bells(), 1) << letter;
  }
}

TEST_F(EditorLoopTest, SolveModeTakesLettersOnlyInLetterCells) {
  state.puzzle.solving = true;
  state.puzzle.grid.set(1, 2, '#');
  type("7#a");
  runKeys();
  EXPECT_EQ(state.puzzle.grid.at(1, 1), ' ') << "a digit is refused";
  EXPECT_EQ(state.puzzle.grid.at(1, 2), '#') << "a black cell keeps its mark";
  EXPECT_EQ(state.puzzle.grid.at(1, 3), 'A');
  EXPECT_EQ(state.cursorCol, 4) << "refused keys still move on";
  EXPECT_EQ(t.console.bells(), 2);
  EXPECT_TRUE(state.modified);
  EXPECT_EQ(cell(2, 1), '#');
}

TEST_F(EditorLoopTest, ControlCharacterInACellMovesNothing) {
  state.puzzle.grid.set(1, 1, '\x0A');
  state.puzzle.grid.set(1, 2, '\x07');
  state.puzzle.grid.set(1, 3, '\x08');
  state.puzzle.grid.set(25, 60, '\x0D');
  drawGrid(t.program, state);
  placeCursor(1, 4);
  type("\x7F");  // DEL is typed into the cell like any character
  runKeys();
  EXPECT_EQ(state.puzzle.grid.at(1, 4), '\x7F');
  EXPECT_EQ(t.console.bells(), 0);
  EXPECT_EQ(panel(1), "Zeile/Kol.:  1/ 5");
  EXPECT_EQ(t.console.whereX(), 5);
  EXPECT_EQ(t.console.whereY(), 1);
  EXPECT_EQ(cell(1, 1), 0x0A);
  EXPECT_EQ(cell(60, 25), 0x0D);
  EXPECT_EQ(cell(61, 25), 179);
  EXPECT_EQ(panel(2), "Feld (HxB): 25/60");
}

TEST(ControlKeyTable, FlagsMatchTheCommandsTheyDescribe) {
  // Refused in solve mode: every command that changes cells, clues or
  // writes the finished puzzle.
  const std::string refused = "CEFIKPQTUVXZ";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const ControlKeyCommand& entry = controlKeyCommand(testing::ctrlKey(letter));
    EXPECT_EQ(entry.refusedWhenSolving, refused.find(letter) != std::string::npos) << letter;
    EXPECT_EQ(entry.redrawAll, std::string("ABRW").find(letter) != std::string::npos) << letter;
    EXPECT_EQ(entry.fillInView, std::string("KPQVX").find(letter) != std::string::npos) << letter;
    EXPECT_EQ(entry.recomputeExtent, std::string("CDGIKQRTVXZ").find(letter) != std::string::npos)
        << letter;
  }
  EXPECT_NE(controlKeyCommand(27).run, nullptr);
  EXPECT_EQ(controlKeyCommand('?').run, nullptr);
}

}  // namespace
}  // namespace quiblox::editor

#include "platform/terminal_renderer.h"

namespace quiblox::editor {
namespace {

// What the terminal receives for one typed letter in direct output: the
// renderer sends only the cells that changed between two key waits.
TEST(TypingOutput, OneLetterSendsAtMost40BytesToTheTerminal) {
  EditorRun run;
  run.t.console.setDirectOutput(true);
  platform::TerminalRenderer renderer;
  std::string out;
  // Row 12 after a first word: every letter of the row changes the cursor
  // column, most of them the extent too, some both by two digits.
  run.type("QUIZ\r");
  run.extended(platform::scan::Down, 10);
  run.runKeys();
  renderer.render(run.t.console.screen(), out);
  size_t most = 0;
  for (int column = 1; column <= 60; ++column) {
    run.type(column % 7 == 0 ? "#" : "a");
    run.runKeys();
    out.clear();
    renderer.render(run.t.console.screen(), out);
    most = std::max(most, out.size());
    EXPECT_LE(out.size(), 40u) << column << ": " << ::testing::PrintToString(out);
  }
  RecordProperty("most_bytes_per_letter", static_cast<int>(most));
}

}  // namespace
}  // namespace quiblox::editor

namespace quiblox::editor {
namespace {

// Pasted text as the terminal delivers it: every key marked pasted, the
// first one as the start of a paste.
void paste(EditorRun& run, std::string_view bytes) {
  bool first = true;
  for (char c : bytes) {
    run.t.console.typeKey(platform::Key{static_cast<uint8_t>(c), false, true, first});
    first = false;
  }
}

std::string numbered(const char* stem, int n) {
  char line[16];
  std::snprintf(line, sizeof line, "%s%02d", stem, n);
  return line;
}

// STEM01, STEM02 ... each with its line end.
std::string numberedLines(const char* stem, int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += numbered(stem, n) + "\r";
  return text;
}

TEST(PastedText, LineEndsGoDownTheWholeGridAndStopAtItsLastRow) {
  EditorRun run;
  // 30 lines from row 1: the view follows to rows 26..50, nothing wraps.
  paste(run, numberedLines("ZEILE", 30));
  run.runKeys();
  for (int row = 1; row <= 30; ++row)
    EXPECT_EQ(rowText(run.state.puzzle.grid, row, 8), numbered("ZEILE", row) + " ") << row;
  EXPECT_EQ(run.state.cursorRow, 31);
  EXPECT_EQ(run.state.cursorCol, 1);
  EXPECT_EQ(run.state.viewTop, 25);
  EXPECT_EQ(run.row(1).substr(0, 7), "ZEILE26");
  EXPECT_EQ(run.panel(3), "Startzeile: 26");
  EXPECT_EQ(run.t.console.bells(), 0);

  // From row 45 ten more lines: rows 45..50 take six of them, the rest of
  // the paste is dropped with one beep, and the top of the grid stays.
  run.state.cursorRow = 45;
  paste(run, numberedLines("NEU", 10));
  run.runKeys();
  EXPECT_EQ(rowText(run.state.puzzle.grid, 45, 6), "NEU01 ");
  EXPECT_EQ(rowText(run.state.puzzle.grid, 50, 6), "NEU06 ");
  EXPECT_EQ(rowText(run.state.puzzle.grid, 26, 8), "ZEILE26 ");
  EXPECT_EQ(rowText(run.state.puzzle.grid, 1, 8), "ZEILE01 ");
  EXPECT_EQ(run.state.cursorRow, 50);
  EXPECT_EQ(run.t.console.bells(), 1);

  // The next paste is typed again; a line end at its end in row 50 loses
  // nothing and does not beep.
  paste(run, "xy\r");
  run.runKeys();
  EXPECT_EQ(rowText(run.state.puzzle.grid, 50, 8), "NEU06XY ");
  EXPECT_EQ(run.t.console.bells(), 1);

  // A typed Enter keeps its wrap inside the view.
  run.type("\r");
  run.runKeys();
  EXPECT_EQ(run.state.cursorRow, 26);
  EXPECT_EQ(run.state.viewTop, 25);
}

TEST(PastedText, IsTypedIntoTheGridButNeverRunsACommand) {
  EditorRun run;
  run.state.cursorCol = 5;
  // Lower case goes up as typed keys do; Enter goes to column 1 of the next
  // row; ^S, ^R, ^Y, Esc and Tab inside a paste do nothing.
  paste(run, "ab\x13" "c\rd\x12\x19\x1b\x09" "e#");
  run.runKeys();
  EXPECT_EQ(run.state.puzzle.grid.at(1, 5), 'A');
  EXPECT_EQ(run.state.puzzle.grid.at(1, 6), 'B');
  EXPECT_EQ(run.state.puzzle.grid.at(1, 7), 'C');
  EXPECT_EQ(run.state.puzzle.grid.at(2, 1), 'D');
  EXPECT_EQ(run.state.puzzle.grid.at(2, 2), 'E');
  EXPECT_EQ(run.state.puzzle.grid.at(2, 3), '#');
  EXPECT_EQ(run.state.cursorRow, 2);
  EXPECT_EQ(run.state.cursorCol, 4);
  EXPECT_FALSE(run.state.doubleWidth);
  EXPECT_TRUE(run.state.modified) << "not cleared by a pasted ^R";
  EXPECT_EQ(run.t.console.bells(), 0);
  EXPECT_EQ(run.row(1).substr(0, 7), "    ABC");
  EXPECT_EQ(run.panel(2), "Feld (HxB):  2/ 7");
  // A pasted Esc does not leave; a typed one asks, and pasted text does not
  // answer it: only a typed J gives the puzzle up.
  run.control('[');
  EXPECT_FALSE(run.run());
  EXPECT_NE(run.row(13).find("Trotzdem weiter"), std::string::npos);
  paste(run, "Ja\rj");
  EXPECT_FALSE(run.run()) << "a pasted J left the editor";
  EXPECT_NE(run.row(13).find("Trotzdem weiter"), std::string::npos);
  EXPECT_EQ(run.t.console.pendingKeys(), 0u);
  run.type("n");
  run.runKeys();
  EXPECT_EQ(run.state.puzzle.grid.at(2, 3), '#') << "the puzzle is kept";
}

}  // namespace
}  // namespace quiblox::editor
