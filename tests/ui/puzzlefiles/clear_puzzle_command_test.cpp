// ^R: emptying the puzzle after the unsaved-puzzle question.
#include "ui/puzzlefiles/clear_puzzle_command.h"

#include <gtest/gtest.h>

#include "ui/editor/editor_screen.h"
#include "ui/puzzlefiles/puzzle_files_support.h"

namespace quiblox::puzzlefiles {
namespace {

using testing::PuzzleFilesRun;

class ClearPuzzleTest : public ::testing::Test, protected PuzzleFilesRun {
 protected:
  void makeSavedPuzzle() {
    setGrid({"HAUS"});
    define(Direction::Across, "HAUS", "Geb\x84ude");
    state.fileName = "HAUS.KXL";
    editor::showFileName(program, state);
  }
};

TEST_F(ClearPuzzleTest, UnsavedPuzzleStaysAfterNo) {
  makeSavedPuzzle();
  control('R');
  type("n");
  runKeys();
  EXPECT_TRUE(console.saw("Rätsel nicht gespeichert! Trotzdem weiter (J/N) ?"));
  EXPECT_EQ(state.puzzle.grid.at(1, 1), 'H');
  EXPECT_EQ(state.fileName, "HAUS.KXL");
  EXPECT_EQ(panel(6), "HAUS");
  EXPECT_TRUE(state.modified);
}

TEST_F(ClearPuzzleTest, YesEmptiesPuzzleAndName) {
  makeSavedPuzzle();
  control('R');
  type("j");
  runKeys();
  EXPECT_EQ(state.puzzle.grid, editor::Grid());
  EXPECT_TRUE(state.puzzle.acrossDefinitions.empty());
  EXPECT_TRUE(state.fileName.empty());
  EXPECT_EQ(panel(6), "");
  EXPECT_EQ(panel(2), "Feld (HxB):  0/ 0");
  EXPECT_FALSE(state.modified);
  EXPECT_EQ(console.screen().at(1, 1).ch, ' ') << "the grid is drawn anew";
}

}  // namespace
}  // namespace quiblox::puzzlefiles
