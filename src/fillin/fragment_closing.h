// The end of an attempt of the dense build: a puzzle that its own check
// takes. The look-ahead lets new letters touch letters beside them when the
// word thus begun across the other way can still be completed, but nothing
// makes the build complete it, so an attempt can leave runs of letters that
// are no word of the list, words that stand twice although the list says
// "einmal", two words side by side, or parts that hang together with
// nothing. Here every such run is closed: its letters that no crossing word
// needs are taken away (and where every letter is needed, one, which opens
// that crossing word in turn, until what stays is words only), and of the
// parts left only the largest stays.
#pragma once

#include "fillin/fill_in_list.h"
#include "fillin/word_placement.h"
#include "puzzle/grid.h"
#include "puzzle/grid_observer.h"

namespace quiblox::fillin {

// Closes every fault of the area; cells it empties are told to the
// observer. Afterwards each entry's use count is how often its word stands
// in the grid. Returns how many letters were taken away.
int closeFragments(editor::Grid& grid, FillInList& list, FillInArea area,
                   editor::GridObserver& observer);

}  // namespace quiblox::fillin
