// The editor's F5 ("Gitter füllen") and F6 ("Definitionen ergänzen").
#pragma once

#include "dictionary/dictionary.h"
#include "fillin/fill_in_list.h"
#include "fillin/word_placement.h"
#include "ui/editor/editor_state.h"
#include "ui/layer.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::autofill {

// F5: every slot of the used area filled with words of the dictionary (or,
// when the user says so, of the fill-in word list); the fill is shown and
// taken only after "Füllung übernehmen (J/N) ? ". Esc or A stops the
// search and offers the best partial fill. Without a fill the grid stays
// and the slot that failed most often is shown.
void fillPatternCommand(Ui& ui, dictionary::Dictionary& dictionary, const fillin::FillInList& list,
                        editor::EditorState& state);
// The same with the look at the keyboard for a stop given (tests type the
// answers ahead, which the keyboard look would take).
void fillPatternCommand(Ui& ui, dictionary::Dictionary& dictionary, const fillin::FillInList& list,
                        editor::EditorState& state, fillin::AbortCheck& stop);

// F6: every word without a definition gets the first free clue of its
// dictionary entry; the words that got none are reported.
void completeDefinitionsCommand(Ui& ui, dictionary::Dictionary& dictionary,
                                editor::EditorState& state);

}  // namespace quiblox::autofill
