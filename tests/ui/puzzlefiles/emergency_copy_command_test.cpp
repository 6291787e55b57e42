// The emergency copy of an unsaved puzzle when the program is told to end.
#include "ui/puzzlefiles/emergency_copy_command.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "dictionary/dictionary.h"
#include "app/editor_loop.h"
#include "platform/terminal_console.h"
#include "ui/puzzlefiles/puzzle_files_support.h"
#include "puzzlefiles/puzzle_format.h"

namespace quiblox::puzzlefiles {
namespace {

namespace fs = std::filesystem;
using testing::PuzzleFilesRun;
using testing::ScopedCwd;

class EmergencyCopyTest : public ::testing::Test, protected PuzzleFilesRun {
 protected:
  void makePuzzle() {
    setGrid({"HAUS", "", "O  OTTO"});
    define(true, "HAUS", "Geb\x84ude");
    define(false, "U", "Vokal");
  }
  ScopedCwd cwd{dir.path()};
};

TEST_F(EmergencyCopyTest, TakesTheFirstNumberWhoseNamesAreBothFreeAndReplacesNothing) {
  makePuzzle();
  dir.write("NOTKOP01.KXL", "des Benutzers");
  dir.write("NOTKOP02.KXD", "des Benutzers");
  const auto copy = writeEmergencyCopy(state);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->gridName, "NOTKOP03.KXL");
  EXPECT_EQ(copy->definitionsName, "NOTKOP03.KXD");
  EXPECT_EQ(read("NOTKOP03.KXL"), "HAUS\r\n\r\nO  OTTO\r\n");
  EXPECT_EQ(read("NOTKOP03.KXD"), "Waagrecht\r\nHAUS=Geb\x84ude\r\nSenkrecht\r\nU=Vokal\r\n");
  EXPECT_EQ(read("NOTKOP01.KXL"), "des Benutzers");
  EXPECT_EQ(read("NOTKOP02.KXD"), "des Benutzers");
  EXPECT_FALSE(exists("NOTKOP01.KXD"));
  EXPECT_FALSE(exists("NOTKOP02.KXL"));
}

TEST_F(EmergencyCopyTest, GoesBesideThePuzzlesOwnFileUnkeyed) {
  fs::create_directory(dir.path() / "RAETSEL");
  makePuzzle();
  state.fileName = "RAETSEL/WOCHE.KXD";
  const auto copy = writeEmergencyCopy(state);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->gridName, "RAETSEL/NOTKOP01.KXL");
  EXPECT_EQ(read("RAETSEL/NOTKOP01.KXL"), "HAUS\r\n\r\nO  OTTO\r\n");
}

TEST_F(EmergencyCopyTest, WhileSolvingOnlyThePlayersGrid) {
  makePuzzle();
  state.solutionGrid = state.grid;
  state.grid.clear();
  state.grid.set(1, 1, 'H');
  state.solving = true;
  const auto copy = writeEmergencyCopy(state);
  ASSERT_TRUE(copy);
  EXPECT_EQ(read("NOTKOP01.KXL"), "H\r\n");
  EXPECT_TRUE(copy->definitionsName.empty());
  EXPECT_FALSE(exists("NOTKOP01.KXD"));
}

TEST_F(EmergencyCopyTest, NoteTellsWhereOrThatItFailed) {
  makePuzzle();
  state.modified = false;
  saveEmergencyCopy(program, state);
  EXPECT_TRUE(program.shell.exitNote.empty()) << "nothing unsaved, nothing written";
  EXPECT_FALSE(exists("NOTKOP01.KXL"));

  state.modified = true;
  saveEmergencyCopy(program, state);
  EXPECT_EQ(program.shell.exitNote,
            "Das ungespeicherte R\x84tsel steht in NOTKOP01.KXL und NOTKOP01.KXD.");

  state.fileName = "FEHLT/X.KXL";  // a directory that is not there
  saveEmergencyCopy(program, state);
  EXPECT_EQ(program.shell.exitNote,
            "Das ungespeicherte R\x84tsel konnte nicht gesichert werden!");
}

// A console whose keys end with the request to end, as SIGTERM makes it.
class EndingConsole final : public platform::MemoryConsole {
 public:
  platform::Key readKey() override {
    if (pendingKeys() == 0) throw platform::TerminalSignal{SIGTERM};
    return MemoryConsole::readKey();
  }
};

TEST(EmergencyCopyOnTheWayOut, EditorEndedBySignalLeavesTheCopyAndANote) {
  testing::TempDir dir;
  ScopedCwd cwd(dir.path());
  EndingConsole console;
  platform::FakeClock clock;
  platform::HeapBudget heap;
  Program program(console, clock, heap, dictionary::BlockDirectory{});
  console.type("HAUS");
  EXPECT_THROW(editor::runEditor(program), platform::TerminalSignal);
  EXPECT_EQ(dir.read("NOTKOP01.KXL"), "HAUS\r\n");
  EXPECT_EQ(dir.read("NOTKOP01.KXD"), "Waagrecht\r\nSenkrecht\r\n");
  EXPECT_NE(program.shell.exitNote.find("NOTKOP01.KXL"), std::string::npos);
}

TEST(EmergencyCopyOnTheWayOut, NothingUnsavedNothingWritten) {
  testing::TempDir dir;
  ScopedCwd cwd(dir.path());
  EndingConsole console;
  platform::FakeClock clock;
  platform::HeapBudget heap;
  Program program(console, clock, heap, dictionary::BlockDirectory{});
  EXPECT_THROW(editor::runEditor(program), platform::TerminalSignal);
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_TRUE(program.shell.exitNote.empty());
}

}  // namespace
}  // namespace quiblox::puzzlefiles
