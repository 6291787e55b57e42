// Emptying the puzzle (the editor's ^R, loading, entering the editor),
// without the screen: the caller shows the free memory and the start row.
#pragma once

#include "ui/editor/editor_state.h"
#include "ui/layer.h"

namespace quiblox::editor {

// Frees every definition; blank grid and solution, no key, not solving,
// not modified, single width, cursor at row 1 column 1, view from row 1,
// empty extent. Keeps the construction presets, `fileName`,
// `menuPage` and `messageBoxShown`.
void resetPuzzleData(EditorState& state);

}  // namespace quiblox::editor
