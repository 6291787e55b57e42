#include "dictionary/block_format.h"

#include <cstring>

namespace quiblox::dictionary {
namespace {

// A fixed permutation of the 256 byte values: an affine map with an odd
// multiplier, which is a bijection modulo 256.
constexpr uint16_t kAffineFactor = 167;
constexpr uint16_t kAffineAddend = 91;
constexpr std::array<uint8_t, 256> makeSubstitution() {
  std::array<uint8_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i)
    table[i] = static_cast<uint8_t>((i * kAffineFactor + kAffineAddend) & 0xFFu);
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
  // Sixteen bytes at a time: the substitution is computed, (b * 167 + 91)
  // in eight 16-bit lanes for both bytes of each lane at once, and the
  // running key is sixteen consecutive byte values that step by 16. Several
  // times the pace of the table walk on a 60 KB block; the tail goes
  // through the table.
  using Lanes = uint16_t __attribute__((vector_size(16)));
  using Bytes = uint8_t __attribute__((vector_size(16)));
  constexpr uint16_t kLowByte = 0xFF;
  Bytes key;
  for (int i = 0; i < 16; ++i) key[i] = static_cast<uint8_t>(keyStart + i);
  size_t i = 0;
  for (; i + 16 <= length; i += 16) {
    Lanes lanes;
    std::memcpy(&lanes, bytes + i, 16);
    const Lanes low = ((lanes & kLowByte) * kAffineFactor + kAffineAddend) & kLowByte;
    const Lanes high = (((lanes >> 8) * kAffineFactor + kAffineAddend) & kLowByte) << 8;
    const Lanes substituted = low | high;
    Bytes plain;
    std::memcpy(&plain, &substituted, 16);
    plain ^= key;
    std::memcpy(bytes + i, &plain, 16);
    key += static_cast<uint8_t>(16);
  }
  uint8_t k = static_cast<uint8_t>(keyStart + i);
  for (; i < length; ++i, ++k) bytes[i] = kSubstitution[bytes[i]] ^ k;
}

void scramble(uint8_t* bytes, size_t length, uint8_t keyStart) {
  uint8_t k = keyStart;
  for (size_t i = 0; i < length; ++i, ++k) bytes[i] = kInverse[static_cast<uint8_t>(bytes[i] ^ k)];
}

}  // namespace quiblox::dictionary
