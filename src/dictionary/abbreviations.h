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

// What the text holds at its last dot: no abbreviation (no letters before
// it, or no dot at all), one the list knows, or one it does not know.
enum class LastAbbreviation : uint8_t { none, known, unknown };

// Looks at every abbreviation of the text (letters before a dot), reports
// each that the list does not know and tells what the last dot ends.
LastAbbreviation checkAbbreviations(const Dictionary& dictionary, Reporter& reporter,
                                    const ShortText& text);
// Writes out every abbreviation of the text that the list knows; true when
// there was one.
bool expandAbbreviations(const Dictionary& dictionary, ShortText& text);

}  // namespace quiblox::dictionary
