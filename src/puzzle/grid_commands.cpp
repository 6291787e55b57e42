#include "puzzle/grid_commands.h"

#include <algorithm>

#include "base/text_lines.h"
#include "puzzle/words.h"

namespace quiblox::editor {

bool isStorableReplacement(char c) { return c != '\n' && c != '\x1a'; }

GridEdit replaceCharacter(Grid& grid, char oldChar, char newChar, GridObserver& observer) {
  if (!isStorableReplacement(newChar)) return GridEdit::refused;
  if (oldChar == newChar) return GridEdit::unchanged;
  bool changed = false;
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      if (grid.at(row, column) == oldChar) {
        grid.set(row, column, newChar);
        changed = true;
      }
    }
  }
  if (!changed) return GridEdit::unchanged;
  observer.gridChanged();
  return GridEdit::done;
}

bool lineActionFor(char rowOrColumn, char insertOrDelete, LineAction& action) {
  const bool row = rowOrColumn == 'Z';
  if (!row && rowOrColumn != 'K') return false;
  if (insertOrDelete == 'E') {
    action = row ? LineAction::insertRow : LineAction::insertColumn;
  } else if (insertOrDelete == 'L') {
    action = row ? LineAction::deleteRow : LineAction::deleteColumn;
  } else {
    return false;
  }
  return true;
}

GridEdit insertDeleteLine(Grid& grid, LineAction action, int cursorRow, int cursorCol,
                          GridObserver& observer) {
  if (!Grid::contains(cursorRow, cursorCol)) return GridEdit::refused;
  switch (action) {
    case LineAction::insertRow:
      for (int row = kGridRows; row > cursorRow; --row) {
        for (int column = 1; column <= kGridColumns; ++column)
          grid.set(row, column, grid.at(row - 1, column));
      }
      for (int column = 1; column <= kGridColumns; ++column)
        grid.set(cursorRow, column, kBlankCell);
      break;
    case LineAction::insertColumn:
      for (int row = 1; row <= kGridRows; ++row) {
        for (int column = kGridColumns; column > cursorCol; --column)
          grid.set(row, column, grid.at(row, column - 1));
        grid.set(row, cursorCol, kBlankCell);
      }
      break;
    case LineAction::deleteRow:
      for (int row = cursorRow; row < kGridRows; ++row) {
        for (int column = 1; column <= kGridColumns; ++column)
          grid.set(row, column, grid.at(row + 1, column));
      }
      for (int column = 1; column <= kGridColumns; ++column)
        grid.set(kGridRows, column, kBlankCell);
      break;
    case LineAction::deleteColumn:
      for (int row = 1; row <= kGridRows; ++row) {
        for (int column = cursorCol; column < kGridColumns; ++column)
          grid.set(row, column, grid.at(row, column + 1));
        grid.set(row, kGridColumns, kBlankCell);
      }
      break;
  }
  observer.gridChanged();
  return GridEdit::done;
}

void transposeSquare(Grid& grid) {
  constexpr int size = std::min(kGridRows, kGridColumns);
  for (int i = 1; i <= size; ++i) {
    for (int j = i + 1; j <= size; ++j) {
      char c = grid.at(i, j);
      grid.set(i, j, grid.at(j, i));
      grid.set(j, i, c);
    }
  }
}

AlignResult transposeGrid(Puzzle& puzzle, GridObserver& observer) {
  transposeSquare(puzzle.grid);
  puzzle.acrossDefinitions.swap(puzzle.downDefinitions);
  AlignResult removed = alignDefinitionLists(puzzle);
  observer.gridChanged();
  return removed;
}

bool blockInsideGrid(const Block& block) {
  return block.height >= 1 && block.width >= 1 && Grid::contains(block.row, block.column) &&
         Grid::contains(block.lastRow(), block.lastColumn());
}

bool blocksOverlap(const Block& source, const Block& target) {
  auto inTarget = [&target](int column, int row) {
    return column >= target.column && column <= target.lastColumn() && row >= target.row &&
           row <= target.lastRow();
  };
  return inTarget(source.column, source.row) || inTarget(source.lastColumn(), source.row) ||
         inTarget(source.column, source.lastRow()) ||
         inTarget(source.lastColumn(), source.lastRow());
}

BlockEdit copyMoveBlock(Grid& grid, const Block& source, int targetRow, int targetColumn, bool move,
                        GridObserver& observer) {
  const Block target{targetRow, targetColumn, source.height, source.width};
  if (!blockInsideGrid(source) || !blockInsideGrid(target)) return BlockEdit::outsideGrid;
  if (!move && blocksOverlap(source, target)) return BlockEdit::overlap;
  const Grid before = grid;
  if (move) {
    for (int i = 0; i < source.height; ++i) {
      for (int j = 0; j < source.width; ++j)
        grid.set(source.row + i, source.column + j, kBlankCell);
    }
  }
  for (int i = 0; i < source.height; ++i) {
    for (int j = 0; j < source.width; ++j) {
      grid.set(target.row + i, target.column + j, before.at(source.row + i, source.column + j));
    }
  }
  observer.gridChanged();
  return BlockEdit::done;
}

bool validTextRegion(const TextRegion& region) {
  return Grid::contains(region.originRow, region.originColumn) &&
         validLineCount(region.lines, region.originRow) &&
         validColumnCount(region.columns, region.originColumn) &&
         validFirstLine(region.firstLine) && validFirstColumn(region.firstColumn);
}

TextReadResult readTextIntoGrid(Grid& grid, std::string_view fileBytes, const TextRegion& region,
                                bool solving, GridObserver& observer) {
  TextReadResult result;
  if (!validTextRegion(region)) {
    result.refused = true;
    return result;
  }
  if (solving) {
    const Grid before = grid;
    clearLetters(grid);
    result.changed = !(grid == before);
  }
  // Only the columns that a line has: the last taken column is 60 even
  // when firstColumn + columns would reach beyond.
  const int lastColumn = std::min(region.firstColumn + region.columns - 1, kGridColumns);
  TextLines lines(fileBytes);
  std::string_view line;
  for (int number = 1; number < region.firstLine + region.lines && lines.next(line); ++number) {
    if (number < region.firstLine) continue;
    const int row = region.originRow + number - region.firstLine;
    for (int column = region.firstColumn; column <= lastColumn; ++column) {
      const char c = static_cast<size_t>(column) <= line.size()
                         ? line[static_cast<size_t>(column - 1)]
                         : kBlankCell;
      const int targetColumn = region.originColumn + column - region.firstColumn;
      if (solving &&
          !((isGridLetter(c) || c == kBlankCell) && grid.at(row, targetColumn) == kBlankCell)) {
        continue;
      }
      grid.set(row, targetColumn, c);
      ++result.cellsWritten;
    }
  }
  if (result.cellsWritten > 0) result.changed = true;
  if (result.changed) observer.gridChanged();
  return result;
}

}  // namespace quiblox::editor
