// The puzzle grid as a value: 50 rows by 60 columns of CP437 characters,
// numbered from 1 as the user sees them. Every access is checked, so a
// command computing a cell from user input can never touch memory outside
// the grid: reading or writing outside throws std::out_of_range, and
// `letterAt` answers "no letter" for any cell outside.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace quiblox::editor {

inline constexpr int kGridRows = 50;
inline constexpr int kGridColumns = 60;
inline constexpr char kBlankCell = ' ';

// Letter cells hold 'A'..'Z'; every other character separates words.
inline constexpr bool isGridLetter(char c) { return c >= 'A' && c <= 'Z'; }

class Grid {
 public:
  Grid() { cells_.fill(kBlankCell); }

  static constexpr bool contains(int row, int column) {
    return row >= 1 && row <= kGridRows && column >= 1 && column <= kGridColumns;
  }

  char at(int row, int column) const { return cells_[indexOf(row, column)]; }
  void set(int row, int column, char c) { cells_[indexOf(row, column)] = c; }

  // True only for a letter cell inside the grid, so neighbour tests at the
  // edges need no range checks of their own.
  bool letterAt(int row, int column) const {
    return contains(row, column) && isGridLetter(cells_[uncheckedIndex(row, column)]);
  }

  void clear() { cells_.fill(kBlankCell); }

  // Stores `cells` into the row from column 1 on, at most 60 of them; the
  // rest of the row keeps its cells.
  void setRowStart(int row, std::string_view cells) {
    if (row < 1 || row > kGridRows) throw std::out_of_range("grid row outside 1..50");
    const size_t count = std::min(cells.size(), static_cast<size_t>(kGridColumns));
    std::copy_n(cells.data(), count, cells_.data() + uncheckedIndex(row, 1));
  }

  // The 60 cells of a row, for scanning a row at once.
  std::string_view row(int row) const {
    if (row < 1 || row > kGridRows) throw std::out_of_range("grid row outside 1..50");
    return std::string_view(cells_.data() + uncheckedIndex(row, 1), kGridColumns);
  }

  // All cells, row after row: cell (r, c) at (r-1)*60 + c-1, so that a
  // column is read in steps of 60.
  std::string_view cells() const { return std::string_view(cells_.data(), cells_.size()); }

  friend bool operator==(const Grid&, const Grid&) = default;

 private:
  static constexpr size_t uncheckedIndex(int row, int column) {
    return static_cast<size_t>(row - 1) * kGridColumns + static_cast<size_t>(column - 1);
  }
  static size_t indexOf(int row, int column) {
    if (!contains(row, column)) throw std::out_of_range("grid cell outside 50 x 60");
    return uncheckedIndex(row, column);
  }

  std::array<char, static_cast<size_t>(kGridRows) * kGridColumns> cells_{};
};

}  // namespace quiblox::editor
