// The editor's ^S: the puzzle is saved as its grid file (.KXL) and its
// definitions file (.KXD), optionally with the solution hidden by a key,
// or sent to the printer. In solve mode only the grid as the player has
// filled it is saved, under a name asked for anew.
//
// The old pair of files is replaced only when both new files are complete;
// a save that failed in any way says "Schreibfehler!" and leaves the
// puzzle unsaved (its file name and `modified` as they were), so leaving
// the editor still asks about it.
#pragma once

#include "printer/settings.h"
#include "ui/editor/editor_state.h"
#include "ui/layer.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::puzzlefiles {

void savePuzzle(Ui& ui, const printer::Settings& settings, editor::EditorState& state);

}  // namespace quiblox::puzzlefiles
