#pragma once

#include "base/short_text.h"
#include "dictionary/search_options.h"
#include "fillin/dictionary_slots.h"
#include "ui/layer.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::dictionary {

void runSearch(Ui& ui, const fillin::DictionaryLookup& lookup, bool byTermOrDefinition);
void showSearchOption(Ui& ui, const SearchOptions& options);

enum class WordLookup { Found, NotFound, Aborted };
// The first dictionary key that fits a slot (capitals for known cells,
// blanks for open ones; with allowShorter the open cells at the end may stay
// empty) replaces the pattern (fillin::DictionarySlots, with the lookup's
// failed-pattern cache). The user may abort the search with Esc or A; an
// aborted slot is not remembered as failed.
WordLookup findDictionaryWord(Ui& ui, const fillin::DictionaryLookup& lookup, ShortText& pattern,
                              bool allowShorter);

}  // namespace quiblox::dictionary
