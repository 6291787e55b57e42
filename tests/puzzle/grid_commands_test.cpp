#include "puzzle/grid_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "grid_fixture.h"

namespace quiblox::editor {
namespace {

TEST(ReplaceCharacter, ReplacesEverywhereOrRefuses) {
  const struct {
    char oldChar, newChar;
    GridEdit result;
    const char* row1;
  } cases[] = {
      {'A', 'B', GridEdit::done, "BB#B"},
      {'#', '\r', GridEdit::done, "AB\rA"},  // Enter is a character like any other
      {'A', 'A', GridEdit::unchanged, "AB#A"},
      {'Q', 'X', GridEdit::unchanged, "AB#A"},
      {'A', '\n', GridEdit::refused, "AB#A"},    // a grid file line cannot hold LF
      {'A', '\x1a', GridEdit::refused, "AB#A"},  // nor Ctrl+Z, which ends a text file
  };
  for (const auto& c : cases) {
    Grid grid = gridOf({"AB#A"});
    CountingObserver observer;
    EXPECT_EQ(replaceCharacter(grid, c.oldChar, c.newChar, observer), c.result) << int(c.newChar);
    EXPECT_EQ(rowText(grid, 1, 4), c.row1);
    EXPECT_EQ(observer.redraws, c.result == GridEdit::done ? 1 : 0);
  }
}

TEST(ReplaceCharacter, FromBlankFillsEveryBlankCell) {
  Grid grid = gridOf({"A"});
  CountingObserver observer;
  EXPECT_EQ(replaceCharacter(grid, ' ', '#', observer), GridEdit::done);
  EXPECT_EQ(rowText(grid, 1, 3), "A##");
  EXPECT_EQ(grid.at(50, 60), '#');
}

TEST(InsertDeleteLine, ShiftsRowsAndColumnsAtTheCursor) {
  const struct {
    LineAction action;
    int row, column;
    const char* rows[4];
  } cases[] = {
      {LineAction::insertRow, 2, 1, {"ABC", "   ", "DEF", "GHI"}},
      {LineAction::deleteRow, 2, 1, {"ABC", "GHI", "   ", "   "}},
      {LineAction::insertColumn, 1, 2, {"A BC", "D EF", "G HI", "    "}},
      {LineAction::deleteColumn, 1, 2, {"AC ", "DF ", "GI ", "   "}},
  };
  for (const auto& c : cases) {
    Grid grid = gridOf({"ABC", "DEF", "GHI"});
    CountingObserver observer;
    EXPECT_EQ(insertDeleteLine(grid, c.action, c.row, c.column, observer), GridEdit::done);
    for (int row = 1; row <= 4; ++row) {
      EXPECT_EQ(rowText(grid, row, static_cast<int>(std::string(c.rows[row - 1]).size())),
                c.rows[row - 1])
          << "action " << int(c.action) << " row " << row;
    }
    EXPECT_EQ(observer.redraws, 1);
  }
}

TEST(InsertDeleteLine, AtTheLastRowOrColumnOnlyBlanksIt) {
  Grid grid;
  grid.set(50, 5, 'X');
  grid.set(7, 60, 'Y');
  grid.set(49, 5, 'W');
  CountingObserver observer;
  insertDeleteLine(grid, LineAction::insertRow, 50, 1, observer);
  EXPECT_EQ(grid.at(50, 5), ' ');
  EXPECT_EQ(grid.at(49, 5), 'W');
  insertDeleteLine(grid, LineAction::deleteColumn, 1, 60, observer);
  EXPECT_EQ(grid.at(7, 60), ' ');
  grid.set(7, 59, 'V');
  insertDeleteLine(grid, LineAction::insertColumn, 1, 1, observer);  // column 60 is lost
  EXPECT_EQ(grid.at(7, 60), 'V');
  insertDeleteLine(grid, LineAction::insertColumn, 1, 1, observer);
  EXPECT_EQ(grid.at(7, 60), ' ');
  EXPECT_EQ(insertDeleteLine(grid, LineAction::insertRow, 51, 1, observer), GridEdit::refused);
}

TEST(InsertDeleteLine, TakesOnlyTheFourAnswerPairs) {
  const struct {
    char first, second;
    bool taken;
    LineAction action;
  } cases[] = {
      {'Z', 'E', true, LineAction::insertRow},  {'K', 'E', true, LineAction::insertColumn},
      {'Z', 'L', true, LineAction::deleteRow},  {'K', 'L', true, LineAction::deleteColumn},
      {'K', 'X', false, LineAction::insertRow}, {'X', 'E', false, LineAction::insertRow},
      {'z', 'e', false, LineAction::insertRow},
  };
  for (const auto& c : cases) {
    LineAction action = LineAction::insertRow;
    EXPECT_EQ(lineActionFor(c.first, c.second, action), c.taken) << c.first << c.second;
    if (c.taken) {
      EXPECT_EQ(action, c.action);
    }
  }
}

TEST(TransposeGrid, ExchangesTheSquareAndTheListsAndLeavesColumnsPast50) {
  Puzzle state;
  state.grid = gridOf({"HAUS", "O", "F"});
  state.grid.set(3, 55, 'Q');
  state.grid.set(50, 1, 'E');
  ASSERT_TRUE(state.acrossDefinitions.append("HAUS", "Gebäude"));
  ASSERT_TRUE(state.downDefinitions.append("HOF", "Bauernhof"));
  ASSERT_TRUE(state.downDefinitions.append("GONE", "weg"));
  CountingObserver observer;
  AlignResult removed = transposeGrid(state, observer);
  EXPECT_EQ(rowText(state.grid, 1, 3), "HOF");
  EXPECT_EQ(state.grid.at(4, 1), 'S');
  EXPECT_EQ(state.grid.at(1, 50), 'E');
  EXPECT_EQ(state.grid.at(50, 1), ' ');
  EXPECT_EQ(state.grid.at(3, 55), 'Q');
  EXPECT_EQ(definitionAt(state, 1, 1, Direction::Across)->text, "Bauernhof");
  EXPECT_EQ(definitionAt(state, 1, 1, Direction::Down)->text, "Gebäude");
  EXPECT_EQ(removed.removedAcross, (std::vector<DefinitionList::Removed>{{"GONE", "weg"}}));
  EXPECT_EQ(observer.redraws, 1);
  transposeSquare(state.grid);
  EXPECT_EQ(rowText(state.grid, 1, 4), "HAUS");
}

TEST(BlocksOverlap, IsTheCornerTest) {
  const struct {
    Block source;
    int targetRow, targetColumn;
    bool overlap;
  } cases[] = {
      {{1, 1, 2, 2}, 2, 2, true}, {{1, 1, 2, 2}, 3, 1, false}, {{1, 1, 2, 2}, 1, 3, false},
      {{5, 5, 3, 3}, 3, 3, true}, {{5, 5, 1, 1}, 5, 5, true},  {{1, 1, 1, 60}, 1, 1, true},
      {{2, 2, 2, 2}, 1, 3, true},
  };
  for (const auto& c : cases) {
    Block target{c.targetRow, c.targetColumn, c.source.height, c.source.width};
    EXPECT_EQ(blocksOverlap(c.source, target), c.overlap) << c.targetRow << "," << c.targetColumn;
  }
}

TEST(CopyMoveBlock, CopiesMovesAndRefuses) {
  const struct {
    Block source;
    int targetRow, targetColumn;
    bool move;
    BlockEdit result;
    const char* rows[3];
  } cases[] = {
      {{1, 1, 2, 2}, 2, 2, false, BlockEdit::overlap, {"AB ", "CD ", "   "}},
      {{1, 1, 2, 2}, 2, 2, true, BlockEdit::done, {"   ", " AB", " CD"}},
      {{1, 1, 2, 2}, 1, 3, false, BlockEdit::done, {"ABAB", "CDCD", "    "}},
      {{1, 1, 1, 1}, 3, 3, true, BlockEdit::done, {" B ", "CD ", "  A"}},
      // A target or source reaching past the grid is refused, nothing written.
      {{1, 1, 2, 2}, 50, 1, false, BlockEdit::outsideGrid, {"AB ", "CD ", "   "}},
      {{1, 1, 2, 2}, 1, 60, true, BlockEdit::outsideGrid, {"AB ", "CD ", "   "}},
      {{50, 1, 2, 2}, 1, 5, false, BlockEdit::outsideGrid, {"AB ", "CD ", "   "}},
      {{1, 60, 1, 2}, 5, 5, true, BlockEdit::outsideGrid, {"AB ", "CD ", "   "}},
      {{1, 1, 0, 2}, 5, 5, true, BlockEdit::outsideGrid, {"AB ", "CD ", "   "}},
  };
  for (const auto& c : cases) {
    Grid grid = gridOf({"AB", "CD"});
    CountingObserver observer;
    EXPECT_EQ(copyMoveBlock(grid, c.source, c.targetRow, c.targetColumn, c.move, observer),
              c.result);
    for (int row = 1; row <= 3; ++row) {
      const std::string expected = c.rows[row - 1];
      EXPECT_EQ(rowText(grid, row, static_cast<int>(expected.size())), expected)
          << "to " << c.targetRow << "," << c.targetColumn << " row " << row;
    }
    EXPECT_EQ(observer.redraws, c.result == BlockEdit::done ? 1 : 0);
  }
}

TEST(CopyMoveBlock, AnswerChecksFollowTheQuestions) {
  EXPECT_FALSE(validBlockHeight(0));
  EXPECT_TRUE(validBlockHeight(50));
  EXPECT_FALSE(validBlockHeight(51));
  EXPECT_TRUE(validBlockWidth(60));
  EXPECT_FALSE(validBlockWidth(61));
  EXPECT_TRUE(validTargetRow(49, 2));
  EXPECT_FALSE(validTargetRow(50, 2));
  EXPECT_FALSE(validTargetRow(0, 1));
  EXPECT_TRUE(validTargetColumn(59, 2));
  EXPECT_FALSE(validTargetColumn(60, 2));
}

TEST(ReadTextIntoGrid, PlacesTheChosenLinesAndColumnsAtTheOrigin) {
  const std::string file = "line1ABCDEFG\r\nline2HIJKLMN\r\nline3OPQRSTU\r\n";
  const struct {
    TextRegion region;
    const char* rows[4];  // rows 1..4, first 8 columns
    int written;
  } cases[] = {
      {{1, 1, 50, 60, 1, 1}, {"line1ABC", "line2HIJ", "line3OPQ", "        "}, 180},
      {{2, 3, 2, 3, 2, 6}, {"        ", "  HIJ   ", "  OPQ   ", "        "}, 6},
      // A line shorter than the columns asked for is filled with blanks.
      {{1, 1, 1, 3, 3, 11}, {"TU      ", "        ", "        ", "        "}, 3},
      // Columns beyond 60 of a line do not exist: only column 60 is taken.
      {{1, 1, 1, 10, 1, 60}, {"        ", "        ", "        ", "        "}, 1},
  };
  for (const auto& c : cases) {
    Grid grid;
    CountingObserver observer;
    TextReadResult result = readTextIntoGrid(grid, file, c.region, false, observer);
    EXPECT_FALSE(result.refused);
    EXPECT_EQ(result.cellsWritten, c.written);
    for (int row = 1; row <= 4; ++row)
      EXPECT_EQ(rowText(grid, row, 8), c.rows[row - 1]) << "row " << row;
  }
}

TEST(ReadTextIntoGrid, RefusesARegionPastTheGrid) {
  const struct {
    TextRegion region;
  } cases[] = {
      {{2, 1, 50, 60, 1, 1}}, {{1, 2, 50, 60, 1, 1}}, {{1, 1, 0, 60, 1, 1}}, {{1, 1, 5, 5, 51, 1}},
      {{1, 1, 5, 5, 1, 61}},  {{1, 1, 5, 5, 0, 1}},   {{0, 1, 5, 5, 1, 1}},
  };
  for (const auto& c : cases) {
    Grid grid;
    CountingObserver observer;
    EXPECT_TRUE(readTextIntoGrid(grid, "ABC\r\n", c.region, false, observer).refused);
    EXPECT_EQ(grid, Grid());
    EXPECT_EQ(observer.redraws, 0);
  }
}

TEST(ReadTextIntoGrid, WhileSolvingTakesLettersIntoBlankCellsOnly) {
  Grid grid = gridOf({"XY#Z ", "     "});  // X, Y, Z typed by the player; # belongs to the puzzle
  CountingObserver observer;
  TextReadResult result = readTextIntoGrid(grid, "AB7CD\nE#\x1aGHI", TextRegion{}, true, observer);
  EXPECT_EQ(rowText(grid, 1, 5), "AB#CD");  // '7' is refused, '#' stays
  EXPECT_EQ(rowText(grid, 2, 5), "E    ");  // the file ends at Ctrl+Z
  EXPECT_TRUE(result.changed);
  EXPECT_EQ(observer.redraws, 1);
}

}  // namespace
}  // namespace quiblox::editor
