// The search options screen, and the options as the program keeps them: the
// OPTIONS setting of the configuration and the options derived from it.
#pragma once

#include "ui/layer.h"

namespace quiblox {
struct Program;
}

namespace quiblox::dictionary {

// Repairs the program's OPTIONS setting and takes its options from it.
void validateSearchOptions(Program& program);
void runSearchOptionsMenu(Program& program);
// The search mode, '1'..'4'.
char searchMode(const Program& program);

}  // namespace quiblox::dictionary
