#include "puzzle/grid.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "puzzle/puzzle.h"

namespace quiblox::editor {
namespace {

TEST(Grid, StartsBlankAndKeepsWhatIsStoredAtEveryCorner) {
  Grid grid;
  EXPECT_EQ(grid.at(1, 1), ' ');
  EXPECT_EQ(grid.at(50, 60), ' ');
  const struct {
    int row, column;
    char c;
  } corners[] = {{1, 1, 'A'}, {1, 60, 'B'}, {50, 1, 'C'}, {50, 60, 'D'}};
  for (const auto& corner : corners) grid.set(corner.row, corner.column, corner.c);
  for (const auto& corner : corners) EXPECT_EQ(grid.at(corner.row, corner.column), corner.c);
  EXPECT_EQ(grid.at(2, 1), ' ');  // row 1 column 60 and row 2 column 1 are distinct
}

TEST(Grid, RefusesEveryCellOutsideTheGrid) {
  Grid grid;
  const struct {
    int row, column;
  } outside[] = {{0, 1}, {1, 0}, {51, 1}, {1, 61}, {-1, -1}, {50, 61}, {51, 60}};
  for (const auto& cell : outside) {
    EXPECT_THROW((void)grid.at(cell.row, cell.column), std::out_of_range)
        << cell.row << "," << cell.column;
    EXPECT_THROW(grid.set(cell.row, cell.column, 'X'), std::out_of_range);
    EXPECT_FALSE(grid.letterAt(cell.row, cell.column));
  }
}

TEST(Grid, OnlyCapitalsAreLetters) {
  Grid grid;
  const char cells[] = {'A', 'Z', 'a', '#', ' ', '\x84' /* CP437 ae */, '7', '\r'};
  for (char c : cells) {
    grid.set(3, 4, c);
    EXPECT_EQ(grid.letterAt(3, 4), c >= 'A' && c <= 'Z') << int(c);
  }
}

TEST(Puzzle, WordsAreReadFromTheSolutionWhileSolving) {
  Puzzle puzzle;
  puzzle.solutionGrid.set(1, 1, 'X');
  EXPECT_EQ(puzzle.wordGrid().at(1, 1), ' ');
  puzzle.solving = true;
  EXPECT_EQ(puzzle.wordGrid().at(1, 1), 'X');
}

}  // namespace
}  // namespace quiblox::editor
