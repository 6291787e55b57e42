// Placeholder definitions until the help file is written.
#include "shell/help.h"

#include "shell/program.h"

namespace quiblox {

int16_t loadHelpFile(Program&, std::string_view) { return 0; }
void showHelpPage(Program& program, uint8_t) { program.console.writeLine("Hilfe?"); }

}  // namespace quiblox
