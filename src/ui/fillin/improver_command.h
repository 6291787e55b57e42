// The editor's commands that add words to the puzzle standing in the grid,
// one word at a time: ^V with a word of the fill-in list, ^K with words of
// the dictionary, step after step, its progress in the right-hand panel.
#pragma once

#include "fillin/dictionary_slots.h"
#include "fillin/fill_in_list.h"
#include "ui/editor/editor_state.h"
#include "ui/layer.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::fillin {

class RandomNumbers;

// ^V: for a grid that passes the fill-in check, lays the list word that
// crosses a word of the puzzle and adds the most points.
editor::CommandResult improveFillIn(Ui& ui, FillInList& list, editor::EditorState& state);

// ^K: asks how many steps, then in each lays the longest dictionary word
// that crosses the puzzle's letters and leaves every crossing run
// completable. The random numbers come from a generator seeded by the time
// of day; the second form takes them from the caller.
void improveWithDictionary(Ui& ui, FillInList& list, const DictionaryLookup& lookup,
                           editor::EditorState& state);
void improveWithDictionary(Ui& ui, FillInList& list, const DictionaryLookup& lookup,
                           editor::EditorState& state, RandomNumbers& random);

}  // namespace quiblox::fillin
