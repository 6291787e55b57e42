// quiblox-print: the finished-puzzle renderer and ipuz export (see --help).
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "print_command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    return quiblox::printtool::runPrintCommand(arguments, std::cin, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "quiblox-print: " << error.what() << "\n";
    return quiblox::printtool::kPrintFailed;
  }
}
