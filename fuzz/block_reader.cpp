// The dictionary's block reader and entry splitter on any block. The
// fuzzer's bytes are the plain block; it is stored scrambled, as the files
// hold it, and read through the reader's own path (files given as bytes).
//
// Promises: the block is read without error and ends; its entries are
// those a plain walk over the length bytes gives (a damaged length byte
// ends the entry with the block, an empty entry ends the walk, a
// continuation "=..." gets the key of the entry it continues, all cut to
// 255 characters); reading the same block again, from the cache, gives the
// same entries.
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;

std::vector<std::string> plainWalk(std::string_view block) {
  std::vector<std::string> entries;
  std::string key;
  size_t position = 0;
  while (position < block.size()) {
    size_t length =
        std::min<size_t>(static_cast<uint8_t>(block[position]), block.size() - position - 1);
    std::string text(block.substr(position + 1, length));
    position += 1 + length;
    if (text.empty()) break;
    if (text.size() >= 2 && text[0] == '=') {
      std::string delivered = key + text;
      if (delivered.size() > kShortTextMax) delivered.resize(kShortTextMax);
      entries.push_back(delivered);
    } else {
      key = text.substr(0, text.find('='));
      entries.push_back(text);
    }
  }
  return entries;
}

std::vector<std::string> readEntries(dictionary::Dictionary& dictionary) {
  std::vector<std::string> entries;
  for (size_t i = 0; i <= dictionary::kBlockBufferSize; ++i) {
    ShortText text = dictionary::nextEntry(dictionary);
    if (text.empty()) return entries;
    FUZZ_PROMISE(text.size() <= kShortTextMax, escaped(text));
    entries.push_back(text);
  }
  FUZZ_PROMISE(false, "the block never ends");
}

std::string describe(const std::vector<std::string>& entries) {
  std::string out;
  for (const std::string& e : entries) out += "  [" + escaped(e) + "]\n";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > dictionary::kBlockBufferSize) return -1;
  const std::string plain(asText(data, size));
  // The key start comes from the block's own bytes, so that every key is
  // tried without the fuzzer having to find it.
  const uint8_t keyStart = size > 0 ? static_cast<uint8_t>(data[size - 1] * 37 + 5) : 7;
  std::string stored = plain;
  dictionary::scramble(reinterpret_cast<uint8_t*>(stored.data()), stored.size(), keyStart);

  dictionary::BlockDirectory directory{};
  // Block A, after a few bytes of something else in the first file.
  directory[1] = {0, 3, static_cast<uint16_t>(size), keyStart};
  dictionary::Dictionary dictionary(directory);
  dictionary::openDictionaryBytes(dictionary, "xyz" + stored, "");
  RecordingReporter reporter;

  const std::vector<std::string> expected = plainWalk(plain);
  for (int pass = 0; pass < 2; ++pass) {
    FUZZ_PROMISE(dictionary::readBlock(dictionary, directory[1], reporter),
                 "the block was not read");
    const std::vector<std::string> entries = readEntries(dictionary);
    FUZZ_PROMISE(entries == expected,
                 "read:\n" + describe(entries) + "expected:\n" + describe(expected));
  }
  return 0;
}
