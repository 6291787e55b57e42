// The commands that work on the clue lists: ^E enters or replaces the clue
// of a word that starts at the cursor, ^U shows which cells no defined
// word covers. Both are refused in solve mode by the editor's loop.
#pragma once

#include "ui/editor/editor_state.h"
#include "ui/layer.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::editor {

// ^E.
void enterDefinition(Ui& ui, EditorState& state);

// ^U: the grid on screen with the cells of defined words blanked, until a
// key; no cell of the grid changes.
void showUndefinedCells(Ui& ui, EditorState& state);

}  // namespace quiblox::editor
