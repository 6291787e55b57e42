// quiblox-print: the finished-puzzle renderer and ipuz export (see --help).
#include <signal.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "print_command.h"

int main(int argc, char** argv) {
  // A file written past the file-size limit (ulimit -f) fails like a full
  // disk, and the old file stays, instead of ending the program.
  ::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    return quiblox::printtool::runPrintCommand(arguments, std::cin, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "quiblox-print: " << error.what() << "\n";
    return quiblox::printtool::kPrintFailed;
  }
}
