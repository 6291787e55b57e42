// Small word lists and grids for the fill-in builder's tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "editor/grid.h"
#include "editor/grid_observer.h"
#include "fillin/fill_in_list.h"
#include "fillin/word_placement.h"

namespace quiblox::fillin::testing {

// A list of these words (any order), all letters worth `points`.
inline void fillList(FillInList& list, std::initializer_list<std::string_view> words,
                     int height = 10, int width = 10, int points = 1) {
  list.clear();
  for (std::string_view word : words) list.add(word);
  list.maxHeight = static_cast<int16_t>(height);
  list.maxWidth = static_cast<int16_t>(width);
  list.letterPoints.fill(static_cast<uint8_t>(points));
}

// An observer that keeps its own picture of the grid: what a screen showing
// only the cells it was told about would show.
class ScreenCopy final : public editor::GridObserver {
 public:
  explicit ScreenCopy(const editor::Grid& grid) : grid_(grid), shown(grid) {}
  void cellChanged(int row, int column) override {
    shown.set(row, column, grid_.at(row, column));
    ++cellsTold;
  }
  void gridChanged() override { shown = grid_; }

 private:
  const editor::Grid& grid_;

 public:
  editor::Grid shown;
  int cellsTold = 0;
};

// Stops at the n-th question (never for n = 0).
class AbortAfter final : public AbortCheck {
 public:
  explicit AbortAfter(int n) : left_(n) {}
  bool abortRequested() override { return left_ > 0 && --left_ == 0; }

 private:
  int left_;
};

}  // namespace quiblox::fillin::testing
