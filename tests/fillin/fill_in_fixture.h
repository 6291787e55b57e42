// Small word lists and grids for the fill-in builder's tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "fillin/fill_in_list.h"
#include "fillin/word_placement.h"
#include "puzzle/grid.h"
#include "puzzle/grid_observer.h"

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

// `count` made-up words of 2..maxLength letters, the same for the same
// seed, with letters drawn about as often as in German words.
inline void fillMadeUpList(FillInList& list, int count, uint32_t seed, int maxLength, int height,
                           int width) {
  static constexpr std::string_view kLetterPool =
      "EEEEEEENNNNIIIIISSSSRRRRAAAAATTTTDDDHHHUUULLLCCGGMMOOOBBWFKZPVJYXQ";
  list.clear();
  uint64_t state = seed;
  auto next = [&state](uint32_t n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>((state >> 33) % n);
  };
  while (list.wordCount() < count) {
    std::string word;
    const int length = 2 + static_cast<int>(next(static_cast<uint32_t>(maxLength - 1)));
    for (int i = 0; i < length; ++i)
      word.push_back(kLetterPool[next(static_cast<uint32_t>(kLetterPool.size()))]);
    list.add(word);
  }
  list.maxHeight = static_cast<int16_t>(height);
  list.maxWidth = static_cast<int16_t>(width);
  for (size_t letter = 0; letter < list.letterPoints.size(); ++letter)
    list.letterPoints[letter] = static_cast<uint8_t>(1 + letter % 5);
}

}  // namespace quiblox::fillin::testing
