// The editor's ^R: after the unsaved-puzzle question, the puzzle is
// emptied and loses its file name, so that the next save asks for one.
#pragma once

#include "ui/editor/editor_state.h"
#include "ui/layer.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::puzzlefiles {

editor::CommandResult clearPuzzleCommand(Ui& ui, editor::EditorState& state);

}  // namespace quiblox::puzzlefiles
