// The dictionary's program-wide state: the two open files, the block reader
// with its one-block cache and the abbreviation list.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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
  // The key that continuations borrow, found once for the entry at
  // borrowedFrom (kNoEntry: not found yet); readBlock forgets it.
  static constexpr uint16_t kNoEntry = 0xFFFF;
  uint16_t borrowedFrom = kNoEntry;
  uint16_t borrowedLength = 0;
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

// An entry as it lies in the block buffer, before it is put together: the
// text nextEntry delivers is borrowedKey followed by text, cut at 255
// characters. Only a continuation borrows a key (possibly an empty one).
struct RawEntry {
  std::string_view borrowedKey;
  std::string_view text;
  bool continuation = false;
};
// The next entry without copying it; false at the end of the block. The
// views stay valid until the next readBlock. (Inline: a search calls it for
// every entry of every block it walks.)
inline bool nextRawEntry(Dictionary& dictionary, RawEntry& entry);
// The text nextEntry delivers for the entry, written into `out`.
void assembleEntry(const RawEntry& entry, ShortText& out);
enum class BadFile { Damaged, Unreadable };
void reportBadFile(const Dictionary& dictionary, BadFile kind, Reporter& reporter);
// Loads the abbreviation block into the list, each record counted against
// the heap budget; false after a failure, which it has reported.
bool loadAbbreviations(Dictionary& dictionary, platform::HeapBudget& heap, Reporter& reporter);

// The text of the entry whose length byte is at `position`, never reaching
// past the valid data: a damaged length byte ends the entry with the block.
inline std::string_view entryTextAt(const BlockReader& reader, size_t position) {
  const size_t length = reader.buffer[position];
  const size_t available = reader.dataLength - position - 1;
  return {reinterpret_cast<const char*>(reader.buffer.data()) + position + 1,
          length < available ? length : available};
}

inline bool nextRawEntry(Dictionary& dictionary, RawEntry& entry) {
  BlockReader& reader = dictionary.reader;
  if (reader.readPosition >= reader.dataLength) return false;
  const size_t position = reader.readPosition;
  entry.text = entryTextAt(reader, position);
  reader.readPosition = static_cast<uint16_t>(position + 1 + entry.text.size());

  entry.continuation = entry.text.size() >= 2 && entry.text.front() == '=';
  if (!entry.continuation) {
    entry.borrowedKey = {};
    reader.entryStart = static_cast<uint16_t>(position);
    return true;
  }
  // The key of the last full entry. A base entry without '=' lends its
  // whole text as the key; a continuation at the start of a block is its
  // own base and keeps an empty key.
  const std::string_view base = entryTextAt(reader, reader.entryStart);
  if (reader.borrowedFrom != reader.entryStart) {
    reader.borrowedFrom = reader.entryStart;
    reader.borrowedLength = static_cast<uint16_t>(std::min(base.find('='), base.size()));
  }
  entry.borrowedKey = base.substr(0, reader.borrowedLength);
  return true;
}

}  // namespace quiblox::dictionary
