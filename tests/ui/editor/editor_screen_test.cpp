// The editor's screen: grid lines and separator, the panel's fields and
// command pages, the message box, the clues at the cursor.
#include "ui/editor/editor_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/editor/editor_operations.h"
#include "ui/editor/editor_screen_support.h"
#include "ui/input.h"

namespace quiblox::editor {
namespace {

using testing::EditorRun;

constexpr char kSeparator[] = "\xE2\x94\x82";  // │

std::string repeated(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

class EditorScreenTest : public ::testing::Test, protected EditorRun {};

TEST_F(EditorScreenTest, EnteredEditorShowsEmptyGridSeparatorAndPanel) {
  runKeys();
  for (int line = 1; line <= 25; ++line) {
    EXPECT_EQ(cell(61, line), 179) << line;
    EXPECT_EQ(cell(62, line), ' ') << line;
    for (int column = 1; column <= 60; ++column) ASSERT_EQ(cell(column, line), ' ');
  }
  EXPECT_EQ(panel(1), "Zeile/Kol.:  1/ 1");
  EXPECT_EQ(panel(2), "Feld (HxB):  0/ 0");
  EXPECT_EQ(panel(3), "Startzeile:  1");
  const std::string memory = panel(4);
  ASSERT_EQ(memory.size(), std::string("Speicher: ").size() + 7) << memory;
  EXPECT_EQ(std::stoul(memory.substr(10)), t.heap.freeBytes());
  EXPECT_EQ(panel(5), "");
  EXPECT_EQ(panel(6), "");
  EXPECT_EQ(panel(8), "Befehle: (^=Ctrl)");
  const std::vector<std::string> page1 = {
      "^Hilfsmenü 1", "Kursortasten zum", "  Herumfahren", "<F1>  Hinweise",    "<Esc> Verlassen",
      "^Abkürzungen", "^B: Suchen 1",     "^Laden Rätsel", "^Speichern Rätsel", "^W: Suchen 2"};
  for (size_t i = 0; i < page1.size(); ++i) EXPECT_EQ(panel(9 + static_cast<int>(i)), page1[i]);
  for (int line = 19; line <= 25; ++line) EXPECT_EQ(panel(line), "") << line;
  EXPECT_EQ(t.console.whereX(), 1);
  EXPECT_EQ(t.console.whereY(), 1);
}

TEST_F(EditorScreenTest, CommandKeysAreLightBlueAndTheRestWhite) {
  runKeys();
  for (int line = 8; line <= 18; ++line) {
    const bool isKey = cell(63, line) == '^';
    for (int column = 63; column <= 80; ++column) {
      const uint8_t expected = isKey && column <= 64 ? 9 : 15;
      EXPECT_EQ(t.console.colorAt(column, line), expected) << column << "/" << line;
    }
  }
  EXPECT_EQ(t.console.colorAt(63, 9), 9) << "^H of ^Hilfsmenü";
  EXPECT_EQ(t.console.colorAt(63, 14), 9) << "^A";
  EXPECT_EQ(t.console.colorAt(63, 10), 15) << "Kursortasten";
}

TEST_F(EditorScreenTest, BackspacePagesThroughAllFiveCommandPages) {
  struct Page {
    std::vector<std::string> lines;  // screen lines 9..18
  };
  const std::vector<Page> pages = {
      {{"^Hilfsmenü 2", "^Datei einlesen", "^Eingabe Definit.", "^Fertiges Rätsel",
        "^Invers: W <-> S", "^Rätsel löschen", "^Text kopieren/", " verschieben", "^Zeile/Kolonne",
        " einfügen/löschen"}},
      {{"^Hilfsmenü 3", "^C: Zeichen in", " Feld ersetzen", "^Gelöstes Rätsel", " prüfen",
        "^Neue Startzeile", "^Undefinierte", " Zellen zeigen", "^Y: Breite x 2", " (ein/aus)"}},
      {{"^Hilfsmenü 4", "^K: Rätsel verbes-", " sern (mit Wörtern", " von QUIBLOX*.DAT)",
        "^Q: Rätsel bauen", " (mit Wörtern von", " Einbaurätsel)", "<F5> Gitter füllen",
        "<F6> Definitionen", "      ergänzen"}},
      {{"^Hilfsmenü 5", "^O: Einbaurätsel-", " daten zeigen", "^Prüfen: Einbau-", " rätsel, auch",
        " berechnen", "^Verbessern:", " Einbaurätsel", "^X: Computer baut", " Einbaurätsel"}},
  };
  for (const Page& page : pages) {
    control('H');
    runKeys();
    SCOPED_TRACE(page.lines[0]);
    for (size_t i = 0; i < page.lines.size(); ++i)
      EXPECT_EQ(panel(9 + static_cast<int>(i)), page.lines[i]);
  }
  control('H');
  runKeys();
  EXPECT_EQ(panel(9), "^Hilfsmenü 1");
  EXPECT_EQ(panel(10), "Kursortasten zum");
  EXPECT_EQ(panel(18), "^W: Suchen 2");
  EXPECT_EQ(state.menuPage, '1');
  EXPECT_EQ(t.console.bells(), 0);
}

TEST_F(EditorScreenTest, MessageBoxFrameTextAndCursor) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const std::string t55(55, 'x');
  const std::vector<Case> cases = {
      {"Dateiname: ", "Dateiname: "},
      {t55, t55},
      {t55 + "y", std::string(54, 'x') + "-"},
      {std::string(90, 'z'), std::string(54, 'z') + "-"},
  };
  for (const Case& c : cases) {
    EditorRun fresh;
    showMessage(fresh.t.program, fresh.state, c.text);
    EXPECT_TRUE(fresh.state.messageBoxShown);
    EXPECT_EQ(fresh.row(12).substr(0, 3 + 56 * 3 + 3),
              "\xE2\x95\x94" + repeated("\xE2\x95\x90", 56) + "\xE2\x95\x97");
    EXPECT_EQ(fresh.row(14).substr(0, 3 + 56 * 3 + 3),
              "\xE2\x95\x9A" + repeated("\xE2\x95\x90", 56) + "\xE2\x95\x9D");
    const std::string line = fresh.row(13);
    EXPECT_EQ(line.substr(0, 4 + c.shown.size()), "\xE2\x95\x91 " + c.shown);
    EXPECT_EQ(fresh.cell(58, 13), 186) << "right border";
    EXPECT_EQ(fresh.cell(59, 13), ' ') << "the grid behind the box";
    EXPECT_EQ(fresh.cell(61, 13), 179);
    EXPECT_EQ(fresh.t.console.whereY(), 13);
    EXPECT_EQ(fresh.t.console.whereX(), static_cast<int>(c.shown.size()) + 3);
  }
}

TEST_F(EditorScreenTest, SecondMessageReplacesOnlyTheTextLine) {
  showMessage(t.program, state, "Eine lange erste Meldung im Kasten");
  showMessage(t.program, state, "Kurz");
  EXPECT_EQ(row(13).substr(0, 8), "\xE2\x95\x91 Kurz");
  for (int column = 7; column <= 57; ++column) EXPECT_EQ(cell(column, 13), ' ') << column;
  EXPECT_EQ(cell(58, 13), 186);
}

TEST_F(EditorScreenTest, HidingTheBoxBringsBackTheGridLines) {
  state.puzzle.grid.set(12, 1, 'A');
  state.puzzle.grid.set(13, 58, 'B');
  state.puzzle.grid.set(14, 60, '#');
  drawGrid(t.program, state);
  const std::string before = t.console.text();
  hideMessage(t.program, state);
  EXPECT_EQ(t.console.text(), before) << "no box: nothing changes";
  showMessage(t.program, state, "Frage ? ");
  EXPECT_NE(t.console.text(), before);
  hideMessage(t.program, state);
  EXPECT_FALSE(state.messageBoxShown);
  EXPECT_EQ(t.console.text(), before);
}

TEST_F(EditorScreenTest, HelpPromptShowsThePageFirstLine) {
  showHelpPrompt(t.program, state, 'R');
  EXPECT_EQ(row(13).substr(0, 3 + 1 + 26), "\xE2\x95\x91 Keine Wortliste vorhanden!");
  EXPECT_EQ(t.console.whereX(), 3 + 26);
}

TEST(FitQuestion, QuestionAndAnswerAlwaysFitInTheBox) {
  const std::string tail = " ersetzen (J/N) ? ";
  struct Case {
    std::string variable;
    size_t answer;
    bool keepEnd;
    std::string expected;
  };
  const std::string longClue(60, 'k');
  const std::vector<Case> cases = {
      {"Stadt am Rhein", 1, false, "Stadt am Rhein" + tail},
      {longClue, 1, false, std::string(55 - 1 - tail.size() - 2, 'k') + ".." + tail},
      {"/home/user/raetsel/ein/sehr/tiefes/verzeichnis/PUZZLE.KXL", 1, true, ""},
  };
  for (const Case& c : cases) {
    const ShortText q = fitQuestion(c.variable, tail, c.answer, c.keepEnd);
    EXPECT_LE(q.size() + c.answer, 55u) << q;
    EXPECT_TRUE(q.ends_with(tail)) << q;
    if (!c.expected.empty()) {
      EXPECT_EQ(q, c.expected);
    }
    if (c.keepEnd) {
      EXPECT_TRUE(q.starts_with("..")) << q;
      EXPECT_NE(q.find("PUZZLE.KXL" + tail), std::string::npos) << q;
    }
  }
  EXPECT_EQ(fitQuestion("", std::string(60, 't'), 1).size(), 60u) << "the fixed tail is never cut";
}

TEST_F(EditorScreenTest, AnswerTypedBehindAQuestionNeverReachesThePanel) {
  runKeys();
  const std::string panelBefore = panel(13);
  showMessage(t.program, state, std::string(40, 'q'));
  type(std::string(30, 'a') + "\r");
  const ShortText answer = readMessageLine(t.program, 80);
  EXPECT_EQ(answer, std::string(15, 'a')) << "columns 43 to 57";
  EXPECT_EQ(cell(58, 13), 186);
  EXPECT_EQ(panel(13), panelBefore);
  EXPECT_EQ(cell(61, 13), 179);
}

TEST_F(EditorScreenTest, DoubleWidthPutsColumn30BeforeTheSeparator) {
  for (int column = 1; column <= 60; ++column)
    state.puzzle.grid.set(1, column, static_cast<char>('A' + (column - 1) % 26));
  control('Y');
  runKeys();
  EXPECT_EQ(state.columnLimit, 30);
  EXPECT_EQ(cell(1, 1), 'A');
  EXPECT_EQ(cell(2, 1), ' ');
  EXPECT_EQ(cell(59, 1), 'D') << "column 30";
  EXPECT_EQ(cell(60, 1), ' ');
  EXPECT_EQ(cell(61, 1), 179);
  control('Y');
  runKeys();
  EXPECT_EQ(cell(60, 1), 'H') << "column 60 kept its letter";
  EXPECT_EQ(cell(30, 1), 'D');
}

TEST_F(EditorScreenTest, FileNameShowsItsPartBeforeTheDot) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"PUZZLE.KXD", "PUZZLE"},
      {std::string(25, 'N'), std::string(18, 'N')},
      {".KXL", ".KXL"},
      {"", ""},
      // Only the file's own extension goes, not a dot in a directory.
      {"DIR.OLD/X.KXL", "DIR.OLD/X"},
      {"../DIR/X.KXD", "../DIR/X"},
      {"..\\X.KXL", "..\\X"},
  };
  for (const Case& c : cases) {
    state.fileName = c.name;
    showFileName(t.program, state);
    EXPECT_EQ(panel(6), c.shown) << c.name;
  }
}

