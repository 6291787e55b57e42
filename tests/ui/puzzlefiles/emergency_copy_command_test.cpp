// The emergency copy of an unsaved puzzle when the program is told to end.
#include "ui/puzzlefiles/emergency_copy_command.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/editor_loop.h"
#include "dictionary/dictionary.h"
#include "platform/dos_files.h"
#include "platform/terminal_console.h"
#include "puzzlefiles/puzzle_format.h"
#include "support/read_only_directory.h"
#include "ui/puzzlefiles/puzzle_files_support.h"

namespace quiblox::puzzlefiles {
namespace {

namespace fs = std::filesystem;
using testing::PuzzleFilesRun;
using testing::ScopedCwd;

class EmergencyCopyTest : public ::testing::Test, protected PuzzleFilesRun {
 protected:
  void makePuzzle() {
    setGrid({"HAUS", "", "O  OTTO"});
    define(Direction::Across, "HAUS", "Geb\x84ude");
    define(Direction::Down, "U", "Vokal");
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
  state.puzzle.solutionGrid = state.puzzle.grid;
  state.puzzle.grid.clear();
  state.puzzle.grid.set(1, 1, 'H');
  state.puzzle.solving = true;
  const auto copy = writeEmergencyCopy(state);
  ASSERT_TRUE(copy);
  EXPECT_EQ(read("NOTKOP01.KXL"), "H\r\n");
  EXPECT_TRUE(copy->definitionsName.empty());
  EXPECT_FALSE(exists("NOTKOP01.KXD"));
}

TEST_F(EmergencyCopyTest, NoteTellsWhereOrThatItFailed) {
  ShortText note;
  makePuzzle();
  state.modified = false;
  note = saveEmergencyCopy(state);
  EXPECT_TRUE(note.empty()) << "nothing unsaved, nothing written";
  EXPECT_FALSE(exists("NOTKOP01.KXL"));

  state.modified = true;
  note = saveEmergencyCopy(state);
  EXPECT_EQ(note, "Das ungespeicherte R\x84tsel steht in NOTKOP01.KXL und NOTKOP01.KXD.");

  // A folder that is not there: the current one, named in full.
  state.fileName = "FEHLT/X.KXL";
  note = saveEmergencyCopy(state);
  const std::string here = platform::dosNameOfHostPath(fs::current_path()) + "/";
  EXPECT_EQ(note, "Das ungespeicherte R\x84tsel steht in " + here + "NOTKOP02.KXL und " + here +
                      "NOTKOP02.KXD.");
}

// HOME for one test: the given folder, or none.
class ScopedHome {
 public:
  explicit ScopedHome(const std::optional<fs::path>& home) {
    if (const char* old = std::getenv("HOME")) old_ = old;
    if (home)
      ::setenv("HOME", home->c_str(), 1);
    else
      ::unsetenv("HOME");
  }
  ~ScopedHome() {
    if (old_)
      ::setenv("HOME", old_->c_str(), 1);
    else
      ::unsetenv("HOME");
  }

 private:
  std::optional<std::string> old_;
};

TEST_F(EmergencyCopyTest, AReadOnlyFolderSendsTheCopyToTheCurrentThenTheHomeFolder) {
  ShortText note;
  const fs::path puzzles = dir.path() / "RAETSEL";
  const fs::path home = dir.path() / "HEIM";
  fs::create_directory(puzzles);
  fs::create_directory(home);
  makePuzzle();
  const std::string here = platform::dosNameOfHostPath(fs::current_path()) + "/";
  const std::string homeName = platform::dosNameOfHostPath(home) + "/";
  {
    // The puzzle's folder is read-only: the current folder.
    ScopedHome withHome(home);
    state.fileName = "RAETSEL/WOCHE.KXL";
    {
      testing::ReadOnlyDirectory readOnly(puzzles, {dir.path(), home});
      note = saveEmergencyCopy(state);
    }
    EXPECT_EQ(note, "Das ungespeicherte R\x84tsel steht in " + here + "NOTKOP01.KXL und " + here +
                        "NOTKOP01.KXD.");
    EXPECT_EQ(read("NOTKOP01.KXL"), "HAUS\r\n\r\nO  OTTO\r\n");
    EXPECT_TRUE(fs::is_empty(puzzles));

    // Working in that folder, a puzzle without a folder: the home folder.
    ScopedCwd inside(puzzles);
    state.fileName = "WOCHE.KXL";
    {
      testing::ReadOnlyDirectory readOnly(puzzles, {home});
      note = saveEmergencyCopy(state);
    }
    EXPECT_EQ(note, "Das ungespeicherte R\x84tsel steht in " + homeName + "NOTKOP01.KXL und " +
                        homeName + "NOTKOP01.KXD.");
    EXPECT_EQ(dir.read("HEIM/NOTKOP01.KXD"),
              "Waagrecht\r\nHAUS=Geb\x84ude\r\nSenkrecht\r\nU=Vokal\r\n");
    EXPECT_TRUE(fs::is_empty(puzzles));
  }
  {
    // No home and nothing writable: said so, nothing left behind.
    ScopedHome noHome(std::nullopt);
    ScopedCwd inside(puzzles);
    {
      testing::ReadOnlyDirectory readOnly(puzzles);
      note = saveEmergencyCopy(state);
    }
    EXPECT_EQ(note, "Das ungespeicherte R\x84tsel konnte nicht gesichert werden!");
    EXPECT_TRUE(fs::is_empty(puzzles));
  }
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
