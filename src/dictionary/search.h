#pragma once

#include "base/short_text.h"

namespace quiblox {
struct Program;
}

namespace quiblox::dictionary {

void runSearch(Program& program, bool byTermOrDefinition);
void showSearchOption(Program& program);
bool findDictionaryWord(Program& program, ShortText& pattern, bool allowShorter);

}  // namespace quiblox::dictionary
