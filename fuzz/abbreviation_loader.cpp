// The abbreviation loader on any abbreviation block, and the abbreviation
// rules of the term search on a text with the list it loaded. The fuzzer's
// bytes are the plain block, then a NUL and the search text.
//
// Promises: the load succeeds exactly when every entry is
// "abbreviation=expansion" or "Abk.ürzung" within 20 and 40 characters, and
// then holds those records in order, ending in the empty sentinel; a failed
// load says so and still leaves the sentinel. Writing out the text's
// abbreviations ends, keeps it within 255 characters, and the flags say
// whether anything was written out.
#include <string>
#include <vector>

#include "dictionary/abbreviations.h"
#include "dictionary/dictionary.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;

struct Record {
  std::string abbreviation, expansion;
  bool operator==(const Record&) const = default;
};

// The block's entries as the reader hands them out (continuations with the
// key before them), each made into a record; false for a malformed one.
bool plainRecords(std::string_view block, std::vector<Record>& records) {
  std::string key;
  size_t position = 0;
  while (position < block.size()) {
    size_t length =
        std::min<size_t>(static_cast<uint8_t>(block[position]), block.size() - position - 1);
    std::string text(block.substr(position + 1, length));
    position += 1 + length;
    if (text.empty()) break;
    if (text.size() >= 2 && text[0] == '=') {
      text = key + text;
      if (text.size() > kShortTextMax) text.resize(kShortTextMax);
    } else {
      key = text.substr(0, text.find('='));
    }
    size_t equals = text.find('=');
    Record record;
    if (equals == std::string::npos) {
      size_t dot = text.find('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 >= text.size()) return false;
      record.abbreviation = text.substr(0, dot + 1);
      record.expansion = text.substr(0, dot) + text.substr(dot + 1);
    } else {
      record.abbreviation = text.substr(0, equals);
      record.expansion = text.substr(equals + 1);
    }
    if (record.abbreviation.size() > 20 || record.expansion.size() > 40) return false;
    records.push_back(record);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = asText(data, size);
  const size_t cut = input.find('\0');
  const std::string_view block = input.substr(0, cut);
  const std::string_view text = cut == std::string_view::npos ? "" : input.substr(cut + 1);
  if (block.size() > dictionary::kBlockBufferSize || text.size() > kShortTextMax) return -1;

  dictionary::BlockDirectory directory{};
  directory[0] = {0, 0, static_cast<uint16_t>(block.size()), 0x3C};
  std::string stored(block);
  dictionary::scramble(reinterpret_cast<uint8_t*>(stored.data()), stored.size(), 0x3C);
  dictionary::Dictionary dictionary(directory);
  platform::HeapBudget heap;
  RecordingReporter reporter;
  dictionary::openDictionaryBytes(dictionary, stored, "");
  const bool loaded = dictionary::loadAbbreviations(dictionary, heap, reporter);

  std::vector<Record> expected;
  const bool wellFormed = plainRecords(block, expected);
  const auto& list = dictionary.abbreviationList;
  FUZZ_PROMISE(!list.empty() && list.back().abbreviation.empty() && list.back().expansion.empty(),
               "the list does not end in its sentinel");
  FUZZ_PROMISE(loaded == wellFormed, std::string(loaded ? "loads" : "refuses") + " a " +
                                         (wellFormed ? "well-formed" : "malformed") + " block");
  if (!wellFormed) {
    FUZZ_PROMISE(reporter.lines.find("Fehlerhafte Datei") != std::string::npos, reporter.lines);
    return 0;
  }
  std::vector<Record> records;
  for (size_t i = 0; i + 1 < list.size(); ++i)
    records.push_back({list[i].abbreviation, list[i].expansion});
  FUZZ_PROMISE(records == expected, "records differ from the block's entries");

  ShortText searchText(text);
  dictionary::checkAbbreviations(dictionary, reporter, searchText);
  ShortText expanded = searchText;
  const bool found = dictionary::expandAbbreviations(dictionary, expanded);
  FUZZ_PROMISE(expanded.size() <= kShortTextMax, escaped(expanded));
  FUZZ_PROMISE(found || expanded == searchText,
               "the text changed although nothing was written out: " + escaped(searchText) +
                   " -> " + escaped(expanded));
  return 0;
}
