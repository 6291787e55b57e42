// Wrapping a definition text into up to four lines: the editor's panel
// uses width 16, 4 lines, marks off; the finished-puzzle output width 8,
// 4 lines, marks on ('|' then marks a possible break and takes no width).
#pragma once

#include <array>
#include <string_view>

#include "base/short_text.h"

namespace quiblox::editor {

using WrappedLines = std::array<ShortText, 4>;

// Lines after `lineCount` stay empty; the last allowed line takes all that
// is left, also when that is wider than `width`. Lines break after a blank
// (which is dropped), after '-', ':' or '|', or before a '/'; without marks
// a line with no such place is cut hard at `width`.
WrappedLines wrapDefinition(std::string_view text, int width, int lineCount, bool marks);

}  // namespace quiblox::editor
