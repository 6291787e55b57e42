// Whether the grid is a finished fill-in puzzle, and what it scores.
//
// The fill-in area is rows 1..maxHeight and columns 1..maxWidth of the
// grid. Within it every word (a run of two or more capitals across or
// down) must be a word of the list, used once only when the list says so,
// touch another word and lie beside no other word; nothing may be written
// outside the area; and all letters must hang together.
#pragma once

#include <cstdint>
#include <string_view>

#include "fillin/fill_in_list.h"
#include "puzzle/grid.h"

namespace quiblox::fillin {

// Where the check tells what it found. The editor shows each fault in its
// message box and waits for a key; tests record them.
class CheckReporter {
 public:
  virtual ~CheckReporter() = default;
  // The list cannot be used: checkFillInReady's reason 1..3.
  virtual void listNotReady(int16_t reason) = 0;
  // A fault of one word. False when the user asked to stop the check there.
  virtual bool wordFault(std::string_view message) = 0;
  // A fault of the grid as a whole; the check ends with it.
  virtual void gridFault(std::string_view message) = 0;
};

// Runs every test in order, telling each fault; true when there was none.
// The use counts of the list's entries are left as counted.
bool checkFillInGrid(const editor::Grid& grid, FillInList& list, CheckReporter& reporter);

// The points of every letter cell in the fill-in area; a cell where two
// words cross counts once, letters outside the area count nothing.
int32_t fillInScore(const editor::Grid& grid, const FillInList& list);

}  // namespace quiblox::fillin
