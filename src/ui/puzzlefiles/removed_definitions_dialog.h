// The warning that definitions whose word is gone from the grid were
// dropped while the lists were put into grid order (first line of help
// page U, left in the message box after a pause of about four seconds or
// until a key; the command that caused it hides the box when it ends).
#pragma once

#include "ui/editor/editor_state.h"
#include "ui/layer.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::puzzlefiles {

void warnRemovedDefinitions(Ui& ui, editor::EditorState& state);

}  // namespace quiblox::puzzlefiles
