// Cursor and view of the editor: the extended keys (arrows wrap inside the
// 25 rows on screen; only PgUp, PgDn and a new start row move the view),
// Enter, the double width switch.
#pragma once

#include <cstdint>

#include "puzzle/editor_state.h"

namespace quiblox {
struct Program;
}

namespace quiblox::editor {

// Moves cursorRow into viewTop+1 .. viewTop+25.
void clampCursorToView(EditorState& state);
// ^Y: 30 double-width columns or 60 single ones; redraws the grid.
void toggleDoubleWidth(Program& program, EditorState& state);
// The Down key (and ^J): one row down, from the last line of the view back
// to its first.
void cursorDown(EditorState& state);
// An extended key (scan code in state.key). F1 shows the editor's help and
// leaves state.key at kKeyRedrawAll; an unknown key beeps.
void runExtendedKey(Program& program, EditorState& state);
// F1: help page D.
void showEditorHelp(Program& program);

}  // namespace quiblox::editor
