// The abbreviation list at work: the check of a search text's abbreviations
// and the writing out of the known ones.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/reporter.h"
#include "base/short_text.h"
#include "dictionary/dictionary.h"

namespace quiblox::dictionary {

// The list ends in an empty sentinel record, the only one without a
// successor; a list that was never loaded counts as holding only it.
bool isSentinel(const std::vector<AbbreviationRecord>& list, size_t index);
// The first character folded (0 for an empty text): the list's order.
uint8_t foldedFirst(std::string_view text);

// Looks at every abbreviation of the text (letters before a dot) and
// reports each that the list does not know; abbreviationSearched and
// abbreviationFound then describe the last one.
void checkAbbreviations(Dictionary& dictionary, Reporter& reporter, const ShortText& text);
// Writes out every abbreviation of the text that the list knows;
// abbreviationFound tells whether there was one.
void expandAbbreviations(Dictionary& dictionary, ShortText& text);

}  // namespace quiblox::dictionary
