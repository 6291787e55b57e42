// ^F on screen: the layout question, the target, the file's bytes, and
// what a failed file or printer job says and leaves behind.
#include "ui/puzzlefiles/finished_puzzle_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "printer/settings.h"
#include "ui/puzzlefiles/puzzle_files_support.h"

namespace quiblox::puzzlefiles {
namespace {

namespace fs = std::filesystem;
using testing::directoryEntries;
using testing::PuzzleFilesRun;
using testing::ScopedCwd;
using testing::ScopedFileSizeLimit;
using testing::ScopedPrinter;

const std::string kWriteError = "Schreibfehler!";
const std::string kLayoutQuestion = "Ausgabe: I=Koordinaten, S=Schwedenrätsel, Z=Zahlen ?";

class FinishedPuzzleCommandTest : public ::testing::Test, protected PuzzleFilesRun {
 protected:
  FinishedPuzzleCommandTest() { printer::setDefaultSettings(program.settings); }

  // The across list out of grid order: the run puts it in order first.
  void makePuzzle() {
    setGrid({"#HAUS", "#", "#OTTO"});
    define(Direction::Across, "OTTO", "Name");
    define(Direction::Across, "HAUS", "Geb\x84ude");
    define(Direction::Down, "H", "Buchstabe");
  }
  const printer::PrinterProfile& profile() const { return program.settings.profile; }

