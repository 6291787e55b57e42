// quiblox-dictc SOURCE OUTDIR DIRECTORY_CPP
// Compiles the dictionary source into OUTDIR/QUIBLOX1.DAT and
// OUTDIR/QUIBLOX2.DAT and writes the matching block directory as a C++
// source. Prints the size and entry count of every block and the warnings.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "dictionary_builder.h"
#include "whole_file.h"

namespace {

bool writeWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: quiblox-dictc SOURCE OUTDIR DIRECTORY_CPP\n";
    return 2;
  }
  const std::filesystem::path source = argv[1];
  const std::filesystem::path outDir = argv[2];
  const std::filesystem::path directoryCpp = argv[3];

  std::string problem;
  const std::optional<std::string> text = quiblox::tools::readWholeFile(source, problem);
  if (!text) {
    std::cerr << "quiblox-dictc: cannot read " << source.string() << "\n";
    return 1;
  }
  quiblox::dictbuild::BuildResult result;
  try {
    result = quiblox::dictbuild::buildDictionary(*text);
  } catch (const quiblox::dictbuild::BuildError& error) {
    std::cerr << "quiblox-dictc: " << source.string() << ": " << error.what() << "\n";
    return 1;
  }

  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  const std::string directoryText = quiblox::dictbuild::directorySource(result.directory);
  if (!writeWhole(outDir / "QUIBLOX1.DAT", result.file1) ||
      !writeWhole(outDir / "QUIBLOX2.DAT", result.file2) ||
      !writeWhole(directoryCpp, directoryText)) {
    std::cerr << "quiblox-dictc: cannot write the output files\n";
    return 1;
  }
  for (const std::string& line : result.report) std::cout << line << "\n";
  return 0;
}
