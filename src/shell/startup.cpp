// Placeholder definitions until start-up and the main menu are written.
#include "shell/startup.h"

#include "shell/input.h"
#include "shell/program.h"

namespace quiblox {

int runProgram(Program&, const std::vector<std::string>&) { return 0; }
void terminate(Program&, int exitCode) { throw ProgramExit{exitCode}; }
void loadResources(Program&) {}
uint8_t readMenuKey(Program& program) { return readKeyUpper(program); }
void showTitlePage(Program&) {}
void runMainMenu(Program&) {}

}  // namespace quiblox
