// quiblox-hlpc SOURCE OUTPUT
// Compiles the UTF-8 help source into the program's help file. A source it
// refuses leaves no output file behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "help_compiler.h"
#include "whole_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quiblox-hlpc SOURCE OUTPUT\n";
    return 2;
  }
  const std::filesystem::path source = argv[1];
  const std::filesystem::path output = argv[2];

  std::string problem;
  const std::optional<std::string> text = quiblox::tools::readWholeFile(source, problem);
  if (!text) {
    std::cerr << "quiblox-hlpc: cannot read " << source.string() << "\n";
    return 1;
  }

  std::string help;
  try {
    help = quiblox::helpc::compileHelp(*text);
  } catch (const quiblox::helpc::HelpCompileError& error) {
    std::cerr << "quiblox-hlpc: " << source.string() << ": " << error.what() << "\n";
    std::error_code ignored;
    std::filesystem::remove(output, ignored);  // no stale file from an earlier run
    return 1;
  }

  {
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << help;
    out.close();
    if (!out) {
      std::cerr << "quiblox-hlpc: cannot write " << output.string() << "\n";
      std::error_code ignored;
      std::filesystem::remove(output, ignored);
      return 1;
    }
  }
  std::cout << output.filename().string() << ": " << help.size() << " bytes, pages "
            << quiblox::helpc::pageLetters(help) << "\n";
  return 0;
}
