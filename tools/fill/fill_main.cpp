// quiblox-fill: fills and clues a frame from the command line (see --help).
#include <signal.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "batch_fill.h"
#include "dictionary/dictionary.h"

int main(int argc, char** argv) {
  // A puzzle written past the file-size limit (ulimit -f) fails like a full
  // disk, and the old files stay, instead of ending the program.
  ::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // The dictionary built with the program lies in data/ beside it.
  std::error_code error;
  std::filesystem::path data = std::filesystem::read_symlink("/proc/self/exe", error);
  data = error ? std::filesystem::path("data") : data.parent_path() / "data";
  try {
    return quiblox::autofill::runBatchFill(arguments, quiblox::dictionary::defaultBlockDirectory(),
                                           data, std::cout, std::cerr);
  } catch (const std::exception& failure) {
    std::cerr << "quiblox-fill: " << failure.what() << "\n";
    return quiblox::autofill::kFillFailed;
  }
}
