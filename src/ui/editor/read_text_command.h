// ^D: reads a text file into a region of the grid. Outside solve mode the
// region starts at the cursor and the user chooses which lines and columns
// of the file go where; in solve mode the player's saved entries come back
// into the blank cells of the whole grid, nothing asked.
#pragma once

#include "ui/layer.h"

#include <string_view>

#include "puzzle/editor_state.h"

namespace quiblox {
struct Program;
}

namespace quiblox::editor {

void readTextIntoGrid(Program& program, EditorState& state);

// In solve mode the default without asking; otherwise `question` in the
// message box and a number read behind it.
int16_t askNumberOrDefault(Program& program, EditorState& state, std::string_view question,
                           int16_t defaultValue);

}  // namespace quiblox::editor
