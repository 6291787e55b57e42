// The editor's fill-in commands that only read the list: ^P checks the
// grid and shows its score, ^O shows the list's data; and the readiness
// test every fill-in command of the editor starts with.
#pragma once

#include "fillin/fill_in_list.h"
#include "ui/editor/editor_state.h"
#include "ui/layer.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::fillin {

// True when the fill-in word list can be used. Otherwise the reason (the
// first line of help page R, S or T) is shown in the message box until a
// key is pressed, and the result is false.
bool fillInListReady(Ui& ui, const FillInList& list, editor::EditorState& state);

// The check of the grid with each fault in the message box until a key is
// pressed (A or Esc at a fault of a word stops it); true when there was none.
bool checkFillInGridInMessageBox(Ui& ui, FillInList& list, editor::EditorState& state);

// ^P: the check, each fault in the message box; when there was none,
// "Gesamtpunktzahl: " and the score.
editor::CommandResult showFillInScore(Ui& ui, FillInList& list, editor::EditorState& state);

// ^O: the fill-in data on a screen of their own, then the editor again;
// the reason in the message box when the list cannot be used.
editor::CommandResult showFillInDataCommand(Ui& ui, const FillInList& list,
                                            editor::EditorState& state);

}  // namespace quiblox::fillin
