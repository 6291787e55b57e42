// Loading the abbreviation block into the program's abbreviation list at
// start-up. A malformed record stops the start-up: the list would otherwise
// silently miss the abbreviations behind it.
#include <string>

#include "dictionary/dictionary.h"
#include "shell/program.h"

namespace quiblox::dictionary {
namespace {

constexpr size_t kAbbreviationMax = 20;
constexpr size_t kExpansionMax = 40;
// What one record takes on the heap: two length-prefixed texts of 20 and
// 40 characters and the link to the next record.
constexpr size_t kRecordBytes = (1 + kAbbreviationMax) + (1 + kExpansionMax) + 4;

bool reserveRecord(Program& program) {
  if (program.heap.tryReserve(kRecordBytes)) return true;
  program.console.writeLine("Zuwenig Speicher!");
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

bool loadAbbreviations(Program& program) {
  std::vector<AbbreviationRecord>& list = program.dictionary.abbreviationList;
  // Loading again (a fresh dictionary in the same program) gives back the
  // old records first. The list always ends in its empty sentinel, so that
  // readers can walk it even after a failed load.
  program.heap.release(list.size() * kRecordBytes);
  list.assign(1, AbbreviationRecord{});
  if (!reserveRecord(program)) return false;
  if (!readBlock(program, program.dictionary.blockDirectory[0])) return false;

  for (ShortText text = nextEntry(program); !text.empty(); text = nextEntry(program)) {
    std::string abbreviation, expansion;
    if (!splitEntry(text, abbreviation, expansion)) {
      reportBadFile(program, 1);
      return false;
    }
    if (!reserveRecord(program)) return false;
    list.back().abbreviation = abbreviation;
    list.back().expansion = expansion;
    list.emplace_back();
  }
  return true;
}

}  // namespace quiblox::dictionary
