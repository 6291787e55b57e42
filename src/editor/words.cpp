#include "editor/words.h"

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
  std::vector<WordStart> starts;
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      if (isWordStart(grid, column, row, across)) {
        starts.push_back(WordStart{row, column, extractWord(grid, column, row, across)});
      }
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
