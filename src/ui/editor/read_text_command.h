// ^D: reads a text file into a region of the grid. Outside solve mode the
// region starts at the cursor and the user chooses which lines and columns
// of the file go where; in solve mode the player's saved entries come back
// into the blank cells of the whole grid, nothing asked.
#pragma once

#include "ui/layer.h"

#include <string_view>

#include "ui/editor/editor_state.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::editor {

void readTextIntoGrid(Ui& ui, EditorState& state);

// In solve mode the default without asking; otherwise `question` in the
// message box and a number read behind it.
int16_t askNumberOrDefault(Ui& ui, EditorState& state, std::string_view question,
                           int16_t defaultValue);

}  // namespace quiblox::editor
