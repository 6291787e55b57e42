// Cursor and view of the editor: the cursor moves (arrows wrap inside the
// 25 rows on screen; only PgUp, PgDn and a new start row move the view),
// Enter, the double width switch.
#pragma once

#include "ui/layer.h"

#include <cstdint>

#include "ui/editor/editor_state.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::editor {

// The first and the last grid row on screen.
inline int firstViewRow(const EditorState& state) { return state.viewTop + 1; }
inline int lastViewRow(const EditorState& state) { return state.viewTop + kViewRows; }
// Moves cursorRow into viewTop+1 .. viewTop+25.
void clampCursorToView(EditorState& state);
// ^Y: 30 double-width columns or 60 single ones; redraws the grid.
void toggleDoubleWidth(Ui& ui, EditorState& state);
// The Down key (and ^J): one row down, from the last line of the view back
// to its first.
void cursorDown(EditorState& state);
// F1: help page D.
void showEditorHelp(Ui& ui);

}  // namespace quiblox::editor
