// ^Q and ^X: the computer builds a fill-in puzzle in the editor's grid from
// the words of the fill-in list. The command asks the start conditions in
// the message box (keeping the answers as presets for the next build),
// lets the builder make attempts on screen until one beats the grid's
// score, and offers that puzzle; the old grid comes back unless the user
// takes the new one. Esc or A stops the build after the current attempt.
#pragma once

#include "fillin/fill_in_list.h"
#include "fillin/puzzle_builder.h"
#include "ui/editor/editor_state.h"
#include "ui/layer.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::fillin {

editor::CommandResult buildPuzzleCommand(Ui& ui, FillInList& list, editor::EditorState& state,
                                         BuildVariant variant);
// The same with the check for a stop given; the one above looks at the
// keyboard every few milliseconds of work.
editor::CommandResult buildPuzzleCommand(Ui& ui, FillInList& list, editor::EditorState& state,
                                         BuildVariant variant, AbortCheck& abort);

editor::CommandResult buildDensePuzzle(Ui& ui, FillInList& list, editor::EditorState& state);  // ^Q
editor::CommandResult buildOpenPuzzle(Ui& ui, FillInList& list, editor::EditorState& state);   // ^X

}  // namespace quiblox::fillin
