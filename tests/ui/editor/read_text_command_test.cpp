// ^D through the editor's key loop: the file-name question with its file
// list, the region questions and their refusals, the columns of a line
// that reach past the grid, and solve mode.
#include "ui/editor/read_text_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/editor/command_test_support.h"

namespace quiblox::editor {
namespace {

using testing::CommandRun;

class ReadTextTest : public ::testing::Test, protected CommandRun {
 protected:
  // Asks ^D for `name` in the test directory.
  void readFile(const std::string& name, const std::string& answers) {
    control('D');
    type(dir.prefix() + name + "\r" + answers);
    runKeys();
  }
};

TEST_F(ReadTextTest, AnyNameOpensTheGridFileOfThatName) {
  dir.write("PUZZLE.KXL", "ABC\r\nDEF\r\n");
  cursorTo(2, 3);
  readFile("PUZZLE.TXT", "\r\r\r\r");  // every answer 0: the first is invalid
  EXPECT_EQ(bells(), 1);
  EXPECT_EQ(nonBlankCells(), 0);
}

TEST_F(ReadTextTest, RegionOfTheFileGoesToTheCursor) {
  dir.write("PUZZLE.KXL", "ABCDE\r\nFGHIJ\r\nKLMNO\r\nPQRST\r\n");
  cursorTo(2, 3);
  readFile("puzzle", "2\r3\r2\r2\r");
  EXPECT_EQ(gridRow(1), "");
  EXPECT_EQ(gridRow(2), "  GHI");
  EXPECT_EQ(gridRow(3), "  LMN");
  EXPECT_EQ(gridRow(4), "");
  EXPECT_TRUE(state.modified);
  EXPECT_FALSE(state.messageBoxShown);
  EXPECT_EQ(row(2).substr(0, 5), "  GHI");
  EXPECT_EQ(panel(2), "Feld (HxB):  3/ 5");
  EXPECT_EQ(bells(), 0);
}

TEST_F(ReadTextTest, ShortLinesAreFilledWithBlanksAndLongLinesReadTo80Characters) {
  dir.write("P.KXL", "AB\r\n" + std::string(100, 'X') + "\r\n");
  put(1, 1, std::string(60, '#'));
  readFile("P", "2\r60\r1\r1\r");
  EXPECT_EQ(gridRow(1), "AB") << "the rest of the line is blank";
  EXPECT_EQ(gridRow(2), std::string(60, 'X'));
}

TEST_F(ReadTextTest, ColumnsBeyondTheLineAreNotTaken) {
  // From file column 10 on, 60 columns would reach column 69 of a line;
  // only columns 10..60 exist, and they go to grid columns 1..51.
  std::string line;
  for (int i = 0; i < 60; ++i) line.push_back(static_cast<char>('A' + i % 26));
  dir.write("P.KXL", line + "\r\n");
  put(1, 52, "123456789");
  readFile("P", "1\r60\r1\r10\r");
  EXPECT_EQ(gridRow(1), line.substr(9) + "123456789");
  EXPECT_EQ(bells(), 0);
}

TEST_F(ReadTextTest, ShortFileTakesTheLinesItHas) {
  dir.write("P.KXL", "AB\r\nCD");
  readFile("P", "50\r60\r2\r1\r");
  EXPECT_EQ(gridRow(1), "CD");
  EXPECT_EQ(gridRow(2), "");
}

TEST_F(ReadTextTest, InvalidAnswersBeepAndAskNothingMore) {
  struct Case {
    const char* answers;
    int row, column;  // cursor
  };
  const Case cases[] = {
      {"0\r", 1, 1},        {"-1\r", 1, 1},         {"51\r", 1, 1},          {"2\r", 50, 1},
      {"1\r0\r", 1, 1},     {"1\r61\r", 1, 1},      {"1\r2\r", 1, 60},       {"1\r1\r0\r", 1, 1},
      {"1\r1\r51\r", 1, 1}, {"1\r1\r1\r0\r", 1, 1}, {"1\r1\r1\r61\r", 1, 1},
  };
  for (const Case& c : cases) {
    CommandRun run;
    run.dir.write("P.KXL", "ABC\r\n");
    run.state.viewTop = c.row > 25 ? 25 : 0;
    run.cursorTo(c.row, c.column);
    run.control('D');
    run.type(run.dir.prefix() + "P\r" + c.answers);
    run.runKeys();
    EXPECT_EQ(run.bells(), 1) << c.answers;
    EXPECT_EQ(run.nonBlankCells(), 0) << c.answers;
    EXPECT_FALSE(run.state.modified) << c.answers;
    EXPECT_FALSE(run.state.messageBoxShown) << c.answers;
  }
}

TEST(ReadTextQuestions, AskedInTheMessageBox) {
  struct Case {
    const char* answers;  // after the file name; nullptr: before it
    const char* question;
  };
  const Case cases[] = {
      {nullptr, "Dateiname:"},        {"", "Zeilen ?"},
      {"1\r", "Kolonnen ?"},          {"1\r1\r", "von Zeile ?"},
      {"1\r1\r1\r", "von Kolonne ?"},
  };
  for (const Case& c : cases) {
    CommandRun run;
    run.dir.write("P.KXL", "ABC\r\n");
    run.control('D');
    if (c.answers) run.type(run.dir.prefix() + "P\r" + c.answers);
    run.runKeys();
    EXPECT_EQ(run.box(), c.question) << (c.answers ? c.answers : "name");
  }
}

TEST_F(ReadTextTest, LongNameScrollsInsideTheBox) {
  // A directory whose name makes the path about 60 characters long.
  const std::string sub(60 - dir.prefix().size() - 6, 'd');
  dir.write(sub + "/P.KXL", "XY\r\n");
  const std::string name = dir.prefix() + sub + "/P.TXT";
  ASSERT_EQ(name.size(), 60u);
  control('D');
  type(name);
  runKeys();
  EXPECT_EQ(screenCells(13, 58).back(), '\xBA') << "the border stays";
  EXPECT_EQ(bells(), 0) << "all 60 characters taken";
  CommandRun run;
  run.dir.write(sub + "/P.KXL", "XY\r\n");
  run.control('D');
  run.type(run.dir.prefix() + sub + "/P.TXT\r1\r2\r1\r1\r");
  run.runKeys();
  EXPECT_EQ(run.gridRow(1), "XY");
}

TEST_F(ReadTextTest, EmptyNameEndsTheCommand) {
  control('D');
  type("   \r");
  runKeys();
  EXPECT_FALSE(state.messageBoxShown);
  EXPECT_EQ(bells(), 0);
  EXPECT_EQ(box(), "(no box)");
}

TEST_F(ReadTextTest, MissingFileShowsTheListAndAsksAgain) {
  dir.write("ERSTES.KXL", "A\r\n");
  dir.write("ZWEITES.KXL", "B\r\n");
  dir.write("ANDERES.TXT", "C\r\n");
  control('D');
  type(dir.prefix() + "FEHLT\r");
  type(" ");  // the key that closes the file list's page
  runKeys();
  EXPECT_EQ(bells(), 2) << "the missing file's and the list's key wait's";
  EXPECT_EQ(box(), "Dateiname:") << "asked again";
  // The list was drawn over the grid and the grid drawn again over it.
  EXPECT_EQ(row(1).substr(0, 3), "   ");
  EXPECT_EQ(console.screen().at(61, 1).ch, 179);
}

TEST_F(ReadTextTest, MissingFileThenTheRightOne) {
  dir.write("P.KXL", "XY\r\n");
  control('D');
  type(dir.prefix() + "FEHLT\r" + " " + dir.prefix() + "P\r1\r2\r1\r1\r");
  runKeys();
  EXPECT_EQ(gridRow(1), "XY");
  EXPECT_EQ(bells(), 2);
}

TEST_F(ReadTextTest, SolveModeTakesTheFileLettersIntoBlankCellsOnly) {
  // The puzzle: AB#C in row 1. The player had typed X and Y; the file
  // holds the player's saved entries and a digit.
  state.puzzle.solving = true;
  const std::string solution = "AB#C";
  for (int i = 0; i < 4; ++i)
    state.puzzle.solutionGrid.set(1, i + 1, solution[static_cast<size_t>(i)]);
  put(1, 1, "X #Y");
  put(2, 1, "Q");
  cursorTo(5, 5);
  dir.write("P.KXL", "AZ9C\r\n7 K\r\n");
  control('D');
  type(dir.prefix() + "P\r");
  runKeys();
  EXPECT_EQ(gridRow(1), "AZ#C") << "letters blanked first, non-letters kept";
  EXPECT_EQ(gridRow(2), "  K") << "a digit is not taken";
  EXPECT_TRUE(state.modified);
  EXPECT_EQ(bells(), 0);
  EXPECT_FALSE(state.messageBoxShown);
}

}  // namespace
}  // namespace quiblox::editor
