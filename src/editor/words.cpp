#include "editor/words.h"

#include <array>
#include <string_view>

namespace quiblox::editor {

bool isWordStart(const Grid& grid, int column, int row, bool across) {
  if (!grid.letterAt(row, column)) return false;
  return across ? !grid.letterAt(row, column - 1) : !grid.letterAt(row - 1, column);
}

ShortText extractWord(const Grid& grid, int column, int row, bool across) {
  ShortText word;
  if (!isWordStart(grid, column, row, across)) return word;
  while (word.size() < kWordMax && grid.letterAt(row, column)) {
    word.push_back(grid.at(row, column));
    if (across) {
      ++column;
    } else {
      ++row;
    }
  }
  return word;
}

ShortText extractWord(const EditorState& state, int column, int row, bool across) {
  return extractWord(state.wordGrid(), column, row, across);
}

std::vector<WordStart> wordStarts(const Grid& grid, bool across) {
  // Scans the rows as they are stored: a start is a letter whose
  // predecessor in the direction is no letter or lies outside the grid.
  std::array<std::string_view, kGridRows + 1> rows{};
  for (int row = 1; row <= kGridRows; ++row) rows[static_cast<size_t>(row)] = grid.row(row);
  std::vector<WordStart> starts;
  starts.reserve(256);
  for (size_t row = 1; row <= kGridRows; ++row) {
    const std::string_view cells = rows[row];
    for (size_t i = 0; i < cells.size(); ++i) {
      if (!isGridLetter(cells[i])) continue;
      WordStart start{static_cast<int>(row), static_cast<int>(i) + 1, {}};
      if (across) {
        if (i > 0 && isGridLetter(cells[i - 1])) continue;
        size_t end = i;
        while (end < cells.size() && end - i < kWordMax && isGridLetter(cells[end])) ++end;
        start.word.assign(cells.substr(i, end - i));
      } else {
        if (row > 1 && isGridLetter(rows[row - 1][i])) continue;
        for (size_t down = row; down <= kGridRows && start.word.size() < kWordMax && isGridLetter(rows[down][i]);
             ++down) {
          start.word.push_back(rows[down][i]);
        }
      }
      starts.push_back(std::move(start));
    }
  }
  return starts;
}

int lastFilledColumn(const Grid& grid, int row) {
  for (int column = kGridColumns; column >= 1; --column) {
    if (grid.at(row, column) != kBlankCell) return column;
  }
  return 0;
}

UsedExtent measureUsedExtent(const Grid& grid) {
  UsedExtent extent;
  for (int row = kGridRows; row >= 1; --row) {
    int last = lastFilledColumn(grid, row);
    if (last > 0) {
      if (last > extent.width) extent.width = last;
      if (row > extent.height) extent.height = row;
    }
  }
  return extent;
}

void updateUsedExtent(EditorState& state) {
  if (state.cursorRow > state.usedHeight || state.cursorCol > state.usedWidth) {
    UsedExtent extent = measureUsedExtent(state.grid);
    state.usedHeight = extent.height;
    state.usedWidth = extent.width;
  }
}

void clearLetters(Grid& grid) {
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      if (isGridLetter(grid.at(row, column))) grid.set(row, column, kBlankCell);
    }
  }
}

}  // namespace quiblox::editor
