// ^L on screen: loading back what ^S wrote, the missing definitions file,
// names that are not found or cancelled, keyed puzzles going into solve
// mode, and loads that fail (read errors, too many definitions).
#include "ui/puzzlefiles/load_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ui/editor/editor_screen.h"
#include "ui/puzzlefiles/puzzle_files_support.h"

namespace quiblox::puzzlefiles {
namespace {

namespace fs = std::filesystem;
using testing::PuzzleFilesRun;
using testing::ScopedCwd;

const std::string kKeyedMessage = "Lösung ist verschlüsselt! Sie müssen das Rätsel lösen!";
const std::string kSolveQuestion = "Rätsel am Bildschirm lösen (J/N) ?";

class LoadCommandTest : public ::testing::Test, protected PuzzleFilesRun {
 protected:
  void makePuzzle() {
    setGrid({"HAUS", "", "O  OTTO"});
    define(Direction::Across, "HAUS", "Geb\x84ude");
    define(Direction::Across, "OTTO", "Name");
    define(Direction::Down, "U", "Vokal");
  }
  // A file the system fails to read (it opens, but reading gives an error).

  ScopedCwd cwd{dir.path()};
};

TEST_F(LoadCommandTest, LoadsWhatWasSavedAndASecondSaveGivesTheSameBytes) {
  makePuzzle();
  const editor::Grid grid = state.puzzle.grid;
  control('S');
  type("raetsel\rn");
  control('R');
  control('L');
  type("raetsel\rn");  // not solved on screen
  runKeys();
  const std::string gridFile = read("RAETSEL.KXL");
  const std::string definitionsFile = read("RAETSEL.KXD");
  EXPECT_TRUE(console.saw(kSolveQuestion));
  EXPECT_EQ(state.puzzle.grid, grid);
  EXPECT_EQ(state.fileName, "RAETSEL.KXD");
  EXPECT_EQ(panel(6), "RAETSEL");
  EXPECT_FALSE(state.modified);
  EXPECT_FALSE(state.puzzle.solving);
  ASSERT_EQ(state.puzzle.acrossDefinitions.size(), 2u);
  EXPECT_EQ(state.puzzle.acrossDefinitions.head()->text, "Geb\x84ude");
  EXPECT_EQ(state.usedHeight, 3);
  EXPECT_EQ(state.usedWidth, 7);
  EXPECT_TRUE(state.doubleWidth) << "seven columns are shown double width";

  state.modified = true;
  control('S');
  type("jn");
  runKeys();
  EXPECT_EQ(read("RAETSEL.KXL"), gridFile);
  EXPECT_EQ(read("RAETSEL.KXD"), definitionsFile);
  EXPECT_EQ(console.bells(), 0);
}

TEST_F(LoadCommandTest, WithoutDefinitionsFileTheGridLoadsAndItsExtentIsShown) {
  dir.write("NUR.KXL", "HAUS\r\n\r\nO  OTTO\r\n");
  control('L');
  type("nur\r");
  runKeys();
  EXPECT_TRUE(console.saw("NUR.KXD fehlt."));
  EXPECT_EQ(state.puzzle.grid.at(3, 7), 'O');
  EXPECT_EQ(state.usedHeight, 3);
  EXPECT_EQ(state.usedWidth, 7);
  EXPECT_EQ(panel(2), "Feld (HxB):  3/ 7");
  EXPECT_FALSE(state.puzzle.solving);
  EXPECT_FALSE(console.saw(kSolveQuestion));
}

TEST_F(LoadCommandTest, NameNotFoundListsThePuzzlesAndAsksAgain) {
  dir.write("EINS.KXL", "A\r\n");
  dir.write("ZWEI.KXL", "B\r\n");
  control('L');
  type("drei\r");
  EXPECT_FALSE(run());
  // A beep, then the list fills the page left of the panel and waits.
  EXPECT_EQ(console.bells(), 2);
  EXPECT_NE(console.find("EINS.KXL").second, 0) << console.text();
  EXPECT_NE(console.find("ZWEI.KXL").second, 0);
  EXPECT_NE(console.find("Taste drücken...").second, 0);

  PuzzleFilesRun again;
  ScopedCwd inAgain(again.dir.path());
  again.dir.write("EINS.KXL", "A\r\n");
  again.control('L');
  again.type("drei\r eins\r");
  again.runKeys();
  EXPECT_TRUE(again.console.saw("Dateiname: drei"));
  EXPECT_TRUE(again.console.saw("EINS.KXD fehlt."));
  EXPECT_EQ(again.state.puzzle.grid.at(1, 1), 'A');
}

TEST_F(LoadCommandTest, CancelledLoadKeepsPuzzleNameAndWidth) {
  state.fileName = "ALT.KXD";
  setGrid({"ALT"});
  state.modified = false;
  editor::showFileName(program, state);
  control('L');
  type("\r");
  control('L');
  type("fehlt\r\r");  // not found, then cancelled
  runKeys();
  EXPECT_EQ(state.fileName, "ALT.KXD");
  EXPECT_EQ(panel(6), "ALT");
  EXPECT_EQ(state.puzzle.grid.at(1, 1), 'A');
  EXPECT_FALSE(state.doubleWidth) << "nothing was loaded that could be narrow";
}

TEST_F(LoadCommandTest, UnsavedPuzzleIsOnlyReplacedAfterYes) {
  dir.write("NEU.KXL", "NEU\r\n");
  dir.write("NEU.KXD", "Waagrecht\r\nSenkrecht\r\n");
  setGrid({"ALT"});
  control('L');
  type("\r");  // Enter is no
  runKeys();
  EXPECT_TRUE(console.saw("Rätsel nicht gespeichert! Trotzdem weiter (J/N) ?"));
  EXPECT_EQ(state.puzzle.grid.at(1, 1), 'A');
  control('L');
  type("jneu\r");
  runKeys();
  EXPECT_EQ(state.puzzle.grid.at(1, 1), 'N');
  EXPECT_FALSE(state.modified);
}

TEST_F(LoadCommandTest, KeyedPuzzleGoesStraightIntoSolveModeWithItsLettersHidden) {
  makePuzzle();
  state.puzzle.grid.set(2, 2, '#');
  const editor::Grid solution = state.puzzle.grid;
  control('S');
  type("geheim\rjSchluessel\r");
  control('R');
  control('L');
  type("geheim\r");
  runKeys();
  EXPECT_TRUE(console.saw(kKeyedMessage));
  // It stays until a key or about four seconds: 18 ticks a second.
  EXPECT_GE(console.waitsOn(kKeyedMessage), 4 * 18);
  EXPECT_FALSE(console.saw(kSolveQuestion));
  EXPECT_TRUE(state.puzzle.solving);
  EXPECT_EQ(state.puzzle.solutionKey, "Schluessel");
  EXPECT_EQ(state.puzzle.solutionGrid, solution);
  EXPECT_EQ(state.puzzle.grid.at(1, 1), ' ');
  EXPECT_EQ(state.puzzle.grid.at(2, 2), '#');
  EXPECT_EQ(state.puzzle.acrossDefinitions.head()->word, "HAUS");
  EXPECT_TRUE(state.doubleWidth);
}

TEST_F(LoadCommandTest, DoubleWidthIsMeasuredOnTheSolutionWhileSolving) {
  const std::string wide(40, 'W');
  dir.write("BREIT.KXL", wide + "\r\n");
  dir.write("BREIT.KXD", "Waagrecht\r\n" + wide.substr(0, 30) + "=Breit\r\nSenkrecht\r\n");
  control('L');
  type("breit\rj");  // solved on screen: the grid shows no letter
  runKeys();
  EXPECT_TRUE(state.puzzle.solving);
  EXPECT_FALSE(state.doubleWidth) << "forty columns of solution must stay visible";
}

TEST_F(LoadCommandTest, ReadErrorEndsTheLoadWithAMessageAndKeepsThePuzzle) {
  for (const char* broken : {"KAPUTT.KXL", "HALB.KXD"}) {
    SCOPED_TRACE(broken);
    PuzzleFilesRun fresh;
    ScopedCwd inFresh(fresh.dir.path());
    fresh.dir.write("HALB.KXL", "HALB\r\n");
    fs::create_symlink("/proc/self/mem", fresh.dir.path() / broken);
    fresh.state.fileName = "ALT.KXD";
    fresh.state.puzzle.grid.set(1, 1, 'A');
    fresh.control('L');
    fresh.type(std::string(broken) == "KAPUTT.KXL" ? "kaputt\r" : "halb\r");
    fresh.runKeys();
    EXPECT_TRUE(fresh.console.saw("Lesefehler!"));
    EXPECT_EQ(fresh.state.puzzle.grid.at(1, 1), 'A');
    EXPECT_EQ(fresh.state.fileName, "ALT.KXD");
  }
}

TEST(LoadCommandMemory, DefinitionsBeyondTheHeapEndInZuwenigSpeicher) {
  PuzzleFilesRun run(200'000);
  ScopedCwd cwd(run.dir.path());
  run.dir.write("VIEL.KXL", "A\r\n");
  std::string many = "Waagrecht\r\n";
  for (int i = 0; i < 1'000'000; ++i) many += "A=Buchstabe\r\n";
  run.dir.write("VIEL.KXD", many);
  const size_t usedBefore = run.heap.used();
  run.control('L');
  run.type("viel\r");
  run.runKeys();
  EXPECT_TRUE(run.console.saw("Zuwenig Speicher!"));
  EXPECT_TRUE(run.state.puzzle.acrossDefinitions.empty());
  EXPECT_TRUE(run.state.fileName.empty()) << "no name a save could overwrite";
  EXPECT_FALSE(run.state.puzzle.solving);
  EXPECT_EQ(run.heap.used(), usedBefore);
}

TEST_F(LoadCommandTest, MalformedLinesBeepAndOrphansAreReported) {
  dir.write("ALT.KXL", "HAUS\r\n");
  dir.write("ALT.KXD", "Waagrecht\r\nHAUS=Geb\x84ude\r\nunsinn\r\nWEG=Fort\r\nSenkrecht\r\n");
  control('L');
  type("alt\rn");
  runKeys();
  EXPECT_GE(console.bells(), 2) << "the malformed line and the warning";
  EXPECT_TRUE(console.saw("Definitionen ohne Wort wurden entfernt."));
  EXPECT_EQ(state.puzzle.acrossDefinitions.size(), 1u);
}

}  // namespace
}  // namespace quiblox::puzzlefiles
