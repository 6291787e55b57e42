// The one-line report of an input or output failure that ends the program,
// and the exit code it ends with.
#pragma once

#include <string>

namespace quiblox::platform {

// "Laufzeitfehler 100: Lesefehler auf Datentraeger" (CP437).
std::string runtimeErrorReport(int number);

// The error number as the process's exit code; a number that the exit
// status cannot carry must still not read as success.
int runtimeErrorExitCode(int number);

}  // namespace quiblox::platform
