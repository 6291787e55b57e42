// Reproducible grids full of short, often repeated words, for tests that
// hold the fast word and pairing scans against plain cell-by-cell rules.
#pragma once

#include <cstdint>
#include <string_view>

#include "puzzle/grid.h"

namespace quiblox::editor {

// A small linear congruential generator: the same seed, the same grid.
class GridGenerator {
 public:
  explicit GridGenerator(uint32_t seed) : state_(seed) {}
  uint32_t next(uint32_t bound) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % bound;
  }

  // Every cell drawn from `cells`; a cell repeated there is drawn more often.
  Grid grid(std::string_view cells) {
    Grid grid;
    for (int row = 1; row <= kGridRows; ++row) {
      for (int column = 1; column <= kGridColumns; ++column) {
        grid.set(row, column, cells[next(static_cast<uint32_t>(cells.size()))]);
      }
    }
    return grid;
  }

 private:
  uint32_t state_;
};

// Cell mixes: few letters make many equal words; runs of one letter make
// words longer than 30; the CP437 umlaut, control bytes and the characters
// next to the capitals are no letters.
inline constexpr std::string_view kGeneratedCellMixes[] = {
    "AB#",
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAB ",
    "ABC \x84\x01#",
    "ZZZZ#",
    "AB          ",
    // The neighbours of 'A'..'Z', and bytes that are 'A' and 'Z' with the
    // high bit set.
    "AZAZAZ@[`az\x80\xc1\xda\xff",
};

}  // namespace quiblox::editor
