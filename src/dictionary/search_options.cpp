// Placeholder definitions until the search options are written.
#include "dictionary/search_options.h"

#include "shell/input.h"
#include "shell/program.h"

namespace quiblox::dictionary {

void validateSearchOptions(Program&) {}
void runSearchOptionsMenu(Program& program) { beep(program); }
char searchMode(const Program& program) {
  return program.settings.optionsSetting.empty() ? '4' : program.settings.optionsSetting[0];
}

}  // namespace quiblox::dictionary
