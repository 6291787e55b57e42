// Operations on the whole puzzle that the loop and several commands share,
// each with what it shows: emptying the puzzle, putting the clue lists in
// grid order, and the unsaved-puzzle question.
#pragma once

#include "ui/editor/editor_state.h"
#include "ui/layer.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::editor {

// Empties the puzzle (resetPuzzleData) and shows the free memory and the
// start row; redraws nothing else.
void resetPuzzle(Ui& ui, EditorState& state);

// Puts both clue lists into the reading order of their words and frees
// the clues whose word is gone; if there were any, the first line of help
// page U stays in the message box after a pause (about four seconds, or
// until a key) and the calling command hides it when it ends.
void alignDefinitions(Ui& ui, EditorState& state);

// The unsaved-puzzle question ("Rätsel nicht gespeichert! Trotzdem weiter
// (J/N) ? "), asked only when the puzzle is modified; true = go on.
bool confirmDiscard(Ui& ui, EditorState& state);

}  // namespace quiblox::editor
