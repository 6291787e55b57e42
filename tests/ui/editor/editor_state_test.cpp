// The editor's state: its first values, the used extent it keeps, and
// emptying the puzzle it holds.
#include "ui/editor/editor_state.h"

#include <gtest/gtest.h>

#include "puzzle/grid_fixture.h"
#include "ui/editor/reset_puzzle.h"

namespace quiblox::editor {
namespace {

TEST(EditorState, StartsAsTheEditorIsEntered) {
  EditorState state;
  EXPECT_EQ(state.presetDirection, std::nullopt);  // drawn at random
  EXPECT_EQ(state.presetFirstLetter, 'A');
  EXPECT_EQ(state.columnLimit, 60);
  EXPECT_EQ(state.cursorRow, 1);
  EXPECT_EQ(state.cursorCol, 1);
  EXPECT_EQ(state.menuPage, '1');
  EXPECT_TRUE(state.puzzle.acrossDefinitions.empty());
  EXPECT_TRUE(state.puzzle.downDefinitions.empty());
  EXPECT_EQ(state.puzzle.grid, Grid());
  EXPECT_EQ(state.puzzle.solutionGrid, Grid());
}

TEST(UsedExtent, IsRecomputedWhenTheCursorLeavesItOrWhenAskedTo) {
  EditorState state;
  state.puzzle.grid = gridOf({"AB", "C"});
  state.usedHeight = 5;
  state.usedWidth = 5;  // stale, but the cursor is inside: kept
  updateUsedExtent(state);
  EXPECT_EQ(state.usedHeight, 5);
  state.usedWidth = -1;
  updateUsedExtent(state);
  EXPECT_EQ(state.usedHeight, 2);
  EXPECT_EQ(state.usedWidth, 2);
}

TEST(ResetPuzzleData, EmptiesThePuzzleAndKeepsPresetsAndName) {
  EditorState state;
  state.puzzle.grid = gridOf({"HAUS"});
  state.puzzle.solutionGrid = gridOf({"X"});
  ASSERT_TRUE(state.puzzle.acrossDefinitions.append("HAUS", "Gebäude"));
  ASSERT_TRUE(state.puzzle.downDefinitions.append("H", "h"));
  state.puzzle.solutionKey = "key";
  state.fileName = "P.KXL";
  state.presetDirection = Direction::Across;
  state.puzzle.solving = state.modified = state.doubleWidth = state.fillInView = true;
  state.columnLimit = 30;
  state.cursorRow = 30;
  state.cursorCol = 20;
  state.viewTop = 25;
  state.menuPage = '3';
  resetPuzzleData(state);
  EXPECT_EQ(state.puzzle.grid, Grid());
  EXPECT_EQ(state.puzzle.solutionGrid, Grid());
  EXPECT_TRUE(state.puzzle.acrossDefinitions.empty());
  EXPECT_TRUE(state.puzzle.downDefinitions.empty());
  EXPECT_EQ(state.puzzle.solutionKey, "");
  EXPECT_FALSE(state.puzzle.solving || state.modified || state.doubleWidth || state.fillInView);
  EXPECT_EQ(state.columnLimit, 60);
  EXPECT_EQ(state.cursorRow, 1);
  EXPECT_EQ(state.cursorCol, 1);
  EXPECT_EQ(state.viewTop, 0);
  EXPECT_EQ(state.usedHeight, 0);
  EXPECT_EQ(state.usedWidth, 0);
  EXPECT_EQ(state.fileName, "P.KXL");
  EXPECT_EQ(state.presetDirection, Direction::Across);
  EXPECT_EQ(state.menuPage, '3');
}

}  // namespace
}  // namespace quiblox::editor
