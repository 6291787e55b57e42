// The editor's ^G: the solver asks to have the puzzle checked. With the
// right key (or none, for a puzzle that had no key) the wrong cells are
// counted and shown with their right letters in small type, and the grid
// then shows the whole solution; a wrong key beeps and solving goes on.
#pragma once

#include "ui/editor/editor_state.h"
#include "ui/layer.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::puzzlefiles {

void checkSolution(Ui& ui, editor::EditorState& state);

}  // namespace quiblox::puzzlefiles
