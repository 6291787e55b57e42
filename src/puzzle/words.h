// Words of the grid: a word is a maximal run of letter cells across or down;
// it starts at its first letter, and its text is at most its first 30
// letters (a longer run still ends only at its first non-letter).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/direction.h"
#include "base/short_text.h"
#include "puzzle/grid.h"
#include "puzzle/puzzle.h"

namespace quiblox::editor {

inline constexpr size_t kWordMax = 30;

// True when a word in that direction starts at the cell.
bool isWordStart(const Grid& grid, int column, int row, Direction direction);

// The text of the word that starts at the cell in that direction, or empty
// when none starts there (also for a cell outside the grid).
ShortText extractWord(const Grid& grid, int column, int row, Direction direction);
// The same on the grid words are read from: the solution while solving.
ShortText extractWord(const Puzzle& puzzle, int column, int row, Direction direction);

struct WordStart {
  int row = 0;
  int column = 0;
  ShortText word;  // its text, at most 30 letters; its cells are word.size() long
  friend bool operator==(const WordStart&, const WordStart&) = default;
};

// Every word start of one direction in reading order (rows 1 to 50, within
// a row columns 1 to 60), found from masks of letter cells per row (and per
// column for words down), a word's length from the run of ones at its
// start. The scan keeps its own copy of the cells, row by row for words
// across and column by column for words down, so that every word's letters
// lie one after another: words are handed out as views into it, and pairing
// and alignment compare words without building a text for each.
class WordScan {
 public:
  WordScan(const Grid& grid, Direction direction);

  size_t size() const { return starts_.size(); }
  int row(size_t index) const { return starts_[index].row; }
  int column(size_t index) const { return starts_[index].column; }
  // At most the word's first 30 letters; valid as long as the scan.
  std::string_view word(size_t index) const {
    return std::string_view(cells_.data() + starts_[index].offset, starts_[index].length);
  }
  WordStart start(size_t index) const {
    return WordStart{row(index), column(index), ShortText(word(index))};
  }

 private:
  struct Start {
    uint8_t row;
    uint8_t column;
    uint8_t length;
    uint16_t offset;  // of the first letter in `cells_`
  };
  // The grid's cells: across, row after row (cell (r, c) at (r-1)*60 + c-1);
  // down, column after column (cell (r, c) at (c-1)*50 + r-1).
  std::array<char, static_cast<size_t>(kGridRows) * kGridColumns> cells_;
  std::vector<Start> starts_;
};

// The same starts with their texts.
std::vector<WordStart> wordStarts(const Grid& grid, Direction direction);

// The word starts of one direction one at a time, in the reading order of
// WordScan, read from the grid only as far as the walk has come: a caller
// that stops early (the check that a list is already in grid order stops
// at the list's last node) pays only for the rows it reached. Holds on to
// the grid, which must not change during the walk.
class WordWalk {
 public:
  WordWalk(const Grid& grid, Direction direction) : cells_(grid.cells()), direction_(direction) {}

  // Moves to the next word start; false when there is none left.
  bool next() {
    while (starts_ == 0) {
      if (!nextRow()) return false;
    }
    const auto column = static_cast<size_t>(std::countr_zero(starts_));
    starts_ &= starts_ - 1;
    column_ = static_cast<int>(column) + 1;
    const char* first = cells_.data() + static_cast<size_t>(row_ - 1) * kGridColumns + column;
    if (direction_ == Direction::Across) {
      word_ = std::string_view(
          first, std::min(static_cast<size_t>(std::countr_one(here_ >> column)), kWordMax));
      return true;
    }
    // Down: the letters below the start, 60 cells apart, up to the first
    // non-letter, the grid's bottom or the 30th letter.
    const size_t rows = std::min(static_cast<size_t>(kGridRows - row_ + 1), kWordMax);
    size_t length = 0;
    while (length < rows && isGridLetter(first[length * kGridColumns])) {
      down_[length] = first[length * kGridColumns];
      ++length;
    }
    word_ = std::string_view(down_.data(), length);
    return true;
  }
  int row() const { return row_; }
  int column() const { return column_; }
  // At most the word's first 30 letters; valid until the next call of next().
  std::string_view word() const { return word_; }

 private:
  // Moves to the next row and finds its starts; false after the last row.
  bool nextRow();

  std::string_view cells_;
  Direction direction_;
  int row_ = 0;  // the row the walk is in; 0 before the first
  int column_ = 0;
  uint64_t above_ = 0;   // letter cells of the row above, bit c-1 for column c
  uint64_t here_ = 0;    // letter cells of the row
  uint64_t starts_ = 0;  // the row's starts not yet handed out
  std::string_view word_;
  std::array<char, kWordMax> down_;  // the letters of a word down, gathered
};

// The last column 60..1 of the row whose cell is not ' ', 0 if none.
int lastFilledColumn(const Grid& grid, int row);

struct UsedExtent {
  int height = 0;  // last row with a non-blank cell
  int width = 0;   // last column with a non-blank cell in any row
  friend bool operator==(const UsedExtent&, const UsedExtent&) = default;
};
// The smallest rectangle from (1,1) that holds every cell other than ' '.
UsedExtent measureUsedExtent(const Grid& grid);

// Every letter cell 'A'..'Z' becomes ' '; the other cells stay.
void clearLetters(Grid& grid);

}  // namespace quiblox::editor
