// Grids written as rows of text, for the editor's tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "puzzle/grid.h"
#include "puzzle/grid_observer.h"

namespace quiblox::editor {

// Row 1 is the first text, and so on; characters fill columns 1, 2, ...
inline Grid gridOf(std::initializer_list<std::string_view> rows, int firstRow = 1) {
  Grid grid;
  int row = firstRow;
  for (std::string_view text : rows) {
    for (size_t i = 0; i < text.size(); ++i) grid.set(row, static_cast<int>(i) + 1, text[i]);
    ++row;
  }
  return grid;
}

// The first `width` cells of a row as text.
inline std::string rowText(const Grid& grid, int row, int width) {
  std::string text;
  for (int column = 1; column <= width; ++column) text.push_back(grid.at(row, column));
  return text;
}

class CountingObserver : public GridObserver {
 public:
  void cellChanged(int, int) override { ++cells; }
  void gridChanged() override { ++redraws; }
  int cells = 0;
  int redraws = 0;
};

}  // namespace quiblox::editor
