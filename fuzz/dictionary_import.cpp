// The dictionary's words taken into the fill-in word list, from any
// dictionary. The fuzzer's bytes are: the search mode, the shortest and the
// longest word length (2..30 each), the checkpoint at which the user stops
// the import (0: never), the heap budget for the list in hundreds of bytes
// (0: plenty), then the exceptions a line each up to a 0 byte, then the
// dictionary's entries a line each, CP437, each in the block of its first
// letter (any other first byte picks a block by its value).
//
// Promises: every entry of the blocks A to Z, as the block reader gives
// it, is offered by the plain rule (a term before "="; no exception in the
// entry; its key in the search mode of the right length and all capitals;
// not the key offered just before in the same block), and the list ends
// up holding exactly the keys offered, in order, each once, with the count
// reported; when the budget runs out it holds the first of them and no
// more. Stopped at a checkpoint, it ends after the entry at hand. The
// budget is given back whole when the list goes.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "dictionary/dictionary.h"
#include "dictionary_builder.h"
#include "fillin/dictionary_import.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;

constexpr size_t kHeader = 5;

class StopAt final : public fillin::ImportListener {
 public:
  explicit StopAt(int checkpoint) : stopAt_(checkpoint) {}
  void letterStarted(char) override {}
  bool checkpoint() override { return ++checkpoints_ != stopAt_; }

 private:
  int stopAt_;
  int checkpoints_ = 0;
};

bool capitals(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The keys offered, in the order they are offered, by the rule read plainly.
std::vector<std::string> offeredKeys(dictionary::Dictionary& dictionary, char mode,
                                     const std::vector<ShortText>& exceptions,
                                     fillin::WordLengths lengths, int stopAt) {
  std::vector<std::string> offered;
  RecordingReporter reporter;
  int checkpoints = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (!dictionary::readBlock(
            dictionary, dictionary.blockDirectory[static_cast<size_t>(letter - 'A' + 1)], reporter))
      continue;
    std::string previous;
    bool stop = false;
    for (int count = 1;; ++count) {
      const ShortText entry = dictionary::nextEntry(dictionary);
      if (entry.empty()) break;
      if (count % 100 == 0 && ++checkpoints == stopAt) stop = true;
      const size_t equals = entry.find('=');
      bool excluded = equals == ShortText::npos;
      for (const ShortText& exception : exceptions)
        excluded = excluded || entry.find(exception) != ShortText::npos;
      if (!excluded) {
        const std::string key(normalizeKey(entry, static_cast<int>(equals), mode));
        if (static_cast<int>(key.size()) >= lengths.minimum &&
            static_cast<int>(key.size()) <= lengths.maximum && capitals(key) && key != previous) {
          previous = key;
          offered.push_back(key);
        }
      }
      if (stop) return offered;
    }
  }
  return offered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader) return 0;
  const char mode = static_cast<char>('1' + data[0] % 4);
  fillin::WordLengths lengths{2 + data[1] % 29, 2 + data[2] % 29};
  const int stopAt = data[3];
  const size_t budget = data[4] == 0 ? platform::HeapBudget::kDefaultLimit : data[4] * 100u;
  const std::string_view rest = asText(data + kHeader, size - kHeader);
  const size_t split = rest.find('\0');
  std::vector<ShortText> exceptions;
  for (std::string_view line : splitAt(rest.substr(0, split), '\n'))
    if (!line.empty()) exceptions.emplace_back(line.substr(0, 30));
  const std::string_view source =
      split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);

  dictbuild::PlainBlocks blocks;
  if (!source.empty()) {
    for (std::string_view line : splitAt(source, '\n')) {
      if (line.empty()) continue;
      const auto first = static_cast<uint8_t>(line[0]);
      const int block = first >= 'A' && first <= 'Z'   ? first - 'A' + 1
                        : first >= 'a' && first <= 'z' ? first - 'a' + 1
                                                       : 1 + first % 26;
      dictbuild::appendEntry(blocks[static_cast<size_t>(block)], line.substr(0, 255));
    }
  }
  dictbuild::BuildResult built;
  try {
    built = dictbuild::assembleFiles(blocks);
  } catch (const dictbuild::BuildError&) {
    return 0;
  }
  dictionary::Dictionary dictionary(built.directory);
  dictionary::openDictionaryBytes(dictionary, built.file1, built.file2);
  const std::vector<std::string> offered =
      offeredKeys(dictionary, mode, exceptions, lengths, stopAt);
  // Each key once, in the order first offered.
  std::vector<std::string> expected;
  std::set<std::string> seen;
  for (const std::string& key : offered)
    if (seen.insert(key).second) expected.push_back(key);

  platform::HeapBudget heap(budget);
  {
    dictionary::SearchOptions options;
    options.mode = mode;
    options.exceptions = exceptions;
    fillin::FillInList list(&heap);
    RecordingReporter reporter;
    StopAt listener(stopAt);
    const fillin::ImportResult result =
        fillin::importDictionaryWords(dictionary, options, list, lengths, reporter, listener);

    std::vector<std::string> words;
    list.forEachEntry([&](const fillin::FillInEntry& entry) { words.emplace_back(entry.word); });
    std::string shown;
    for (const std::string& word : words) shown += " " + word;
    FUZZ_PROMISE(std::is_sorted(words.begin(), words.end()) &&
                     std::adjacent_find(words.begin(), words.end()) == words.end(),
                 "not in order:" + shown);
    FUZZ_PROMISE(result.wordsAdded == list.wordCount() &&
                     static_cast<size_t>(list.wordCount()) == words.size(),
                 "added " + std::to_string(result.wordsAdded) + ", counted " +
                     std::to_string(list.wordCount()));
    const bool outOfRoom = heap.refusedAny();
    FUZZ_PROMISE(words.size() == expected.size() || (outOfRoom && words.size() < expected.size()),
                 std::to_string(words.size()) + " words, " + std::to_string(expected.size()) +
                     " offered:" + shown);
    std::vector<std::string> first(expected.begin(),
                                   expected.begin() + static_cast<long>(words.size()));
    std::sort(first.begin(), first.end());
    FUZZ_PROMISE(words == first, "the list holds:" + shown);
    FUZZ_PROMISE(!outOfRoom || result.stopped, "out of room, yet not stopped");
  }
  FUZZ_PROMISE(heap.used() == 0, std::to_string(heap.used()) + " bytes kept after the list went");
  return 0;
}
