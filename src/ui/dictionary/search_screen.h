#pragma once

#include "ui/layer.h"
#include "base/short_text.h"

namespace quiblox {
struct Program;
}

namespace quiblox::dictionary {

void runSearch(Program& program, bool byTermOrDefinition);
void showSearchOption(Program& program);

enum class WordLookup { Found, NotFound, Aborted };
// The first dictionary key that fits a slot (capitals for known cells,
// blanks for open ones; with allowShorter the open cells at the end may stay
// empty) replaces the pattern (fillin::DictionarySlots, with the program's
// failed-pattern cache). The user may abort the search with Esc or A; an
// aborted slot is not remembered as failed.
WordLookup findDictionaryWord(Program& program, ShortText& pattern, bool allowShorter);

}  // namespace quiblox::dictionary
