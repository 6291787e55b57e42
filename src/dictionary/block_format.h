// The dictionary files' format, shared by the program's block reader and the
// build-time tool that writes the files: the block directory and the
// scrambling of block bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quiblox::dictionary {

inline constexpr size_t kBlockBufferSize = 65520;
inline constexpr int kBlockCount = 27;  // 0 = abbreviations, 1..26 = A..Z

struct BlockDescriptor {
  uint16_t fileAndHigh = 0;  // bit 15: second file; bits 0-14: offset bits 16-30
  uint16_t low = 0;          // offset bits 0-15
  uint16_t length = 0;
  uint8_t keyStart = 0;
  friend bool operator==(const BlockDescriptor&, const BlockDescriptor&) = default;
};

using BlockDirectory = std::array<BlockDescriptor, kBlockCount>;

// The fixed byte substitution that comes before the running key.
const std::array<uint8_t, 256>& substitutionTable();

// p[i] = substitutionTable[b[i]] XOR k[i], k[0] = keyStart, k[i+1] = k[i]+1.
void unscramble(uint8_t* bytes, size_t length, uint8_t keyStart);
// The inverse, used only by the tool that writes the files.
void scramble(uint8_t* bytes, size_t length, uint8_t keyStart);

}  // namespace quiblox::dictionary
