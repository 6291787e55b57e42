#pragma once

#include "base/short_text.h"

namespace quiblox {
struct Program;
}

namespace quiblox::dictionary {

void listAbbreviationsByLetter(Program& program);
void checkAbbreviations(Program& program, const ShortText& text);
void expandAbbreviations(Program& program, ShortText& text);

}  // namespace quiblox::dictionary
