// The batch finder on any command line, over a small fixture dictionary in
// the current directory. The fuzzer's bytes are the arguments, separated by
// NUL bytes.
//
// Promises: the exit code is 0, 1 or 2; with 0 something was printed and
// with 1 nothing; every line printed for a search is valid UTF-8 and holds
// exactly one tab between definition and term.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/batch_find.h"
#include "dictionary_builder.h"
#include "platform/cp437.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;

constexpr std::string_view kFixture =
    "[abbreviations]\n"
    "z.=zum\n"
    "ugs.=umgangssprachlich\n"
    "Abk.\xC3\xBCrzung\n"
    "[entries]\n"
    "HAUS=Geb\xC3\xA4ude\n=Heim\n=Wohnung (ugs.)\n"
    "HALS=Kehle\n"
    "Haus am See=VILLA\n"
    "\xC3\x84RGER=Verdruss\n"
    "ZORN=Wut\n=z. B. Jähzorn\n"
    "Rhein-Main=GEBIET\n"
    "OBST=\xC3\x84pfel und Birnen\n";

dictionary::BlockDirectory gDirectory;

void writeFile(const std::string& name, const std::string& bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const dictbuild::BuildResult built = dictbuild::buildDictionary(kFixture);
  if (::chdir(scratchDirectory().c_str()) != 0) std::abort();
  writeFile("QUIBLOX1.DAT", built.file1);
  writeFile("QUIBLOX2.DAT", built.file2);
  gDirectory = built.directory;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments;
  for (std::string_view part : splitAt(asText(data, size), '\0')) arguments.emplace_back(part);
  bool help = false;
  for (const std::string& argument : arguments)
    help = help || argument == "-h" || argument == "--help";

  std::ostringstream out, err;
  const int code = dictionary::runBatchFind(arguments, gDirectory, out, err);
  const std::string printed = out.str();
  FUZZ_PROMISE(code == 0 || code == 1 || code == 2, "exit code " + std::to_string(code));
  FUZZ_PROMISE(code != 1 || printed.empty(), "nothing found, yet printed: " + escaped(printed));
  FUZZ_PROMISE(code != 0 || !printed.empty(), "found, yet printed nothing");
  if (help) return 0;
  std::string_view rest = printed;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    FUZZ_PROMISE(end != std::string_view::npos, "last line without its end: " + escaped(rest));
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    FUZZ_PROMISE(std::count(line.begin(), line.end(), '\t') == 1, "line " + escaped(line));
    size_t at = 0;
    while (at < line.size()) {
      char32_t cp = 0;
      const int used = cp437::decodeUtf8(line.substr(at), cp);
      FUZZ_PROMISE(used > 0, "not UTF-8: " + escaped(line));
      at += static_cast<size_t>(used);
    }
  }
  return 0;
}
