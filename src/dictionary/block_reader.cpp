// The block reader: one block of the dictionary files at a time in the
// program's one buffer, unscrambled, handed out entry by entry. The last
// block read stays in the buffer, so that searching the same letter again
// costs no disk access.
#include <algorithm>

#include "dictionary/dictionary.h"
#include "platform/dos_files.h"

namespace quiblox::dictionary {
namespace {

constexpr uint16_t kSecondFileBit = 0x8000;

}  // namespace

bool readBlock(Dictionary& dictionary, const BlockDescriptor& block, Reporter& reporter) {
  BlockReader& reader = dictionary.reader;
  reader.readPosition = 0;
  reader.entryStart = 0;
  reader.borrowedFrom = BlockReader::kNoEntry;
  if (block == reader.cacheKey) {
    reader.dataLength = block.length;
    return true;
  }

  reader.dataLength = 0;
  bool complete = false;
  if (block.length <= reader.buffer.size()) {
    platform::BinaryFile& file = reader.files[(block.fileAndHigh & kSecondFileBit) ? 1 : 0];
    uint64_t offset =
        uint64_t{static_cast<uint16_t>(block.fileAndHigh & ~kSecondFileBit)} * 65536u + block.low;
    long got = file.readAt(offset, reader.buffer.data(), block.length);
    complete = got == static_cast<long>(block.length);
  }
  if (!complete) {
    // Part of the buffer may be overwritten: nothing counts as loaded.
    reader.cacheKey = BlockDescriptor{};
    reportBadFile(dictionary, BadFile::Unreadable, reporter);
    return false;
  }
  unscramble(reader.buffer.data(), block.length, block.keyStart);
  reader.dataLength = block.length;
  reader.cacheKey = block;
  return true;
}

void assembleEntry(const RawEntry& entry, ShortText& out) {
  out.assign(entry.borrowedKey);
  out.append(entry.text);
  if (out.size() > kShortTextMax) out.resize(kShortTextMax);
}

ShortText nextEntry(Dictionary& dictionary) {
  RawEntry entry;
  if (!nextRawEntry(dictionary, entry)) return {};
  if (!entry.continuation) return ShortText(entry.text);
  ShortText delivered;
  assembleEntry(entry, delivered);
  return delivered;
}

void reportBadFile(const Dictionary& dictionary, BadFile kind, Reporter& reporter) {
  if (kind == BadFile::Damaged)
    reporter.line("Fehlerhafte Datei: " + platform::hostSpelling(dictionary.dataFilePath));
  else
    reporter.line("Lesefehler!");
}

}  // namespace quiblox::dictionary
