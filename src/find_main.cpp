// quiblox-find: the dictionary search from the command line (see --help).
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "dictionary/batch_find.h"
#include "dictionary/dictionary.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    return quiblox::dictionary::runBatchFind(
        arguments, quiblox::dictionary::defaultBlockDirectory(), std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "quiblox-find: " << error.what() << "\n";
    return quiblox::dictionary::kFindFailed;
  }
}
