// The editor's run: entered with E from the main menu, one key per turn
// until Esc leaves (after asking about an unsaved puzzle).
#pragma once

#include "app/layer.h"
#include "ui/editor/editor_state.h"

namespace quiblox {
struct Program;
}

namespace quiblox::editor {

// The whole run of the editor, on a fresh puzzle.
void runEditor(Program& program);

// Screen and state of a freshly entered editor (the first steps of
// runEditor), for callers that then drive turns themselves.
void enterEditor(Program& program, EditorState& state);
// One turn: show the cursor's clues and position, read a key, carry it out.
// Returns CommandResult::leave when the editor ends.
CommandResult runEditorTurn(Program& program, EditorState& state);
// The first steps of a turn, before its key is read: the clues and the
// position of the cursor on the panel, the screen cursor on its cell.
void showTurnState(Program& program, EditorState& state);

// A typed character (code 32 or above) into the cell at the cursor.
void typeCharacter(Program& program, EditorState& state, uint8_t character);
// A key of pasted text (`pasteBegins` for the first of a paste): typed as its character would be, a
// line end moves to column 1 of the next grid row, the view following below row 25, and nothing
// else is done: pasted text never runs a command. After a line end in row 50 the rest of that paste
// is dropped with one beep, never wrapped over the rows above.
void typePastedKey(Program& program, EditorState& state, uint8_t code, bool pasteBegins);

}  // namespace quiblox::editor
