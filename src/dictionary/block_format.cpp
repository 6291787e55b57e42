#include "dictionary/block_format.h"

namespace quiblox::dictionary {
namespace {

// A fixed permutation of the 256 byte values: an affine map with an odd
// multiplier, which is a bijection modulo 256.
constexpr std::array<uint8_t, 256> makeSubstitution() {
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>((i * 167 + 91) & 0xFF);
  return table;
}

constexpr std::array<uint8_t, 256> makeInverse(const std::array<uint8_t, 256>& forward) {
  std::array<uint8_t, 256> inverse{};
  for (int i = 0; i < 256; ++i) inverse[forward[i]] = static_cast<uint8_t>(i);
  return inverse;
}

constexpr std::array<uint8_t, 256> kSubstitution = makeSubstitution();
constexpr std::array<uint8_t, 256> kInverse = makeInverse(kSubstitution);

}  // namespace

const std::array<uint8_t, 256>& substitutionTable() { return kSubstitution; }

void unscramble(uint8_t* bytes, size_t length, uint8_t keyStart) {
  uint8_t k = keyStart;
  for (size_t i = 0; i < length; ++i, ++k) bytes[i] = kSubstitution[bytes[i]] ^ k;
}

void scramble(uint8_t* bytes, size_t length, uint8_t keyStart) {
  uint8_t k = keyStart;
  for (size_t i = 0; i < length; ++i, ++k) bytes[i] = kInverse[static_cast<uint8_t>(bytes[i] ^ k)];
}

}  // namespace quiblox::dictionary
