// The editor's ^L: a puzzle is loaded from its grid file (.KXL) and its
// definitions file (.KXD); a puzzle whose solution was saved with a key,
// or one the user chooses to solve, goes into solve mode with its letters
// hidden.
//
// Nothing of the puzzle on screen changes until both files have been read:
// a cancelled name, a name that is not found (the .KXL files of that
// directory are listed and the name asked again) or a read error leave
// the puzzle and its file name as they were.
#pragma once

#include "ui/editor/editor_state.h"
#include "ui/layer.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::puzzlefiles {

// True when the puzzle was replaced by the loaded one.
bool loadPuzzle(Ui& ui, editor::EditorState& state);

// ^L as the editor runs it: loadPuzzle, and then double width for a puzzle
// whose used part (its solution while solving) is at most 30 columns wide.
void loadPuzzleCommand(Ui& ui, editor::EditorState& state);

}  // namespace quiblox::puzzlefiles
