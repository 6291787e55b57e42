// Placeholder definitions until the abbreviation lists are written.
#include "dictionary/abbreviations.h"

#include "shell/input.h"
#include "shell/program.h"

namespace quiblox::dictionary {

void listAbbreviationsByLetter(Program& program) { beep(program); }
void checkAbbreviations(Program&, const ShortText&) {}
void expandAbbreviations(Program&, ShortText&) {}

}  // namespace quiblox::dictionary
