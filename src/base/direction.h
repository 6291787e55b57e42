// The two directions a word of the grid runs in. The lists, the pages and
// the checks take them across first, which is the order of kDirections.
#pragma once

#include <array>
#include <cstdint>

namespace quiblox {

enum class Direction : uint8_t { Across, Down };

inline constexpr std::array<Direction, 2> kDirections{Direction::Across, Direction::Down};

inline constexpr Direction perpendicular(Direction direction) {
  return direction == Direction::Across ? Direction::Down : Direction::Across;
}

}  // namespace quiblox
