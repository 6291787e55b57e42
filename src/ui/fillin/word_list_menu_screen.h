// The word-list menu (main-menu key F): limits and the once-only rule,
// letter points, words typed, deleted or taken from the dictionary, the
// list loaded from and saved to an .EBR file, and the fill-in data shown.
#pragma once

#include "ui/layer.h"

namespace quiblox {
struct Program;
}

namespace quiblox::fillin {

void runWordListMenu(Program& program);

}  // namespace quiblox::fillin
