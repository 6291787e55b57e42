// Loading the abbreviation block into the program's abbreviation list at
// start-up. A malformed record stops the start-up: the list would otherwise
// silently miss the abbreviations behind it.
#include <string>

#include "dictionary/dictionary.h"

namespace quiblox::dictionary {
namespace {

constexpr size_t kAbbreviationMax = 20;
constexpr size_t kExpansionMax = 40;
// What one record takes on the heap: two length-prefixed texts of 20 and
// 40 characters and the link to the next record.
constexpr size_t kRecordBytes = (1 + kAbbreviationMax) + (1 + kExpansionMax) + 4;

bool reserveRecord(platform::HeapBudget& heap, Reporter& reporter) {
  if (heap.tryReserve(kRecordBytes)) return true;
  reporter.line("Zuwenig Speicher!");
  return false;
}

// "abbreviation=expansion", or the short form "Abk.ürzung" for
// "Abk.=Abkürzung". False for a malformed entry.
bool splitEntry(const ShortText& text, std::string& abbreviation, std::string& expansion) {
  std::string entry = text;
  if (entry.find('=') == std::string::npos) {
    size_t dot = entry.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= entry.size()) return false;
    entry = entry.substr(0, dot) + ".=" + entry.substr(0, dot) + entry.substr(dot + 1);
  }
  size_t equals = entry.find('=');
  abbreviation = entry.substr(0, equals);
  expansion = entry.substr(equals + 1);
  return abbreviation.size() <= kAbbreviationMax && expansion.size() <= kExpansionMax;
}

}  // namespace

bool loadAbbreviations(Dictionary& dictionary, platform::HeapBudget& heap, Reporter& reporter) {
  std::vector<AbbreviationRecord>& list = dictionary.abbreviationList;
  // Loading again (a fresh dictionary in the same program) gives back the
  // old records first. The list always ends in its empty sentinel, so that
  // readers can walk it even after a failed load.
  heap.release(list.size() * kRecordBytes);
  list.assign(1, AbbreviationRecord{});
  if (!reserveRecord(heap, reporter)) return false;
  if (!readBlock(dictionary, dictionary.blockDirectory[0], reporter)) return false;

  for (ShortText text = nextEntry(dictionary); !text.empty(); text = nextEntry(dictionary)) {
    std::string abbreviation, expansion;
    if (!splitEntry(text, abbreviation, expansion)) {
      reportBadFile(dictionary, BadFile::Damaged, reporter);
      return false;
    }
    if (!reserveRecord(heap, reporter)) return false;
    list.back().abbreviation = abbreviation;
    list.back().expansion = expansion;
    list.emplace_back();
  }
  return true;
}

}  // namespace quiblox::dictionary
