// Placeholder definitions until the searches are written.
#include "dictionary/search.h"

#include "shell/input.h"
#include "shell/program.h"

namespace quiblox::dictionary {

void runSearch(Program& program, bool) { beep(program); }
void showSearchOption(Program&) {}
bool findDictionaryWord(Program&, ShortText&, bool) { return false; }

}  // namespace quiblox::dictionary
