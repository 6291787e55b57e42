// ^S on screen: the name dialogue, the overwrite question, the key, the
// bytes of both files, and what a failed save leaves behind.
#include "ui/puzzlefiles/save_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "puzzlefiles/puzzle_format.h"
#include "puzzlefiles/solution_key.h"
#include "support/read_only_directory.h"
#include "ui/puzzlefiles/puzzle_files_support.h"

namespace quiblox::puzzlefiles {
namespace {

namespace fs = std::filesystem;
using testing::directoryEntries;
using testing::PuzzleFilesRun;
using testing::ScopedCwd;
using testing::ScopedFileSizeLimit;
using testing::ScopedPrinter;

const std::string kOverwrite = " überschreiben (J/N) ?";
const std::string kWriteError = "Schreibfehler!";

// Each test works in its own directory, so names stay short as typed.
class SaveCommandTest : public ::testing::Test, protected PuzzleFilesRun {
 protected:
  // A puzzle whose across list is out of grid order.
  void makePuzzle() {
    setGrid({"HAUS", "", "O  OTTO"});
    define(Direction::Across, "OTTO", "Name");
    define(Direction::Across, "HAUS", "Geb\x84ude");
    define(Direction::Down, "U", "Vokal");
  }
  static constexpr std::string_view kGridFile = "HAUS\r\n\r\nO  OTTO\r\n";
  static constexpr std::string_view kDefinitionsFile =
      "Waagrecht\r\nHAUS=Geb\x84ude\r\nOTTO=Name\r\nSenkrecht\r\nU=Vokal\r\n";

