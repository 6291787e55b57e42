// The writer's side of "QUIBLOX.CFG": where the setting lines go while the
// file is written or listed.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace quiblox {
struct Program;
}

namespace quiblox::printer {

// The file to write to, the text to append the file's lines to, or
// neither to list on the screen; a listing pauses after every 24 lines and
// stops when the user answers the pause with the abort key.
struct SettingLineTarget {
  platform::TextWriter* file = nullptr;
  std::string* text = nullptr;
  int screenLines = 0;
  bool aborted = false;
};

// A line longer than this is split after a ',' for the file.
inline constexpr size_t kSettingLineWidth = 80;
// Lines joined from continuations are kept to this length: enough for a
// control string of 100 three-digit numbers under the longest key.
inline constexpr size_t kJoinedLineMax = 1023;
// Text settings and control strings hold at most this many characters.
inline constexpr size_t kSettingMax = 100;

void writeSettingLine(Program& program, std::string_view key, SettingLineTarget& target);

}  // namespace quiblox::printer
