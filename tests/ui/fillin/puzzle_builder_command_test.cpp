#include "ui/fillin/puzzle_builder_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fillin/fill_in_check.h"
#include "fillin/fill_in_fixture.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/editor_screen_support.h"
#include "ui/fillin/builder_screen.h"
#include "ui/fillin/fill_in_screen_support.h"
#include "ui/help.h"

namespace quiblox::fillin {
namespace {

using quiblox::testing::EditorRun;

const std::string kBuilderHelpFile =
    "\xFE" "DHilfe zum Editor\r\n"
    "\xFE" "MKein besseres R\x84tsel gefunden.\r\n"
    "\xFE" "RKeine Wortliste vorhanden!\r\n"
    "\xFE" "SH\x94he zu klein!\r\n"
    "\xFE" "TBreite zu klein!\r\n"
    "\xFE" "Z\r\n";

struct BuilderRun : EditorRun {
  BuilderRun() {
    dir.write("QUIBLOX.HLP", kBuilderHelpFile);
    loadHelpFile(t.program, dir.prefix() + "QUIBLOX.HLP");
  }
  // The command as the editor runs it, with the grid in fill-in view around
  // it, and with no stop asked for: keys typed ahead for the questions after
  // the build would otherwise be taken as answers to the build's look at the
  // keyboard. False when it waits for a key that was not typed.
  bool build(char key) {
    const BuildVariant variant = key == 'Q' ? BuildVariant::Dense : BuildVariant::Open;
    NeverAbort never;
    state.fillInView = true;
    state.fillInArea = areaOf(list());
    editor::drawGrid(t.program, state);
    try {
      buildPuzzleCommand(t.program, t.program.fillIn, state, variant, never);
    } catch (const platform::KeysExhausted&) {
      return false;
    }
    state.fillInView = false;
    editor::drawGrid(t.program, state);
    return true;
  }
  FillInList& list() { return t.program.fillIn; }
  bool onScreen(std::string_view text) const { return t.console.find(text).first != 0; }

