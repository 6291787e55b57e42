#include "puzzle/words.h"

#include <gtest/gtest.h>

#include <string>

#include "generated_grid.h"
#include "grid_fixture.h"
#include "puzzle/puzzle.h"

namespace quiblox::editor {
namespace {

TEST(ExtractWord, GivesTheWordOnlyAtItsStart) {
  const Grid grid = gridOf({
      "HAUS#A",     // row 1
      "O  ABC",     // row 2
      "F \x84#XY",  // row 3: the CP437 umlaut is no letter
  });
  constexpr Direction across = Direction::Across, down = Direction::Down;
  const struct {
    int column, row;
    Direction direction;
    const char* word;
  } cases[] = {
      {1, 1, across, "HAUS"}, {2, 1, across, ""},  {1, 1, down, "HOF"},   {1, 2, down, ""},
      {6, 1, across, "A"},    {6, 1, down, "ACY"}, {4, 2, across, "ABC"}, {4, 2, down, ""},
      {5, 2, down, "BX"},     {4, 1, down, "SA"},  {3, 3, across, ""},    {5, 3, across, "XY"},
      {2, 2, across, ""},     {5, 1, across, ""},  {0, 1, across, ""},    {61, 1, across, ""},
      {1, 51, down, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(extractWord(grid, c.column, c.row, c.direction), c.word)
        << "column " << c.column << " row " << c.row
        << (c.direction == Direction::Across ? " across" : " down");
  }
}

TEST(ExtractWord, StopsAtTheGridEdges) {
  Grid grid;
  for (int column = 57; column <= 60; ++column) grid.set(3, column, 'E');
  for (int row = 48; row <= 50; ++row) grid.set(row, 9, 'D');
  EXPECT_EQ(extractWord(grid, 57, 3, Direction::Across), "EEEE");
  EXPECT_EQ(extractWord(grid, 9, 48, Direction::Down), "DDD");
  grid.set(50, 60, 'Z');
  EXPECT_EQ(extractWord(grid, 60, 50, Direction::Across), "Z");
  EXPECT_EQ(extractWord(grid, 60, 50, Direction::Down), "Z");
}

TEST(ExtractWord, TakesTheFirstThirtyLettersOfALongerRun) {
  Grid grid;
  const std::string run = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHI";  // 35 letters
  for (size_t i = 0; i < run.size(); ++i) {
    grid.set(2, static_cast<int>(i) + 1, run[i]);
    grid.set(static_cast<int>(i) + 1, 40, run[i]);
  }
  EXPECT_EQ(extractWord(grid, 1, 2, Direction::Across), run.substr(0, 30));
  EXPECT_EQ(extractWord(grid, 40, 1, Direction::Down), run.substr(0, 30));
  // The letters past the 30th start no word of their own.
  EXPECT_EQ(extractWord(grid, 31, 2, Direction::Across), "");
  // The run, and a word of one letter across in each of the 35 rows of column 40.
  EXPECT_EQ(wordStarts(grid, Direction::Across).size(), 1u + 35u);
}

TEST(ExtractWord, ReadsTheSolutionWhileSolving) {
  Puzzle puzzle;
  puzzle.solutionGrid = gridOf({"OTTO"});
  puzzle.grid = gridOf({"O"});
  EXPECT_EQ(extractWord(puzzle, 1, 1, Direction::Across), "O");
  puzzle.solving = true;
  EXPECT_EQ(extractWord(puzzle, 1, 1, Direction::Across), "OTTO");
}

TEST(WordStarts, ListsStartsInReadingOrder) {
  const Grid grid = gridOf({"AB C", "D  E"});
  const std::vector<WordStart> across = {{1, 1, "AB"}, {1, 4, "C"}, {2, 1, "D"}, {2, 4, "E"}};
  const std::vector<WordStart> down = {{1, 1, "AD"}, {1, 2, "B"}, {1, 4, "CE"}};
  EXPECT_EQ(wordStarts(grid, Direction::Across), across);
  EXPECT_EQ(wordStarts(grid, Direction::Down), down);
}

TEST(WordStarts, AgreeWithTheCellByCellRuleOnGeneratedGrids) {
  // Every cell tested on its own with isWordStart and extractWord, in
  // reading order: the one-pass scan and the walk must find the same starts
  // and texts.
  for (std::string_view mix : kGeneratedCellMixes) {
    for (uint32_t seed : {1u, 2u, 3u}) {
      const Grid grid = GridGenerator(seed).grid(mix);
      for (const Direction direction : kDirections) {
        std::vector<WordStart> expected;
        for (int row = 1; row <= kGridRows; ++row) {
          for (int column = 1; column <= kGridColumns; ++column) {
            if (isWordStart(grid, column, row, direction)) {
              expected.push_back(WordStart{row, column, extractWord(grid, column, row, direction)});
            }
          }
        }
        EXPECT_EQ(wordStarts(grid, direction), expected)
            << "mix \"" << mix << "\" seed " << seed
            << (direction == Direction::Across ? " across" : " down");
        std::vector<WordStart> walked;
        for (WordWalk walk(grid, direction); walk.next();) {
          walked.push_back(WordStart{walk.row(), walk.column(), ShortText(walk.word())});
        }
        EXPECT_EQ(walked, expected) << "walk, mix \"" << mix << "\" seed " << seed
                                    << (direction == Direction::Across ? " across" : " down");
      }
    }
  }
}

TEST(UsedExtent, CountsEveryCharacterButTheBlank) {
  const struct {
    int row, column;
    char c;
    int lastFilled, height, width;
  } cases[] = {
      {3, 7, '#', 7, 3, 7},
      {1, 1, '\x01', 1, 1, 1},
      {50, 60, 'A', 60, 50, 60},
      {2, 5, '\0', 5, 2, 5},
  };
  for (const auto& c : cases) {
    Grid grid;
    grid.set(c.row, c.column, c.c);
    EXPECT_EQ(lastFilledColumn(grid, c.row), c.lastFilled);
    EXPECT_EQ(lastFilledColumn(grid, c.row == 1 ? 2 : 1), 0);
    EXPECT_EQ(measureUsedExtent(grid), (UsedExtent{c.height, c.width}));
  }
  EXPECT_EQ(measureUsedExtent(gridOf({"  A", "B"})), (UsedExtent{2, 3}));
  EXPECT_EQ(measureUsedExtent(Grid()), (UsedExtent{0, 0}));
}

TEST(UsedExtent, FindsTheLastFilledCellInEveryColumn) {
  // The row is read several cells at a time: a last cell in any column,
  // differing from the blank in one bit only or behind blanks on both
  // sides, must be found, and an earlier filled cell must not hide it.
  for (int column = 1; column <= kGridColumns; ++column) {
    for (char c : {'!', '\xa0', '0', 'A'}) {
      Grid grid;
      grid.set(7, column, c);
      EXPECT_EQ(lastFilledColumn(grid, 7), column) << "column " << column << " char " << int(c);
      grid.set(7, 1, '#');
      EXPECT_EQ(lastFilledColumn(grid, 7), column) << "column " << column << " behind column 1";
      EXPECT_EQ(measureUsedExtent(grid), (UsedExtent{7, column}));
    }
  }
}

TEST(ClearLetters, BlanksLettersAndKeepsEverythingElse) {
  Grid grid = gridOf({"AB#c7 Z\x84"});
  clearLetters(grid);
  EXPECT_EQ(rowText(grid, 1, 8), "  #c7  \x84");
}

}  // namespace
}  // namespace quiblox::editor
