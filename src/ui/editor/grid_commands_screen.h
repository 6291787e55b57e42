// The dialogues of the editor commands that change the grid or the view as
// a whole rather than one cell; the changes themselves are in
// grid_commands.h. Each asks its questions in the message box and ends
// with the box hidden; `modified` is set only when a cell changed.
#pragma once

#include "ui/editor/editor_state.h"
#include "ui/layer.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::editor {

// ^N: asks for the grid row shown on the first screen line (1..26) until a
// valid one comes.
void newStartRow(Ui& ui, EditorState& state);

// ^C: replaces one character by another in every cell. A line end (LF)
// or Ctrl+Z cannot be stored in a grid file's line, so neither is taken as
// the new character.
void replaceCharacter(Ui& ui, EditorState& state);

// ^Z: inserts or deletes the row or the column at the cursor.
void insertDeleteLine(Ui& ui, EditorState& state);

// ^I: exchanges across and down: the square of rows and columns 1..50 is
// transposed, and the two clue lists change places.
void transposeGrid(Ui& ui, EditorState& state);

// ^T: copies or moves the block that starts at the cursor. A copy onto
// an overlapping target, and a block reaching past the grid, are refused
// with a beep.
void copyMoveBlock(Ui& ui, EditorState& state);

}  // namespace quiblox::editor