TEST_F(EditorScreenTest, FillInViewDrawsOutsideTheAreaGrey) {
  for (int row = 1; row <= 50; ++row)
    for (int column = 1; column <= 60; ++column) state.puzzle.grid.set(row, column, 'X');
  state.viewTop = 25;
  state.fillInView = true;
  const fillin::FillInArea area{30, 10};
  for (int line = 1; line <= 25; ++line) drawGridRow(t.program, state, line, area);
  for (int line = 1; line <= 25; ++line) {
    for (int column : {1, 10, 11, 60}) {
      const uint8_t expected = line <= 5 && column <= 10 ? 15 : 7;
      EXPECT_EQ(t.console.colorAt(column, line), expected) << column << "/" << line;
    }
  }
  EXPECT_EQ(t.console.textColor(), 15);
  state.doubleWidth = true;
  state.columnLimit = 30;
  drawGridRow(t.program, state, 1, area);
  EXPECT_EQ(t.console.colorAt(20, 1), 15) << "ten cells are twenty columns";
  EXPECT_EQ(t.console.colorAt(21, 1), 7);
}

TEST_F(EditorScreenTest, ControlCharactersInCellsAreDrawnAsGlyphs) {
  const char controls[] = {'\x07', '\x08', '\x0A', '\x0D', '\x1A', '\x1B', '\x09', '\x00'};
  for (int i = 0; i < 8; ++i) state.puzzle.grid.set(25, 53 + i, controls[i]);
  for (int i = 0; i < 8; ++i) state.puzzle.grid.set(1, 1 + i, controls[i]);
  runKeys();
  drawGrid(t.program, state);
  EXPECT_EQ(t.console.bells(), 0);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(cell(53 + i, 25), static_cast<uint8_t>(controls[i]));
    EXPECT_EQ(cell(1 + i, 1), static_cast<uint8_t>(controls[i]));
  }
  for (int line = 1; line <= 25; ++line) EXPECT_EQ(cell(61, line), 179) << line;
  EXPECT_EQ(panel(1), "Zeile/Kol.:  1/ 1") << "nothing scrolled";
  // Typed over and shown again at the cursor: still no bell.
  showMessage(t.program, state, std::string("Zeichen \x07\x0A\x08 ersetzen"));
  EXPECT_EQ(t.console.bells(), 0);
  EXPECT_EQ(cell(58, 13), 186);
}

