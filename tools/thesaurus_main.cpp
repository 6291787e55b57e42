// quiblox-thesaurus THESAURUS ABBREVIATIONS OUTPUT
//
// Converts the OpenThesaurus text file, with our abbreviation list, into
// the dictionary entry source for the dictionary compiler, and prints what
// it kept and dropped.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "thesaurus_converter.h"

namespace {

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

// Written beside the target and renamed over it, so that a failed run
// never leaves half a source for the compiler.
bool writeFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: quiblox-thesaurus THESAURUS ABBREVIATIONS OUTPUT\n";
    return 2;
  }
  std::optional<std::string> thesaurus = readFile(argv[1]);
  if (!thesaurus) {
    std::cerr << "quiblox-thesaurus: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::optional<std::string> listSource = readFile(argv[2]);
  if (!listSource) {
    std::cerr << "quiblox-thesaurus: cannot read " << argv[2] << "\n";
    return 1;
  }
  quiblox::thesaurus::AbbreviationList list = quiblox::thesaurus::parseAbbreviationList(*listSource);
  if (!list.errors.empty()) {
    for (const std::string& error : list.errors) std::cerr << argv[2] << ": " << error << "\n";
    return 1;
  }
  quiblox::thesaurus::Conversion conversion = quiblox::thesaurus::convertThesaurus(*thesaurus, list.entries);
  if (!writeFile(argv[3], conversion.source)) {
    std::cerr << "quiblox-thesaurus: cannot write " << argv[3] << "\n";
    return 1;
  }
  std::cout << quiblox::thesaurus::formatReport(conversion.report);
  return 0;
}
