#include "dictionary/block_format.h"

#include <cstring>

namespace quiblox::dictionary {
namespace {

// A fixed permutation of the 256 byte values: an affine map with an odd
// multiplier, which is a bijection modulo 256.
constexpr uint32_t kAffineFactor = 167;
constexpr uint32_t kAffineAddend = 91;
constexpr std::array<uint8_t, 256> makeSubstitution() {
  std::array<uint8_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i)
    table[i] = static_cast<uint8_t>((i * kAffineFactor + kAffineAddend) & 0xFF);
  return table;
}

// The eight bytes of a and b added lane by lane, modulo 256 each.
constexpr uint64_t addBytewise(uint64_t a, uint64_t b) {
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  return ((a & ~kHigh) + (b & ~kHigh)) ^ ((a ^ b) & kHigh);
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
  // Eight bytes at a time in one 64-bit word: the substitution is computed
  // (b * 167 + 91) in four 16-bit lanes for the even bytes and four for the
  // odd ones, and the running key is eight consecutive byte values that
  // step by 8. About three times the pace of the table walk on a 60 KB
  // block; the tail goes through the table.
  constexpr uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
  constexpr uint64_t kAddend = uint64_t{kAffineAddend} * 0x0001000100010001ull;
  constexpr uint64_t kKeyStep = 0x0808080808080808ull;
  uint64_t key = addBytewise(0x0706050403020100ull, keyStart * 0x0101010101010101ull);
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    const uint64_t even = ((word & kLowBytes) * kAffineFactor + kAddend) & kLowBytes;
    const uint64_t odd = ((((word >> 8) & kLowBytes) * kAffineFactor + kAddend) & kLowBytes) << 8;
    word = (even | odd) ^ key;
    std::memcpy(bytes + i, &word, 8);
    key = addBytewise(key, kKeyStep);
  }
  uint8_t k = static_cast<uint8_t>(keyStart + i);
  for (; i < length; ++i, ++k) bytes[i] = kSubstitution[bytes[i]] ^ k;
}

void scramble(uint8_t* bytes, size_t length, uint8_t keyStart) {
  uint8_t k = keyStart;
  for (size_t i = 0; i < length; ++i, ++k) bytes[i] = kInverse[static_cast<uint8_t>(bytes[i] ^ k)];
}

}  // namespace quiblox::dictionary