  ScopedCwd cwd{dir.path()};
};

TEST_F(FinishedPuzzleCommandTest, WritesTheFileInTheChosenLayout) {
  makePuzzle();
  struct Case {
    char mode;
    const printer::ByteString& pitch;
    std::string_view inside;
  };
  const Case cases[] = {
      {'Z', profile().pitch12, "1 Geb\x84ude; 2 Name."},
      {'I', profile().pitch12, " 1 Geb\x84ude - (1)"},
      {'S', profile().pitch10, "Name"},
  };
  for (const Case& c : cases) {
    control('F');
    type(std::string(1, c.mode) + "raetsel\r");
    if (exists("RAETSEL.KXF")) type("j");
    runKeys();
    const std::string bytes = read("RAETSEL.KXF");
    EXPECT_TRUE(bytes.starts_with(profile().initCode + c.pitch + "RAETSEL.KXF\r\n\r\n")) << c.mode;
    EXPECT_TRUE(bytes.ends_with(profile().endCode + profile().formFeed)) << c.mode;
    EXPECT_NE(bytes.find(c.inside), std::string::npos) << c.mode;
    EXPECT_FALSE(state.messageBoxShown) << c.mode;
  }
  EXPECT_TRUE(console.saw(kLayoutQuestion));
  EXPECT_TRUE(console.saw("Dateiname:"));
  // In layout S the down H has no free blocked cell: HAUS took the one
  // on its left.
  EXPECT_TRUE(console.saw("Definitionen ohne Platz im Gitter: 1"));
  EXPECT_EQ(console.bells(), 1);
  EXPECT_EQ(directoryEntries(dir.path()), (std::vector<std::string>{"QUIBLOX.HLP", "RAETSEL.KXF"}));
  // The lists were put into grid order on the way.
  EXPECT_EQ(state.puzzle.acrossDefinitions.head()->word, "HAUS");
}

TEST_F(FinishedPuzzleCommandTest, AnyOtherLetterEndsTheCommandAndOtherKeysAreIgnored) {
  makePuzzle();
  control('F');
  type("1\x1bQ");
  runKeys();
  EXPECT_FALSE(state.messageBoxShown);
  EXPECT_FALSE(console.saw("Dateiname:"));
  EXPECT_EQ(directoryEntries(dir.path()), std::vector<std::string>{"QUIBLOX.HLP"});
  control('F');
  type("Z\r");  // an empty name cancels
  runKeys();
  EXPECT_FALSE(state.messageBoxShown);
  EXPECT_EQ(directoryEntries(dir.path()), std::vector<std::string>{"QUIBLOX.HLP"});
}

TEST_F(FinishedPuzzleCommandTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  dir.write("ALT.KXF", "alter Inhalt");
  makePuzzle();
  {
    ScopedFileSizeLimit limit(40);
    control('F');
    type("Zalt\rj");
    runKeys();
  }
  EXPECT_TRUE(console.saw(kWriteError));
  EXPECT_GE(console.bells(), 1);
  EXPECT_EQ(read("ALT.KXF"), "alter Inhalt");
  EXPECT_EQ(directoryEntries(dir.path()), (std::vector<std::string>{"ALT.KXF", "QUIBLOX.HLP"}));
  EXPECT_FALSE(state.messageBoxShown);
}

TEST_F(FinishedPuzzleCommandTest, PrinterGetsTheSameBytesWithTheEditorsNameAsTitle) {
  makePuzzle();
  state.fileName = "RAETSEL.KXL";
  control('F');
  type("Zraetsel\r");
  runKeys();
  const fs::path paper = dir.write("paper", "");
  {
    ScopedPrinter printer(paper.string());
    control('F');
    type("Zprn\r ");
    runKeys();
  }
  EXPECT_TRUE(console.saw("Drucker bereit machen, dann Taste drücken."));
  EXPECT_FALSE(console.saw(kWriteError));
  std::string file = read("RAETSEL.KXF");
  file.replace(file.find("RAETSEL.KXF"), 11, "RAETSEL.KXL");
  EXPECT_EQ(read("paper"), file);
  EXPECT_FALSE(exists("PRN.KXF"));
}

// The screen is shown while the job runs, not only at the next key wait:
// in the default (direct) mode as with /B.
TEST_F(FinishedPuzzleCommandTest, ThePleaseWaitMessageStandsWhileThePrinterWorks) {
  makePuzzle();
  console.setDirectOutput(true);
  const fs::path paper = dir.write("paper", "");
  {
    ScopedPrinter printer(paper.string());
    control('F');
    type("Zprn\r ");
    runKeys();
  }
  const std::vector<std::string>& shown = console.shownAtOnce();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Bitte etwas Geduld ..."), shown.end());
  EXPECT_FALSE(read("paper").empty());
}

TEST_F(FinishedPuzzleCommandTest, AFailingPrinterCommandGivesWriteErrorAndTheEditorGoesOn) {
  makePuzzle();
  {
    ScopedPrinter printer("|cat > /dev/null; exit 1");
    control('F');
    type("Sprn\r ");
    runKeys();
  }
  EXPECT_TRUE(console.saw(kWriteError));
  EXPECT_FALSE(state.messageBoxShown);
  // The editor takes the next command.
  control('F');
  type("Zweiter\r");
  runKeys();
  EXPECT_TRUE(exists("WEITER.KXF"));
}

TEST_F(FinishedPuzzleCommandTest, CluesWithoutAPlaceInTheGridAreCounted) {
  setGrid({"AB", "CD"});
  define(Direction::Across, "AB", "oben");
  define(Direction::Across, "CD", "unten");
  control('F');
  type("Sohne\r");
  runKeys();
  EXPECT_TRUE(console.saw("Definitionen ohne Platz im Gitter: 2"));
  EXPECT_TRUE(exists("OHNE.KXF"));
  EXPECT_FALSE(console.saw(kWriteError));
}

TEST_F(FinishedPuzzleCommandTest, ALongClueLineIsShownAndTheRunGoesOn) {
  setGrid({"#AB"});
  define(Direction::Across, "AB", "Donaudampfschiff");
  control('F');
  type("Slang\r");
  runKeys();
  EXPECT_TRUE(console.saw("\"Donaudampfschiff\" zu lang!"));
  EXPECT_NE(read("LANG.KXF").find("Donaudam"), std::string::npos);
  EXPECT_FALSE(state.messageBoxShown);
}

}  // namespace
}  // namespace quiblox::puzzlefiles