  struct Picture {
    std::string text;
    std::vector<uint8_t> colors;
    friend bool operator==(const Picture&, const Picture&) = default;
  };
  Picture picture() const {
    Picture p{t.console.text(), {}};
    for (int line = 1; line <= 25; ++line)
      for (int column = 1; column <= 80; ++column)
        p.colors.push_back(t.console.colorAt(column, line));
    return p;
  }
};

TEST(BuildPuzzleCommand, WithoutAWordListTellsWhyAndChangesNothing) {
  for (char key : {'Q', 'X'}) {
    BuilderRun run;
    run.type("AB");
    run.runKeys();
    const editor::Grid before = run.state.puzzle.grid;
    run.control(key);
    run.runKeys();  // through the editor's key table
    EXPECT_TRUE(run.onScreen("Keine Wortliste vorhanden!")) << key;
    EXPECT_EQ(run.state.puzzle.grid, before) << key;
  }
}

TEST(BuildPuzzleCommand, ShowsTheBetterScoreOfTheFirstAttemptOnAnEmptyGrid) {
  BuilderRun run;
  testing::fillMadeUpList(run.list(), 200, 4, 7, 10, 10);
  run.type("N");                 // the presets as they are
  EXPECT_FALSE(run.build('X'));  // waits at the score
  const int32_t score = fillInScore(run.state.puzzle.grid, run.list());
  ASSERT_GT(score, 0);
  EXPECT_TRUE(run.onScreen("Bessere Gesamtpunktzahl: " + std::to_string(score)))
      << run.t.console.text();
  EXPECT_EQ(run.row(25).substr(0, 11 + std::to_string(score).size()),
            "1.Versuch: " + std::to_string(score));
}

TEST(BuildPuzzleCommand, AnsweringNoRestoresTheScreenExactly) {
  for (char key : {'Q', 'X'}) {
    BuilderRun run;
    testing::fillMadeUpList(run.list(), 200, 4, 7, 10, 10);
    run.type("XY");
    run.extended(platform::scan::Down, 12);
    run.type("OUTSIDE");
    run.runKeys();
    const editor::Grid grid = run.state.puzzle.grid;
    const auto screen = run.picture();
    run.type("N N");  // presets, the score, no take-over
    EXPECT_TRUE(run.build(key));
    EXPECT_EQ(run.state.puzzle.grid, grid) << key;
    EXPECT_TRUE(run.picture() == screen) << key << "\n" << run.t.console.text();
  }
}

TEST(BuildPuzzleCommand, AnsweringYesTakesAPuzzleThatPassesTheCheck) {
  BuilderRun run;
  testing::fillMadeUpList(run.list(), 200, 4, 7, 10, 10);
  run.type("N J");
  EXPECT_TRUE(run.build('X'));
  EXPECT_TRUE(run.state.modified);
  EXPECT_GT(fillInScore(run.state.puzzle.grid, run.list()), 0);
  class Faults final : public CheckReporter {
   public:
    void listNotReady(int16_t) override { text += "not ready;"; }
    bool wordFault(std::string_view m) override {
      text += std::string(m) + ";";
      return true;
    }
    void gridFault(std::string_view m) override { text += std::string(m) + ";"; }
    std::string text;
  } faults;
  EXPECT_TRUE(checkFillInGrid(run.state.puzzle.grid, run.list(), faults)) << faults.text;
  EXPECT_EQ(run.row(25).find("Versuch"), std::string::npos) << "the grid is drawn again";
}

TEST(BuildPuzzleCommand, AsksEveryQuestionAgainUntilTheAnswerIsValid) {
  BuilderRun run;
  testing::fillMadeUpList(run.list(), 200, 4, 7, 10, 12);
  // Change: start cell refused twice, direction refused once, minimum
  // length refused once, first letter by Enter, black cells no.
  run.type("J0,5\r3;4\r3,12\rQW13\r4\r\rN");
  EXPECT_FALSE(run.build('Q'));  // waits at the score
  EXPECT_EQ(run.state.presetStartRow, 3);
  EXPECT_EQ(run.state.presetStartCol, 12);
  EXPECT_EQ(run.state.presetDirection, Direction::Across);
  EXPECT_EQ(run.state.presetMinLength, 4);
  EXPECT_EQ(run.state.presetFirstLetter, 'A');
  EXPECT_FALSE(run.state.presetKeepBlackCells);
  EXPECT_EQ(run.t.console.bells(), 4 + 1);  // the refusals, and the score
}

TEST(BuildPuzzleCommand, AnInvalidPresetAsksFromThatQuestionOn) {
  BuilderRun run;
  testing::fillMadeUpList(run.list(), 200, 4, 7, 6, 6);
  run.state.presetStartRow = 9;  // outside a 6 x 6 area
  run.type("N2,2\rS0\rB");       // presets; then the start cell and every later question
  run.type("N");                 // black cells
  EXPECT_FALSE(run.build('X'));
  EXPECT_EQ(run.state.presetStartRow, 2);
  EXPECT_EQ(run.state.presetDirection, Direction::Down);
  EXPECT_EQ(run.state.presetFirstLetter, 'B');
}

TEST(BuilderScreen, DrawsTheWholeGridOnceAndThenWhatChangedAtEachPicture) {
  BuilderRun run;
  run.runKeys();
  BuilderScreen screen(run.t.program, run.state);
  run.state.puzzle.grid.set(5, 5, 'Q');
  screen.gridChanged();
  EXPECT_EQ(run.cell(5, 5), 'Q') << "the whole grid at once";
  run.state.puzzle.grid.set(2, 3, 'K');
  run.state.puzzle.grid.set(4, 1, 'Z');
  screen.cellChanged(2, 3);
  screen.cellChanged(4, 1);
  EXPECT_EQ(run.cell(3, 2), ' ') << "not drawn before the picture";
  run.state.puzzle.grid.set(4, 1, ' ');  // taken away again before the picture
  screen.show();
  EXPECT_EQ(run.cell(3, 2), 'K');
  EXPECT_EQ(run.cell(1, 4), ' ');
  // A new grid (the next attempt): drawn at the next picture, the letters
  // of the last one taken away.
  editor::Grid next;
  next.set(1, 1, 'A');
  run.state.puzzle.grid = next;
  screen.gridChanged();
  screen.show();
  EXPECT_EQ(run.cell(1, 1), 'A');
  EXPECT_EQ(run.cell(3, 2), ' ');
  EXPECT_EQ(run.cell(5, 5), ' ');
}

// ^Q and ^X as the editor dispatches them, on an empty grid with a list of
// 200 words: the message box at every key the program waits for, and what
// each answer to the take-over question leaves. No gives back the screen
// exactly, colours included; yes keeps the puzzle with the score that was
// offered, and the open puzzle of ^X is one that ^P finds correct (the
// dense one of ^Q may hold runs that only the look-ahead found completable).
TEST(BuildPuzzleCommand, FromTheEditorAnEmptyGridIsBeatenAndTheAnswerDecides) {
  struct Case {
    char key;
    bool takeOver;
  };
  for (const Case c : {Case{'X', false}, Case{'X', true}, Case{'Q', false}, Case{'Q', true}}) {
    const std::string what = std::string("^") + c.key + (c.takeOver ? ", J" : ", N");
    quiblox::testing::FillInRun r;
    testing::fillMadeUpList(r.program.fillIn, 200, 21, 7, 10, 10);
    r.runEditor();
    const editor::Grid before = r.state.puzzle.grid;
    const std::string screenBefore = r.console.text();
    std::vector<uint8_t> colorsBefore;
    for (int line = 1; line <= 25; ++line)
      for (int column = 1; column <= 80; ++column)
        colorsBefore.push_back(r.console.colorAt(column, line));

    r.control(c.key);
    r.console.type(c.takeOver ? "N J" : "N N");  // presets, the score, the answer
    r.runEditor();
    const std::vector<std::string> shown = r.console.shownMessages();
    ASSERT_EQ(shown.size(), 3u) << what;
    EXPECT_EQ(shown[0], "Vorgaben oder Werte von vorhin \xC3\xA4ndern (J/N) ?") << what;
    ASSERT_EQ(shown[1].rfind("Bessere Gesamtpunktzahl: ", 0), 0u) << what << ": " << shown[1];
    const std::string offered = shown[1].substr(25);
    EXPECT_GT(std::stoi(offered), 0) << what;
    EXPECT_EQ(shown[2], "Neues R\xC3\xA4tsel \xC3\xBC" "bernehmen (J/N) ?") << what;
    EXPECT_EQ(r.console.boxText(), "") << what << ": the box is gone";

    if (!c.takeOver) {
      EXPECT_EQ(r.state.puzzle.grid, before) << what;
      EXPECT_FALSE(r.state.modified) << what;
      EXPECT_EQ(r.console.text(), screenBefore) << what;
      for (int line = 1; line <= 25; ++line)
        for (int column = 1; column <= 80; ++column)
          ASSERT_EQ(r.console.colorAt(column, line),
                    colorsBefore[static_cast<size_t>((line - 1) * 80 + column - 1)])
              << what << ": colour at " << column << "," << line;
      continue;
    }
    EXPECT_TRUE(r.state.modified) << what;
    EXPECT_NE(r.state.puzzle.grid, before) << what;
    EXPECT_EQ(std::to_string(fillInScore(r.state.puzzle.grid, r.program.fillIn)), offered) << what;
    if (c.key != 'X') continue;
    r.console.messages.clear();
    r.control('P');
    r.console.type("x");
    r.runEditor();
    EXPECT_EQ(r.console.shownMessages(), std::vector<std::string>{"Gesamtpunktzahl: " + offered})
        << what << "\n"
        << r.console.text();
  }
}

struct ImpossibleCase {
  const char* name;
  std::vector<const char*> words;
  int side;
  int minLength;
  const char* keys;  // after the presets' N
  bool better;       // a puzzle was built after all
};

TEST(BuildPuzzleCommand, StartConditionsThatNoWordFits) {
  const ImpossibleCase cases[] = {
      {"the defaults take over", {"ABER", "BERG", "GRAS"}, 6, 5, " ", true},
      {"no word fits the defaults: the build ends", {"ABENTEUER", "BERGSTEIGER"}, 4, 0, " ", false},
      {"Esc at the message ends the build", {"ABER", "BERG"}, 6, 5, "\x1b", false},
      {"A at the message ends the build", {"ABER", "BERG"}, 6, 5, "a", false},
  };
  for (const ImpossibleCase& c : cases) {
    BuilderRun run;
    for (const char* word : c.words) run.list().add(word);
    run.list().maxHeight = static_cast<int16_t>(c.side);
    run.list().maxWidth = static_cast<int16_t>(c.side);
    run.state.presetMinLength = c.minLength;
    run.type("QQ");
    run.runKeys();
    const editor::Grid before = run.state.puzzle.grid;
    run.type("N");
    EXPECT_FALSE(run.build('X'));
    EXPECT_TRUE(run.onScreen("Unmögliche Startbedingungen! Nehme Vorgaben.")) << c.name;
    BuilderRun again;  // the same once more, with the key for the message
    for (const char* word : c.words) again.list().add(word);
    again.list().maxHeight = static_cast<int16_t>(c.side);
    again.list().maxWidth = static_cast<int16_t>(c.side);
    again.state.presetMinLength = c.minLength;
    again.type("QQ");
    again.runKeys();
    again.type("N");
    again.type(c.keys);
    EXPECT_EQ(again.build('X'), !c.better) << c.name;
    EXPECT_EQ(again.onScreen("Bessere Gesamtpunktzahl: "), c.better) << c.name;
    if (!c.better) {
      EXPECT_EQ(again.state.puzzle.grid, before) << c.name;
      EXPECT_FALSE(again.onScreen("Unmögliche")) << c.name << ": told once, then the grid is back";
      EXPECT_EQ(again.t.console.bells(), 1) << c.name;
    }
  }
}

}  // namespace
}  // namespace quiblox::fillin
