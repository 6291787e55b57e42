// The fill-in data on the text screen: the grid limits, the once-only
// rule, the letter points by letter and by points, and the words in
// columns by length, page by page.
#pragma once

#include "ui/layer.h"

#include <vector>

namespace quiblox {
struct Ui;
}

namespace quiblox::fillin {

class FillInList;

// Starts at the cursor of a cleared screen. Every 24 lines "Taste
// drücken..." waits and the screen is cleared; A or Esc there ends the
// word listing.
void showFillInData(Ui& ui, const FillInList& list);

// The word lengths shown side by side in one band of columns: a band
// takes the next lengths that have words as long as their columns, each
// one wider than its length, fit in 79 characters.
std::vector<std::vector<int>> wordLengthBands(const FillInList& list);

}  // namespace quiblox::fillin
