// "QUIBLOX.CFG": the setting lines read from the file or its bytes, and
// written to the file, to bytes or to any other sink (the screen's listing).
#pragma once

#include <string>
#include <string_view>

#include "base/reporter.h"
#include "printer/settings.h"

namespace quiblox::printer {

inline constexpr std::string_view kConfigFileName = "QUIBLOX.CFG";
// A line longer than this is split after a ',' for the file.
inline constexpr size_t kSettingLineWidth = 80;
// Lines joined from continuations are kept to this length: enough for a
// control string of 100 three-digit numbers under the longest key.
inline constexpr size_t kJoinedLineMax = 1023;
// Text settings and control strings hold at most this many characters.
inline constexpr size_t kSettingMax = 100;

// The configuration file and the settings it holds.
struct Configuration {
  Settings& settings;
  std::string path;
};

// Where the written lines go, one physical line (without its line end) at a
// time; false stops the writing.
class SettingLineSink {
 public:
  virtual ~SettingLineSink() = default;
  virtual bool line(std::string_view text) = 0;
};

// Reads the setting lines of the file into the settings; a file that does
// not open leaves them as they are. A line without ':' beeps, a bad value is
// reported; reading goes on after either.
void readConfiguration(Settings& settings, std::string_view path, Reporter& reporter);
// The same from the file's bytes.
void readConfigurationBytes(Settings& settings, std::string_view bytes, Reporter& reporter);

// The value under the key, split after a ',' into lines of at most 80
// characters, each but the last ending in '\'. False when the sink stopped
// the writing.
bool writeSettingLine(std::string_view key, std::string_view value, SettingLineSink& sink);
// Every setting in the file's order. False when the sink stopped the writing.
bool writeSettingLines(const Settings& settings, SettingLineSink& sink);
// Writes the file through a temporary file beside it, which replaces the
// old file only when every line and the close succeeded; a failure is
// reported and leaves the old file as it was.
void writeConfigurationFile(const Settings& settings, std::string_view path, Reporter& reporter);
// The bytes writeConfigurationFile puts into the file.
std::string configurationBytes(const Settings& settings);

}  // namespace quiblox::printer
