// Opening and closing the two dictionary files, from paths or from bytes.
#include <string>

#include "dictionary/dictionary.h"

namespace quiblox::dictionary {
namespace {

void startAfresh(BlockReader& reader) {
  reader.cacheKey = BlockDescriptor{};
  reader.dataLength = 0;
  reader.readPosition = 0;
  reader.entryStart = 0;
  reader.borrowedFrom = BlockReader::kNoEntry;
}

}  // namespace

bool allocateBlockBuffer(Dictionary& dictionary, platform::HeapBudget& heap) {
  auto& buffer = dictionary.reader.buffer;
  if (buffer.size() >= kBlockBufferSize) return true;
  if (!heap.tryReserve(kBlockBufferSize)) return false;
  buffer.assign(kBlockBufferSize, 0);
  return true;
}

int openDictionaryFiles(Dictionary& dictionary, std::string_view firstDir,
                        std::string_view secondDir) {
  BlockReader& reader = dictionary.reader;
  startAfresh(reader);
  const std::string_view dirs[2] = {firstDir, secondDir};
  for (size_t i = 0; i < 2; ++i) {
    dictionary.dataFilePath = std::string(dirs[i]) + std::string(kDictionaryFileNames[i]);
    const int status = reader.files[i].open(dictionary.dataFilePath);
    if (status != 0) {
      // The first file must not stay open behind a failure.
      closeDictionaryFiles(dictionary);
      return status;
    }
  }
  return 0;
}

void openDictionaryBytes(Dictionary& dictionary, std::string firstFile, std::string secondFile) {
  BlockReader& reader = dictionary.reader;
  reader.files[0].openBytes(std::move(firstFile));
  reader.files[1].openBytes(std::move(secondFile));
  if (reader.buffer.size() < kBlockBufferSize) reader.buffer.assign(kBlockBufferSize, 0);
  startAfresh(reader);
}

int closeDictionaryFiles(Dictionary& dictionary) {
  const int first = dictionary.reader.files[0].close();
  const int second = dictionary.reader.files[1].close();
  return first != 0 ? first : second;
}

}  // namespace quiblox::dictionary
