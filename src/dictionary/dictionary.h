// The dictionary's program-wide state: the two open files, the block reader
// with its one-block cache, the abbreviation list and the search flags.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/reporter.h"
#include "base/short_text.h"
#include "dictionary/block_format.h"
#include "platform/dos_files.h"
#include "platform/heap_budget.h"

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

// The names of the two files, QUIBLOX1.DAT and QUIBLOX2.DAT.
inline constexpr std::string_view kDictionaryFileNames[2] = {"QUIBLOX1.DAT", "QUIBLOX2.DAT"};

struct Dictionary {
  explicit Dictionary(const BlockDirectory& directory) : blockDirectory(directory) {}

  BlockDirectory blockDirectory;
  BlockReader reader;
  // The file last opened, named in the message about a damaged file.
  ShortText dataFilePath;
  // In block order, ending in an empty sentinel record.
  std::vector<AbbreviationRecord> abbreviationList;
  bool abbreviationSearched = false;
  bool abbreviationFound = false;
};

// The directory of the dictionary files shipped with the program, written
// by the build.
const BlockDirectory& defaultBlockDirectory();

// The block buffer, taken from the heap budget once for the whole run; false
// when the budget cannot hold it.
bool allocateBlockBuffer(Dictionary& dictionary, platform::HeapBudget& heap);

// The one way to open the dictionary files: QUIBLOX1.DAT under the first
// directory prefix, QUIBLOX2.DAT under the second. The reader starts afresh,
// with nothing cached. Returns 0, or the open error of the file that failed;
// both files are closed then, and dataFilePath names the one that failed.
int openDictionaryFiles(Dictionary& dictionary, std::string_view firstDir,
                        std::string_view secondDir);

// The two dictionary files given as their bytes instead of opened from
// paths: the block reader and the abbreviation loader then read from
// memory. Forgets the cached block and takes the block buffer if it is not
// there yet (outside the heap budget: for tests and fuzz targets).
void openDictionaryBytes(Dictionary& dictionary, std::string firstFile, std::string secondFile);

// Closes both files; the first close error, or 0.
int closeDictionaryFiles(Dictionary& dictionary);

// Reads and unscrambles a block, or finds it in the one-block cache; false
// after a read error, which it has reported.
bool readBlock(Dictionary& dictionary, const BlockDescriptor& block, Reporter& reporter);
// The next entry of the block last read, continuations with their key; empty
// at the end of the block.
ShortText nextEntry(Dictionary& dictionary);
enum class BadFile { Damaged, Unreadable };
void reportBadFile(const Dictionary& dictionary, BadFile kind, Reporter& reporter);
// Loads the abbreviation block into the list, each record counted against
// the heap budget; false after a failure, which it has reported.
bool loadAbbreviations(Dictionary& dictionary, platform::HeapBudget& heap, Reporter& reporter);

}  // namespace quiblox::dictionary
