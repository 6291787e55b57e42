// The finished puzzle as it goes to solvers: the empty grid drawn with box
// characters, the clues placed for one of three layouts, and never a letter
// of the solution. The same bytes go to the printer or into a ".KXF" file.
//
//   'I' coordinates: an empty grid labelled A, B, ... above and below and
//       1, 2, ... on both sides; the clues listed per row and per column,
//       each list closed by the number of blocked cells there;
//   'S' clues in the grid: each clue printed small inside a blocked cell
//       next to its word, an arrow in the word's first cell; no lists;
//   'Z' numbers: start cells numbered, blocked cells filled black, and the
//       numbered lists "Waagrecht:" and "Senkrecht:" below.
#pragma once

#include <optional>
#include <string_view>

#include "base/reporter.h"
#include "base/short_text.h"
#include "printer/printer_stream.h"
#include "puzzlefiles/finished_model.h"

namespace quiblox::puzzlefiles {

struct FinishedOutputResult {
  // Clue-in-grid layout: defined words without a blocked cell for their
  // clue; their clues are not printed.
  int cluesWithoutPlace = 0;
};

// Writes the whole run: init string and pitch, title, grid, lists, end
// string and form feed. A clue line too long for its cell is reported as
// "\"LINE\" zu lang!" and a beep, and printed cut.
FinishedOutputResult writeFinishedPuzzle(const FinishedPuzzle& puzzle, Layout layout,
                                         printer::PrinterStream& out, Reporter& reporter);

}  // namespace quiblox::puzzlefiles
