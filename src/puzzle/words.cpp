#include "puzzle/words.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace quiblox::editor {

bool isWordStart(const Grid& grid, int column, int row, Direction direction) {
  if (!grid.letterAt(row, column)) return false;
  return direction == Direction::Across ? !grid.letterAt(row, column - 1)
                                        : !grid.letterAt(row - 1, column);
}

ShortText extractWord(const Grid& grid, int column, int row, Direction direction) {
  ShortText word;
  if (!isWordStart(grid, column, row, direction)) return word;
  while (word.size() < kWordMax && grid.letterAt(row, column)) {
    word.push_back(grid.at(row, column));
    if (direction == Direction::Across) {
      ++column;
    } else {
      ++row;
    }
  }
  return word;
}

ShortText extractWord(const Puzzle& puzzle, int column, int row, Direction direction) {
  return extractWord(puzzle.wordGrid(), column, row, direction);
}

namespace {

// Bit i set when cell i + 1 of the row is a letter 'A'..'Z'. Eight cells at
// a time where the byte order allows: a byte is a letter when its low seven
// bits reach 'A' but not past 'Z' and its high bit is clear; the eight
// answers are then gathered into one byte.
uint64_t letterMask(std::string_view cells) {
  uint64_t mask = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= cells.size(); i += 8) {
      uint64_t chunk;
      std::memcpy(&chunk, cells.data() + i, 8);
      const uint64_t low = chunk & ~kHigh;
      const uint64_t fromA = (low + (0x80 - 'A') * kOnes) & kHigh;
      const uint64_t pastZ = (low + (0x80 - 'Z' - 1) * kOnes) & kHigh;
      const uint64_t letters = fromA & ~pastZ & ~(chunk & kHigh);
      mask |= (((letters >> 7) * 0x0102040810204080ull) >> 56) << i;
    }
    for (; i < cells.size(); ++i) mask |= static_cast<uint64_t>(isGridLetter(cells[i])) << i;
  } else {
    for (size_t i = 0; i < cells.size(); ++i)
      mask |= static_cast<uint64_t>(isGridLetter(cells[i])) << i;
  }
  return mask;
}

}  // namespace

WordScan::WordScan(const Grid& grid, Direction direction) {
  // One mask of letter cells per row (row 0 above the grid and row 51 below
  // it have none): a start across is a letter with no letter before it in
  // its row, a start down one with no letter above it.
  std::array<uint64_t, kGridRows + 2> letters{};
  for (int row = 1; row <= kGridRows; ++row)
    letters[static_cast<size_t>(row)] = letterMask(grid.row(row));
  // A word start is followed by a non-letter or the end of the run; room
  // for the most there can be, which is never cleared.
  starts_.reserve(kGridRows * kGridColumns / 2);
  constexpr auto kRows = static_cast<size_t>(kGridRows);
  constexpr auto kColumns = static_cast<size_t>(kGridColumns);
  if (direction == Direction::Across) {
    for (size_t row = 1; row <= kRows; ++row) {
      const uint64_t here = letters[row];
      const size_t first = (row - 1) * kColumns;
      std::copy_n(grid.row(static_cast<int>(row)).data(), kColumns, cells_.data() + first);
      for (uint64_t starts = here & ~(here << 1); starts != 0; starts &= starts - 1) {
        const auto column = static_cast<size_t>(std::countr_zero(starts));
        const size_t length =
            std::min(static_cast<size_t>(std::countr_one(here >> column)), kWordMax);
        starts_.push_back(Start{static_cast<uint8_t>(row), static_cast<uint8_t>(column + 1),
                                static_cast<uint8_t>(length),
                                static_cast<uint16_t>(first + column)});
      }
    }
    return;
  }
  for (size_t row = 0; row < kRows; ++row) {
    const char* cells = grid.row(static_cast<int>(row) + 1).data();
    for (size_t column = 0; column < kColumns; ++column)
      cells_[column * kRows + row] = cells[column];
  }
  // Bit r-1 of a column's mask set when its cell in row r is a letter.
  std::array<uint64_t, kGridColumns> columnLetters{};
  for (size_t column = 0; column < kColumns; ++column) {
    columnLetters[column] = letterMask(std::string_view(cells_.data() + column * kRows, kRows));
  }
  for (size_t row = 1; row <= kRows; ++row) {
    for (uint64_t starts = letters[row] & ~letters[row - 1]; starts != 0; starts &= starts - 1) {
      const auto column = static_cast<size_t>(std::countr_zero(starts));
      const size_t length = std::min(
          static_cast<size_t>(std::countr_one(columnLetters[column] >> (row - 1))), kWordMax);
      starts_.push_back(Start{static_cast<uint8_t>(row), static_cast<uint8_t>(column + 1),
                              static_cast<uint8_t>(length),
                              static_cast<uint16_t>(column * kRows + row - 1)});
    }
  }
}

std::vector<WordStart> wordStarts(const Grid& grid, Direction direction) {
  const WordScan scan(grid, direction);
  std::vector<WordStart> starts;
  starts.reserve(scan.size());
  for (size_t i = 0; i < scan.size(); ++i) starts.push_back(scan.start(i));
  return starts;
}

bool WordWalk::nextRow() {
  if (row_ == kGridRows) return false;
  ++row_;
  above_ = here_;
  here_ = letterMask(cells_.substr(static_cast<size_t>(row_ - 1) * kGridColumns, kGridColumns));
  starts_ = direction_ == Direction::Across ? here_ & ~(here_ << 1) : here_ & ~above_;
  return true;
}

int lastFilledColumn(const Grid& grid, int row) {
  // Eight blank cells at a time from the end, then cell by cell.
  const std::string_view cells = grid.row(row);
  constexpr uint64_t kEightBlanks = 0x0101010101010101ull * static_cast<uint8_t>(kBlankCell);
  size_t end = cells.size();
  for (uint64_t chunk; end >= 8; end -= 8) {
    std::memcpy(&chunk, cells.data() + end - 8, 8);
    if (chunk != kEightBlanks) break;
  }
  while (end > 0 && cells[end - 1] == kBlankCell) --end;
  return static_cast<int>(end);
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

void clearLetters(Grid& grid) {
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      if (isGridLetter(grid.at(row, column))) grid.set(row, column, kBlankCell);
    }
  }
}

}  // namespace quiblox::editor
