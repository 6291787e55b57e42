#include "app/command_line.h"

#include <algorithm>

#include "base/text.h"
#include "platform/cp437.h"

namespace quiblox {
namespace {

constexpr size_t kJoinedMax = 60;
constexpr size_t kDirectoryMax = 60;

}  // namespace

std::vector<std::string> argumentsFromHost(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view raw = argv[i];
    auto converted = cp437::fromUtf8(raw);
    arguments.push_back(converted ? *converted : std::string(raw));
  }
  return arguments;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  ShortText joined;
  // Cut after every argument, as the fixed-size text always was: a "/B" at
  // the very end may thus lose its blank and go unrecognised.
  for (const std::string& argument : arguments) {
    joined += argument;
    joined += ' ';
    if (joined.size() > kJoinedMax) joined.resize(kJoinedMax);
  }
  upperCaseText(joined);
  // The switch is a word of its own: a directory such as /MNT/B, whose
  // separators are slashes here, ends in "/B " too and must stay whole.
  for (size_t at = joined.find("/B "); at != ShortText::npos; at = joined.find("/B ", at + 1)) {
    if (at == 0 || joined[at - 1] == ' ') {
      joined.erase(at, 3);
      result.biosSwitch = true;
      break;
    }
  }
  trimText(joined);
  if (const size_t blank = joined.find(' '); blank != ShortText::npos) {
    storeCut(result.secondDataDir, std::string_view(joined).substr(blank + 1), kDirectoryMax);
    joined.resize(blank);
    normalizeDirectory(result.secondDataDir);
    result.secondDataDir.resize(std::min(result.secondDataDir.size(), kDirectoryMax));
  }
  result.firstDataDir = joined;
  normalizeDirectory(result.firstDataDir);
  result.firstDataDir.resize(std::min(result.firstDataDir.size(), kDirectoryMax));
  if (result.secondDataDir.empty()) result.secondDataDir = result.firstDataDir;
  return result;
}

}  // namespace quiblox