TEST_F(EditorScreenTest, CluesOfTheWordsAtTheCursorAreWrapped) {
  for (int i = 0; i < 4; ++i) state.puzzle.grid.set(1, 1 + i, "HAUS"[i]);
  for (int i = 1; i < 3; ++i) state.puzzle.grid.set(1 + i, 1, "HAUS"[i]);
  state.puzzle.acrossDefinitions.append("HAUS", "Stadt am Rhein (Schweiz)");
  state.puzzle.downDefinitions.append("HAU", std::string(50, 'y'));
  showCursorDefinitions(t.program, state);
  EXPECT_EQ(panel(20), "w Stadt am Rhein");
  EXPECT_EQ(panel(21), "  (Schweiz)");
  EXPECT_EQ(panel(22), "");
  EXPECT_EQ(panel(23), "s " + std::string(16, 'y'));
  EXPECT_EQ(panel(24), "  " + std::string(16, 'y'));
  EXPECT_EQ(panel(25), "  " + std::string(15, 'y')) << "column 80 of line 25 stays free";
  EXPECT_EQ(cell(80, 25), ' ');
  EXPECT_EQ(panel(1), "") << "nothing scrolled";

  state.cursorCol = 2;
  showCursorDefinitions(t.program, state);
  for (int line = 20; line <= 25; ++line) EXPECT_EQ(panel(line), "") << line;
}

