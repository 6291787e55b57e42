// The word-list menu (main-menu key F): limits and the once-only rule,
// letter points, words typed, deleted or taken from the dictionary, the
// list loaded from and saved to an .EBR file, and the fill-in data shown.
#pragma once

#include "ui/layer.h"

#include "fillin/dictionary_slots.h"
#include "fillin/fill_in_list.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::fillin {

void runWordListMenu(Ui& ui, FillInList& list, const DictionaryLookup& lookup);

}  // namespace quiblox::fillin
