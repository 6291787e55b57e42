// The command line on any arguments. The fuzzer's bytes are the arguments,
// separated by NUL bytes, as the terminal passes them (UTF-8, or anything
// else, which the program keeps as it is).
//
// Promises: both prefixes stay within 60 characters; the first holds no
// blank (a blank ends it); a prefix is empty, a drive ("X:"), or a
// directory that ends in '\' unless cutting it to 60 characters took that;
// "/B" as a word of its own sets the switch; the same words give the same
// result.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;

std::string describe(const CommandLine& line) {
  return "[" + escaped(line.firstDataDir) + "] [" + escaped(line.secondDataDir) + "] " +
         (line.biosSwitch ? "/B" : "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> host = {"quiblox"};
  for (std::string_view raw : splitAt(asText(data, size), '\0')) host.emplace_back(raw);
  std::vector<const char*> argv;
  for (const std::string& argument : host) argv.push_back(argument.c_str());
  const std::vector<std::string> arguments =
      argumentsFromHost(static_cast<int>(argv.size()), argv.data());
  FUZZ_PROMISE(arguments.size() + 1 == host.size(), "arguments lost");
  const CommandLine line = parseCommandLine(arguments);
  FUZZ_PROMISE(line.firstDataDir.size() <= 60 && line.secondDataDir.size() <= 60, describe(line));
  FUZZ_PROMISE(line.firstDataDir.find(' ') == std::string::npos, describe(line));
  FUZZ_PROMISE(!line.secondDataDir.empty() || line.firstDataDir.empty(), describe(line));
  for (const ShortText& prefix : {line.firstDataDir, line.secondDataDir}) {
    FUZZ_PROMISE(
        prefix.empty() || prefix.back() == ':' || prefix.back() == '\\' || prefix.size() == 60,
        describe(line));
  }
  if (size > 0 && size < 40 && arguments.size() == 1 && arguments[0] == "/B")
    FUZZ_PROMISE(line.biosSwitch && line.firstDataDir.empty(), describe(line));
  FUZZ_PROMISE(describe(parseCommandLine(arguments)) == describe(line), "not the same twice");
  return 0;
}
