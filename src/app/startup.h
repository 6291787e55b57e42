// Start-up, command line, main menu and exit.
#pragma once

#include "app/layer.h"

#include <string>
#include <vector>

namespace quiblox {

struct Program;

// Runs the whole program (start-up, menu, exit) and returns its exit code.
int runProgram(Program& program, const std::vector<std::string>& arguments);

[[noreturn]] void terminate(Program& program, int exitCode);
// False after a failure, which it has reported.
bool loadResources(Program& program);
void showTitlePage(Program& program);
void runMainMenu(Program& program);

}  // namespace quiblox
