// The editor's ^R: after the unsaved-puzzle question, the puzzle is
// emptied and loses its file name, so that the next save asks for one.
#pragma once

#include "ui/layer.h"
#include "puzzle/editor_state.h"

namespace quiblox {
struct Program;
}

namespace quiblox::puzzlefiles {

void clearPuzzleCommand(Program& program, editor::EditorState& state);

}  // namespace quiblox::puzzlefiles
