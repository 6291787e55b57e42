// The help compiler on any source. The fuzzer's bytes are the UTF-8 source.
//
// Promises: a help file the compiler writes is one the program loads
// without a word of complaint, with a page for every page the compiler
// counted, and every line of it ends in CR LF.
#include <string>

#include "help_compiler.h"
#include "support/fuzz_support.h"
#include "ui/help.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file;
  try {
    file = helpc::compileHelp(asText(data, size));
  } catch (const helpc::HelpCompileError&) {
    return 0;
  }
  FuzzProgram fuzz;
  const int16_t result = loadHelpBytes(fuzz.program, "QUIBLOX.HLP", file);
  FUZZ_PROMISE(result == 0, "the program refuses the compiled file (result " +
                                std::to_string(result) + "): " + fuzz.console.text() +
                                "\nfile: " + escaped(file));
  for (char letter : helpc::pageLetters(file))
    FUZZ_PROMISE(letter >= 'A' && letter <= 'Z' && fuzz.program.help.pageStart[letter - 'A'] > 0,
                 std::string("page ") + escaped(std::string(1, letter)) + " is missing");
  for (size_t i = 0; i < file.size(); ++i) {
    if (file[i] == '\n')
      FUZZ_PROMISE(i > 0 && file[i - 1] == '\r', "LF without CR: " + escaped(file));
    if (file[i] == '\r') FUZZ_PROMISE(i + 1 < file.size() && file[i + 1] == '\n', "CR without LF");
  }
  return 0;
}
