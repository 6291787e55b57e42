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

// The text of the entry whose length byte is at `position`, never reaching
// past the valid data: a damaged length byte ends the entry with the block.
std::string_view entryText(const BlockReader& reader, size_t position) {
  size_t length = reader.buffer[position];
  size_t available = reader.dataLength - position - 1;
  return {reinterpret_cast<const char*>(reader.buffer.data()) + position + 1,
          std::min(length, available)};
}

}  // namespace

bool readBlock(Dictionary& dictionary, const BlockDescriptor& block, Reporter& reporter) {
  BlockReader& reader = dictionary.reader;
  reader.readPosition = 0;
  reader.entryStart = 0;
  if (block == reader.cacheKey) {
    reader.dataLength = block.length;
    return true;
  }

  reader.dataLength = 0;
  bool complete = false;
  if (block.length <= reader.buffer.size()) {
    platform::BinaryFile& file = reader.files[(block.fileAndHigh & kSecondFileBit) ? 1 : 0];
    uint64_t offset = uint64_t{static_cast<uint16_t>(block.fileAndHigh & ~kSecondFileBit)} * 65536u +
                      block.low;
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

ShortText nextEntry(Dictionary& dictionary) {
  BlockReader& reader = dictionary.reader;
  if (reader.readPosition >= reader.dataLength) return {};
  size_t position = reader.readPosition;
  std::string_view text = entryText(reader, position);
  reader.readPosition = static_cast<uint16_t>(position + 1 + text.size());

  if (text.size() >= 2 && text.front() == '=') {
    // A continuation: the key of the last full entry, then its own text. A
    // base entry without '=' lends its whole text as the key; a
    // continuation at the start of a block is its own base and keeps an
    // empty key.
    std::string_view base = entryText(reader, reader.entryStart);
    std::string_view key = base.substr(0, base.find('='));
    ShortText delivered(key);
    delivered.append(text);
    if (delivered.size() > kShortTextMax) delivered.resize(kShortTextMax);
    return delivered;
  }
  reader.entryStart = static_cast<uint16_t>(position);
  return ShortText(text);
}

void reportBadFile(const Dictionary& dictionary, BadFile kind, Reporter& reporter) {
  if (kind == BadFile::Damaged)
    reporter.line("Fehlerhafte Datei: " + platform::hostSpelling(dictionary.dataFilePath));
  else
    reporter.line("Lesefehler!");
}

}  // namespace quiblox::dictionary