TEST_F(EditorScreenTest, CellsOfHiddenColumnsAreNotDrawnInDoubleWidth) {
  state.doubleWidth = true;
  state.columnLimit = 30;
  putScreenCell(t.program, state, 45, 3, 'Q');
  putScreenCell(t.program, state, 5, 30, 'Q');
  EXPECT_EQ(t.console.text().find('Q'), std::string::npos);
  putScreenCell(t.program, state, 30, 3, 'Q');
  EXPECT_EQ(cell(59, 3), 'Q');
}

}  // namespace
}  // namespace quiblox::editor

namespace quiblox::editor {
namespace {

TEST(AlignDefinitions, RemovedCluesAreReportedInTheBoxThatStays) {
  testing::EditorRun run;
  run.state.puzzle.grid.set(1, 1, 'O');
  run.state.puzzle.grid.set(1, 2, 'X');
  run.state.puzzle.acrossDefinitions.append("GONE", "weg");
  run.state.puzzle.acrossDefinitions.append("OX", "Rind");
  alignDefinitions(run.t.program, run.state);
  ASSERT_EQ(run.state.puzzle.acrossDefinitions.size(), 1u);
  EXPECT_EQ(run.state.puzzle.acrossDefinitions.head()->word, "OX");
  EXPECT_TRUE(run.state.messageBoxShown);
  EXPECT_NE(run.row(13).find("Definitionen ohne Wort wurden entfernt."), std::string::npos);
  EXPECT_EQ(run.t.console.bells(), 1);
  EXPECT_FALSE(run.state.modified);

  testing::EditorRun quiet;
  quiet.state.puzzle.acrossDefinitions.append("OX", "Rind");
  quiet.state.puzzle.grid.set(1, 1, 'O');
  quiet.state.puzzle.grid.set(1, 2, 'X');
  alignDefinitions(quiet.t.program, quiet.state);
  EXPECT_FALSE(quiet.state.messageBoxShown);
  EXPECT_EQ(quiet.t.console.bells(), 0);
}

}  // namespace
}  // namespace quiblox::editor

namespace quiblox::editor {
namespace {

TEST(EditorScreenObserver, ChangedCellsAndGridAreDrawn) {
  testing::EditorRun run;
  EditorScreen screen(run.t.program, run.state);
  run.state.puzzle.grid.set(3, 7, 'K');
  run.state.puzzle.grid.set(40, 7, 'L');
  screen.cellChanged(3, 7);
  screen.cellChanged(40, 7);  // not in the view
  EXPECT_EQ(run.cell(7, 3), 'K');
  for (int line = 1; line <= 25; ++line) EXPECT_NE(run.cell(7, line), 'L') << line;
  run.state.viewTop = 25;
  run.state.messageBoxShown = true;
  screen.gridChanged();
  EXPECT_EQ(run.cell(7, 15), 'L');
  EXPECT_EQ(run.cell(7, 3), ' ');
  EXPECT_FALSE(run.state.messageBoxShown);
}

}  // namespace
}  // namespace quiblox::editor
