// The command line: up to two drive or directory prefixes and the switch
// "/B".
#pragma once

#include "app/layer.h"

#include <string>
#include <vector>

#include "base/short_text.h"

namespace quiblox {

struct CommandLine {
  ShortText firstDataDir;   // prefix for the first dictionary file
  ShortText secondDataDir;  // prefix for the second one, the help and the configuration
  bool biosSwitch = false;
};

// The program's arguments as the host gives them (argv without the program's
// name), in CP437: an argument in UTF-8 is converted, anything else (a name
// in another encoding) is passed on byte for byte.
std::vector<std::string> argumentsFromHost(int argc, const char* const* argv);

// The arguments (CP437) joined with blanks into at most 60 characters and
// split at the first blank; anything after a second blank stays in the
// second prefix, so that its file is not found and the syntax is shown.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace quiblox