  ScopedCwd cwd{dir.path()};
};

TEST_F(SaveCommandTest, WritesBothFilesByteForByteAndTakesTheName) {
  makePuzzle();
  control('S');
  type("raetsel\rn");
  runKeys();
  EXPECT_TRUE(console.saw("Dateiname:"));
  EXPECT_TRUE(console.saw("Lösung verschlüsseln (J/N) ?"));
  EXPECT_EQ(read("RAETSEL.KXL"), kGridFile);
  EXPECT_EQ(read("RAETSEL.KXD"), kDefinitionsFile);
  EXPECT_EQ(state.fileName, "RAETSEL.KXL");
  EXPECT_EQ(panel(6), "RAETSEL");
  EXPECT_FALSE(state.modified);
  EXPECT_FALSE(state.messageBoxShown);
  EXPECT_EQ(console.bells(), 0);
  EXPECT_EQ(directoryEntries(dir.path()),
            (std::vector<std::string>{"QUIBLOX.HLP", "RAETSEL.KXD", "RAETSEL.KXL"}));
}

TEST_F(SaveCommandTest, EmptyGridGivesEmptyGridFileAndTheTwoHeaders) {
  control('S');
  type("leer\rn");
  runKeys();
  EXPECT_EQ(read("LEER.KXL"), "");
  EXPECT_EQ(read("LEER.KXD"), "Waagrecht\r\nSenkrecht\r\n");
}

TEST_F(SaveCommandTest, ExistingFileIsReplacedOnlyAfterYes) {
  dir.write("ALT.KXL", "alt");
  dir.write("ALT.KXD", "alt");
  makePuzzle();
  control('S');
  type("alt\r");
  type("n");  // another name is asked for
  type("neu\rn");
  runKeys();
  const auto& said = console.messages();
  const auto question = std::find(said.begin(), said.end(), "ALT.KXL" + kOverwrite);
  ASSERT_NE(question, said.end());
  EXPECT_NE(std::find(question, said.end(), "Dateiname:"), said.end());
  EXPECT_EQ(read("ALT.KXL"), "alt");
  EXPECT_EQ(read("ALT.KXD"), "alt");
  EXPECT_EQ(read("NEU.KXL"), kGridFile);
  EXPECT_EQ(state.fileName, "NEU.KXL");

  // The saved name is offered again; only the grid file is asked about,
  // and J replaces both files.
  state.modified = true;
  dir.write("NEU.KXD", "alt");
  control('S');
  type("jn");
  runKeys();
  EXPECT_TRUE(console.saw("NEU.KXL" + kOverwrite));
  EXPECT_EQ(read("NEU.KXD"), kDefinitionsFile);
  EXPECT_FALSE(state.modified);
}

TEST_F(SaveCommandTest, LongNameInTheQuestionIsShortenedAtItsFrontSoTheAnswerFits) {
  // The name fits the 44 columns left behind the prompt; with its extension
  // and the question it does not fit the box.
  const std::string longDir(30, 'V');
  fs::create_directory(dir.path() / longDir);
  dir.write(longDir + "/RAETSEL.KXL", "alt");
  makePuzzle();
  control('S');
  type(longDir + "/raetsel\r");
  EXPECT_FALSE(run());
  const std::string question = message();
  EXPECT_EQ(question.substr(0, 2), "..");
  const std::string tail = "RAETSEL.KXL" + kOverwrite;
  ASSERT_GE(question.size(), tail.size());
  EXPECT_EQ(question.substr(question.size() - tail.size()), tail);
  // The answer goes behind the question's blank, at column 57 at most.
  EXPECT_LE(console.whereX(), 57);
  EXPECT_EQ(console.whereY(), 13);
  EXPECT_EQ(console.screen().at(58, 13).ch, 186);
}

TEST_F(SaveCommandTest, KeyedSaveScramblesGridLettersAndWordsButNotClueTexts) {
  makePuzzle();
  control('S');
  type("geheim\rj");
  type("Mein Schl\xc3\xbcssel\r");
  runKeys();
  EXPECT_TRUE(console.saw("Schlüssel (max. 26 Zeichen):"));
  const std::string key = "Mein Schl\x81ssel";
  const KeyAlphabet alphabet = buildKeyAlphabet(key);
  const std::string grid = read("GEHEIM.KXL");
  EXPECT_EQ(grid, encodeGridFile(state.puzzle.grid, &alphabet));
  EXPECT_NE(grid, kGridFile);
  // Only letters change: blanks and line ends stand where they stood.
  ASSERT_EQ(grid.size(), kGridFile.size());
  for (size_t i = 0; i < grid.size(); ++i)
    EXPECT_EQ(grid[i] >= 'A' && grid[i] <= 'Z', kGridFile[i] >= 'A' && kGridFile[i] <= 'Z');
  const std::string definitions = read("GEHEIM.KXD");
  EXPECT_EQ(definitions, encodeDefinitionsFile(state.puzzle.acrossDefinitions,
                                               state.puzzle.downDefinitions, key));
  const std::string keyLine = definitions.substr(0, definitions.find("\r\n"));
  EXPECT_EQ(decodeKeyLine(keyLine), key);
  EXPECT_NE(definitions.find("=Geb\x84ude\r\n"), std::string::npos);
  EXPECT_EQ(definitions.find("HAUS="), std::string::npos);
  EXPECT_EQ(state.puzzle.grid.at(1, 1), 'H') << "the puzzle in memory stays as it is";
}

TEST_F(SaveCommandTest, FailedWriteKeepsOldFilesNameAndUnsavedState) {
  dir.write("ALT.KXL", "alte Zeilen");
  dir.write("ALT.KXD", "alte Definitionen");
  state.fileName = "ALT.KXL";
  makePuzzle();
  {
    ScopedFileSizeLimit limit(8);
    control('S');
    type("jn");
    runKeys();
  }
  EXPECT_TRUE(console.saw(kWriteError));
  EXPECT_GE(console.bells(), 1);
  EXPECT_EQ(read("ALT.KXL"), "alte Zeilen");
  EXPECT_EQ(read("ALT.KXD"), "alte Definitionen");
  EXPECT_EQ(directoryEntries(dir.path()),
            (std::vector<std::string>{"ALT.KXD", "ALT.KXL", "QUIBLOX.HLP"}));
  EXPECT_TRUE(state.modified);
  EXPECT_EQ(state.fileName, "ALT.KXL");
  EXPECT_FALSE(state.messageBoxShown);
  // Leaving still asks about the unsaved puzzle.
  type("\x1b");
  runKeys();
  EXPECT_TRUE(console.saw("Rätsel nicht gespeichert! Trotzdem weiter (J/N) ?"));
}

TEST_F(SaveCommandTest, SolveModeSavesThePlayersGridOnlyUnderANameAskedAnew) {
  makePuzzle();
  state.fileName = "RAETSEL.KXD";
  state.puzzle.solutionGrid = state.puzzle.grid;
  state.puzzle.grid.clear();
  state.puzzle.grid.set(1, 1, 'H');
  state.puzzle.grid.set(3, 2, '#');
  state.puzzle.solving = true;
  control('S');
  type("spieler\r");  // no key question while solving
  runKeys();
  EXPECT_TRUE(console.saw("Dateiname:"));
  EXPECT_FALSE(console.saw("Lösung verschlüsseln (J/N) ?"));
  EXPECT_EQ(read("SPIELER.KXL"), "H\r\n\r\n #\r\n");
  EXPECT_FALSE(exists("SPIELER.KXD"));
  EXPECT_EQ(state.fileName, "RAETSEL.KXD");
  EXPECT_FALSE(state.modified);
  EXPECT_TRUE(state.puzzle.solving);
}

TEST_F(SaveCommandTest, FailedSaveWhileSolvingSaysSoAndStaysUnsaved) {
  makePuzzle();
  state.puzzle.solutionGrid = state.puzzle.grid;
  state.puzzle.solving = true;
  {
    ScopedFileSizeLimit limit(4);
    control('S');
    type("spieler\r");
    runKeys();
  }
  EXPECT_TRUE(console.saw(kWriteError));
  EXPECT_FALSE(exists("SPIELER.KXL"));
  EXPECT_TRUE(state.modified);
}

// PRN takes both files in one job, and never counts as saving the puzzle:
// whether the job goes through or fails (at its first byte, or only when
// the command or the renderer ends), the puzzle stays unsaved and without
// a name, and no file called PRN appears.
TEST_F(SaveCommandTest, PrinterTakesBothFilesAndLeavesThePuzzleUnsaved) {
  struct Case {
    std::string what;
    std::optional<std::string> printer;  // QUIBLOX_PRN, or unset
    bool printed;
  };
  const std::string paper = (dir.path() / "paper").string();
  const std::vector<Case> cases = {
      {"a file that takes the bytes", paper, true},
      {"a device that is not there", (dir.path() / "lp9").string(), false},
      {"a command that fails", "|cat > /dev/null; exit 3", false},
      {"no renderer beside the program", std::nullopt, false},
  };
  makePuzzle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("paper", "");
    const size_t before = console.messages().size();
    {
      ScopedPrinter printer(c.printer);
      control('S');
      type("prn\r n");
      runKeys();
    }
    const std::vector<std::string> said(console.messages().begin() + static_cast<long>(before),
                                        console.messages().end());
    const auto shown = [&said](std::string_view text) {
      return std::find(said.begin(), said.end(), text) != said.end();
    };
    EXPECT_TRUE(shown("Drucker bereit machen, dann Taste drücken."));
    EXPECT_EQ(shown(kWriteError), !c.printed);
    EXPECT_EQ(read("paper"),
              c.printed ? std::string(kGridFile) + std::string(kDefinitionsFile) : std::string());
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(state.fileName, "");
    EXPECT_FALSE(exists("PRN.KXL"));
    EXPECT_FALSE(exists("PRN.KXD"));
  }
}

TEST_F(SaveCommandTest, EmptyNameCancelsAndAnUnwritableOneIsAskedAgain) {
  makePuzzle();
  control('S');
  type("\r");
  runKeys();
  EXPECT_FALSE(state.messageBoxShown);
  control('S');
  type("keinverz/x\r\r");
  runKeys();
  EXPECT_EQ(console.bells(), 1);
  const auto& said = console.messages();
  const auto typed = std::find(said.begin(), said.end(), "Dateiname: keinverz/x");
  ASSERT_NE(typed, said.end());
  EXPECT_NE(std::find(typed, said.end(), "Dateiname:"), said.end()) << "asked again";
  EXPECT_TRUE(state.modified);
  EXPECT_EQ(directoryEntries(dir.path()), std::vector<std::string>{"QUIBLOX.HLP"});
}

TEST_F(SaveCommandTest, AnExistingPairInAReadOnlyFolderIsAskedAboutBeforeTheRefusal) {
  fs::create_directory(dir.path() / "NURLESEN");
  dir.write("NURLESEN/ALT.KXL", "alt");
  dir.write("NURLESEN/ALT.KXD", "alt");
  makePuzzle();
  for (const char* answer : {"n", "j"}) {
    SCOPED_TRACE(answer);
    const size_t before = console.messages().size();
    const int bells = console.bells();
    {
      testing::ReadOnlyDirectory readOnly(dir.path() / "NURLESEN");
      control('S');
      type("nurlesen/alt\r");
      type(answer);
      type("\r");  // no other name: the save ends
      runKeys();
    }
    const auto& said = console.messages();
    const auto question = std::find(said.begin() + static_cast<std::ptrdiff_t>(before), said.end(),
                                    "NURLESEN/ALT.KXL" + kOverwrite);
    ASSERT_NE(question, said.end());
    EXPECT_NE(std::find(question, said.end(), "Dateiname:"), said.end()) << "asked again";
    // N asks for another name; J finds the folder closed: a beep, and the
    // name is asked for again.
    EXPECT_EQ(console.bells(), bells + (answer[0] == 'j' ? 1 : 0));
    EXPECT_EQ(read("NURLESEN/ALT.KXL"), "alt");
    EXPECT_EQ(read("NURLESEN/ALT.KXD"), "alt");
    EXPECT_EQ(directoryEntries(dir.path() / "NURLESEN"),
              (std::vector<std::string>{"ALT.KXD", "ALT.KXL"}));
    EXPECT_TRUE(state.modified);
  }
}

TEST_F(SaveCommandTest, CluesWhoseWordIsGoneAreDroppedWithAWarning) {
  makePuzzle();
  define(Direction::Across, "WEG", "Nicht mehr da");
  control('S');
  type("raetsel\rn");
  runKeys();
  EXPECT_TRUE(console.saw("Definitionen ohne Wort wurden entfernt."));
  EXPECT_EQ(read("RAETSEL.KXD"), kDefinitionsFile);
}

}  // namespace
}  // namespace quiblox::puzzlefiles
