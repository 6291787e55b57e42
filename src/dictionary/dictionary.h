// The dictionary's program-wide state: the two open files, the block reader
// with its one-block cache, the abbreviation list and the search flags.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/block_format.h"
#include "platform/dos_files.h"
#include "base/short_text.h"

namespace quiblox {
struct Program;
}

namespace quiblox::dictionary {

struct AbbreviationRecord {
  ShortText abbreviation;  // at most 20
  ShortText expansion;     // at most 40
};

struct BlockReader {
  std::vector<uint8_t> buffer;  // kBlockBufferSize bytes once allocated
  uint16_t dataLength = 0;
  uint16_t readPosition = 0;
  uint16_t entryStart = 0;
  BlockDescriptor cacheKey{};  // all zero: nothing cached
  std::array<platform::BinaryFile, 2> files;
};

struct Dictionary {
  explicit Dictionary(const BlockDirectory& directory) : blockDirectory(directory) {}

  BlockDirectory blockDirectory;
  BlockReader reader;
  // In block order, ending in an empty sentinel record.
  std::vector<AbbreviationRecord> abbreviationList;
  bool abbreviationSearched = false;
  bool abbreviationFound = false;
  ShortText failedPattern;  // at most 60
};

// The directory of the dictionary files shipped with the program, written
// by the build.
const BlockDirectory& defaultBlockDirectory();

// The two dictionary files given as their bytes instead of opened from
// paths: the block reader and the abbreviation loader then read from
// memory. Forgets the cached block and takes the block buffer if it is not
// there yet (outside the heap budget: for tests and fuzz targets).
void openDictionaryBytes(Dictionary& dictionary, std::string firstFile, std::string secondFile);

// Reads and unscrambles a block, or finds it in the one-block cache; false
// after a read error, which it has reported.
bool readBlock(Program& program, const BlockDescriptor& block);
ShortText nextEntry(Program& program);
void reportBadFile(Program& program, int kind);
// Loads the abbreviation block into the list; false after a failure, which it
// has reported.
bool loadAbbreviations(Program& program);

}  // namespace quiblox::dictionary
