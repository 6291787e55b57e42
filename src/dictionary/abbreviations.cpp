// The abbreviation list at work: the check of a search text's abbreviations
// and the writing out of the known ones.
#include "dictionary/abbreviations.h"

#include <string>
#include <string_view>

#include "base/text.h"
#include "dictionary/dictionary.h"

namespace quiblox::dictionary {

namespace {

using List = std::vector<AbbreviationRecord>;

// Where the abbreviation that ends at the dot begins: the letters directly
// before it, counting every character that folds to A..Z (umlauts too).
size_t abbreviationStart(std::string_view text, size_t dot) {
  size_t start = dot;
  while (start > 0 && isCapital(foldChar(byteOf(text[start - 1])))) --start;
  return start;
}

// The list is ordered by the first letter of the abbreviations, so the walk
// ends at the first record past the letter.
bool isKnown(const List& list, std::string_view abbreviation) {
  const uint8_t letter = foldedFirst(abbreviation);
  for (size_t i = 0; !isSentinel(list, i); ++i) {
    const AbbreviationRecord& record = list[i];
    if (record.abbreviation == abbreviation) return true;
    if (!record.abbreviation.empty() && foldedFirst(record.abbreviation) > letter) return false;
  }
  return false;
}

// The expansion of an abbreviation, or null. The walk compares the
// expansions' first letters: a record whose expansion begins with another
// letter than its abbreviation can never be found.
const AbbreviationRecord* findExpansion(const List& list, std::string_view abbreviation) {
  const uint8_t letter = foldedFirst(abbreviation);
  for (size_t i = 0; !isSentinel(list, i); ++i) {
    const AbbreviationRecord& record = list[i];
    const uint8_t first = foldedFirst(record.expansion);
    if (first < letter) continue;
    if (first > letter) return nullptr;
    if (record.abbreviation == abbreviation) return &record;
  }
  return nullptr;
}

void reportMissing(Reporter& reporter, std::string_view abbreviation) {
  reporter.beep();
  reporter.line("Abk\x81rzung \"" + std::string(abbreviation) + "\" nicht gefunden!");
}

}  // namespace

bool isSentinel(const std::vector<AbbreviationRecord>& list, size_t index) {
  return index + 1 >= list.size();
}

uint8_t foldedFirst(std::string_view text) { return text.empty() ? 0 : foldChar(byteOf(text[0])); }

LastAbbreviation checkAbbreviations(const Dictionary& dictionary, Reporter& reporter,
                                    const ShortText& text) {
  LastAbbreviation last = LastAbbreviation::none;
  const size_t firstDot = text.find('.');
  if (firstDot == ShortText::npos || firstDot == 0) return last;

  // Every dot is looked at, so that every unknown abbreviation is reported;
  // the answer describes the last one.
  for (size_t dot = firstDot; dot != ShortText::npos; dot = text.find('.', dot + 1)) {
    last = LastAbbreviation::none;
    const size_t start = abbreviationStart(text, dot);
    if (start == dot) continue;
    const std::string_view abbreviation(text.data() + start, dot - start + 1);
    if (isKnown(dictionary.abbreviationList, abbreviation)) {
      last = LastAbbreviation::known;
    } else {
      last = LastAbbreviation::unknown;
      reportMissing(reporter, abbreviation);
    }
  }
  return last;
}

bool expandAbbreviations(const Dictionary& dictionary, ShortText& text) {
  bool found = false;
  // Every dictionary entry a search reads comes through here: most have no
  // dot and must cost no more than this look.
  size_t dot = text.find('.');
  if (dot == ShortText::npos || dot == 0) return found;

  while (dot != ShortText::npos) {
    size_t resumeAt = dot + 1;
    const size_t start = abbreviationStart(text, dot);
    if (start < dot) {
      const std::string_view abbreviation(text.data() + start, dot - start + 1);
      if (const AbbreviationRecord* record =
              findExpansion(dictionary.abbreviationList, abbreviation)) {
        text.replace(start, dot - start + 1, record->expansion);
        if (text.size() > kShortTextMax) text.resize(kShortTextMax);
        found = true;
        // The character right after the expansion is not looked at again.
        resumeAt = start + record->expansion.size() + 1;
      }
    }
    dot = resumeAt < text.size() ? text.find('.', resumeAt) : ShortText::npos;
  }
  return found;
}

}  // namespace quiblox::dictionary
