#include "editor/words.h"

#include <algorithm>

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

WordScan::WordScan(const Grid& grid, bool across) {
  constexpr size_t kRows = kGridRows;
  constexpr size_t kColumns = kGridColumns;
  starts_.reserve(256);
  auto add = [this](size_t row, size_t column, size_t length, size_t offset) {
    starts_.push_back(Start{static_cast<uint8_t>(row), static_cast<uint8_t>(column),
                            static_cast<uint8_t>(std::min(length, kWordMax)), static_cast<uint16_t>(offset)});
  };
  if (across) {
    // The copy is the grid row by row; a start is the first letter of a
    // run within a row.
    for (size_t row = 1; row <= kRows; ++row) {
      const std::string_view cells = grid.row(static_cast<int>(row));
      const size_t base = (row - 1) * kColumns;
      std::copy(cells.begin(), cells.end(), cells_.begin() + static_cast<std::ptrdiff_t>(base));
      for (size_t i = 0; i < kColumns;) {
        if (!isGridLetter(cells[i])) {
          ++i;
          continue;
        }
        size_t end = i + 1;
        while (end < kColumns && isGridLetter(cells[end])) ++end;
        add(row, i + 1, end - i, base + i);
        i = end;
      }
    }
    return;
  }
  // The copy is the grid column by column, so that the letters of a word
  // down follow each other. A start is a letter with no letter above it;
  // the starts are still listed row by row.
  for (size_t row = 1; row <= kRows; ++row) {
    const std::string_view cells = grid.row(static_cast<int>(row));
    for (size_t i = 0; i < kColumns; ++i) cells_[i * kRows + (row - 1)] = cells[i];
  }
  for (size_t row = 1; row <= kRows; ++row) {
    for (size_t i = 0; i < kColumns; ++i) {
      const size_t offset = i * kRows + (row - 1);
      if (!isGridLetter(cells_[offset]) || (row > 1 && isGridLetter(cells_[offset - 1]))) continue;
      const size_t room = std::min(kRows + 1 - row, kWordMax);
      size_t length = 1;
      while (length < room && isGridLetter(cells_[offset + length])) ++length;
      add(row, i + 1, length, offset);
    }
  }
}

std::vector<WordStart> wordStarts(const Grid& grid, bool across) {
  const WordScan scan(grid, across);
  std::vector<WordStart> starts;
  starts.reserve(scan.size());
  for (size_t i = 0; i < scan.size(); ++i) starts.push_back(scan.start(i));
  return starts;
}

int lastFilledColumn(const Grid& grid, int row) {
  const size_t last = grid.row(row).find_last_not_of(kBlankCell);
  return last == std::string_view::npos ? 0 : static_cast<int>(last) + 1;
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
