// ^G on screen: the key, the count of wrong cells with their letters shown
// small, and the solution taking the grid's place.
#include "ui/puzzlefiles/solution_check_command.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/puzzlefiles/puzzle_files_support.h"

namespace quiblox::puzzlefiles {
namespace {

using testing::PuzzleFilesRun;

class SolutionCheckTest : public ::testing::Test, protected PuzzleFilesRun {
 protected:
  // Solving a puzzle with the given key: HAUS across row 1, a black cell.
  void startSolving(const std::string& key) {
    setGrid({"HAUS#"});
    state.solutionGrid = state.grid;
    state.grid.clear();
    state.grid.set(1, 5, '#');
    state.solutionKey = key;
    state.solving = true;
    state.modified = false;
  }
};

TEST_F(SolutionCheckTest, OutsideSolveModeOnlyBeeps) {
  setGrid({"HAUS"});
  control('G');
  runKeys();
  EXPECT_EQ(console.bells(), 1);
  EXPECT_TRUE(console.messages().empty());
  EXPECT_EQ(state.grid.at(1, 1), 'H');
}

TEST_F(SolutionCheckTest, WrongKeyBeepsAndSolvingGoesOn) {
  startSolving("Geheim");
  type("HA");
  control('G');
  type("geheim\r");  // small and capital letters are told apart
  runKeys();
  EXPECT_TRUE(console.saw("Schlüssel: geheim"));
  EXPECT_EQ(console.bells(), 1);
  EXPECT_TRUE(state.solving);
  EXPECT_EQ(state.grid.at(1, 1), 'H');
  EXPECT_EQ(state.grid.at(1, 3), ' ');
  EXPECT_FALSE(state.messageBoxShown);
}

TEST_F(SolutionCheckTest, RightKeyCountsWrongCellsShowsThemSmallThenTheSolution) {
  startSolving("Geheim");
  type("HAXS");
  state.cursorRow = 1;
  control('G');
  type("Geheim\r");
  EXPECT_FALSE(run());
  // Waiting for the key after the message: the wrong cell shows its right
  // letter in small type.
  EXPECT_EQ(message(), "1 von 4 Zeichen sind falsch!");
  EXPECT_EQ(console.screen().at(3, 1).ch, 'u');
  EXPECT_FALSE(state.solving);
  EXPECT_FALSE(state.modified);
  EXPECT_EQ(state.grid, state.solutionGrid);
  EXPECT_EQ(console.bells(), 2) << "one wrong cell and the message";
}

TEST_F(SolutionCheckTest, AllRightIsBravoAndASecondCheckOnlyBeeps) {
  startSolving("");
  type("HAUS");
  control('G');  // no key was stored: none is asked for
  type(" ");
  control('G');
  runKeys();
  EXPECT_TRUE(console.saw("Bravo! Alles richtig!"));
  EXPECT_FALSE(console.saw("Schlüssel:"));
  EXPECT_FALSE(state.solving);
  EXPECT_EQ(console.bells(), 2) << "the message, then the second ^G";
}

TEST_F(SolutionCheckTest, AtMostNineBeepsForManyWrongCells) {
  setGrid({std::string(60, 'A'), std::string(60, 'B')});
  state.solutionGrid = state.grid;
  state.grid.clear();
  state.solving = true;
  control('G');
  EXPECT_FALSE(run());
  EXPECT_EQ(message(), "120 von 120 Zeichen sind falsch!");
  EXPECT_EQ(console.bells(), 10) << "nine cells and the message";
}

}  // namespace
}  // namespace quiblox::puzzlefiles
