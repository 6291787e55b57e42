// The scrambling of block bytes: unscramble undoes scramble and gives,
// byte for byte, p[i] = substitutionTable[b[i]] XOR k[i] with a running
// key that starts at the block's key and wraps at 256.
#include "dictionary/block_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quiblox::dictionary {
namespace {

// Every byte value, then more, so that each length sees the whole table.
std::vector<uint8_t> sampleBytes(size_t length) {
  std::vector<uint8_t> bytes(length);
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
  return bytes;
}

TEST(BlockScrambling, UnscrambleGivesTheTableAndTheRunningKeyForEveryLengthAndKeyStart) {
  // Lengths around the word size, a whole table's worth and a block's worth;
  // key starts where the running key wraps early and late.
  for (size_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 255u, 256u, 263u, 65520u}) {
    for (int keyStart : {0, 1, 0x7F, 0x80, 0xF9, 0xFF}) {
      const std::vector<uint8_t> stored = sampleBytes(length);
      std::vector<uint8_t> plain = stored;
      unscramble(plain.data(), plain.size(), static_cast<uint8_t>(keyStart));
      for (size_t i = 0; i < length; ++i) {
        const auto key = static_cast<uint8_t>(keyStart + i);
        ASSERT_EQ(plain[i], substitutionTable()[stored[i]] ^ key)
            << "length " << length << ", key start " << keyStart << ", byte " << i;
      }
      scramble(plain.data(), plain.size(), static_cast<uint8_t>(keyStart));
      EXPECT_EQ(plain, stored) << "length " << length << ", key start " << keyStart;
    }
  }
}

TEST(BlockScrambling, UnscrambleWorksAtEveryAlignmentWithinTheBuffer) {
  std::vector<uint8_t> buffer = sampleBytes(64);
  for (size_t offset = 0; offset < 8; ++offset) {
    std::vector<uint8_t> plain = buffer;
    unscramble(plain.data() + offset, 40, 0xFE);
    for (size_t i = 0; i < plain.size(); ++i) {
      const bool inside = i >= offset && i < offset + 40;
      const uint8_t expected =
          inside ? substitutionTable()[buffer[i]] ^ static_cast<uint8_t>(0xFE + (i - offset))
                 : buffer[i];
      ASSERT_EQ(plain[i], expected) << "offset " << offset << ", byte " << i;
    }
  }
}

}  // namespace
}  // namespace quiblox::dictionary
