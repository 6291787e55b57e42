// Filling a drawn pattern with words: every slot of the area (a maximal run
// of two or more open cells, blank or letter, along a row or a column,
// between closed cells or the edge) gets a word of the list, crossing slots
// agree in their shared cell, the letters already in the grid stay, and no
// word stands twice. A single open cell between closed ones is no slot and
// stays as it is.
//
// The search is the one crossword compilers use: each slot keeps the words
// it may still take as a bit set (one bit per word of its length; the words
// with a given letter at a given place are one bit set each, so a letter
// narrows a slot with one AND); the slot with the fewest words left is
// filled next; after every word the slots it crosses, and the slots their
// narrowing reaches in turn, are narrowed to the words that still agree
// letter by letter (propagation to a fixed point, which includes forward
// checking); a slot left without words sends the search back to the latest
// slot among those that narrowed it (conflict-directed backjumping), not
// merely to the last one; and a run that has tried more than its share of
// words starts again with the words in another random order (restarts, the
// share growing from run to run, so a pattern without a fill is still
// proven to have none). Words with a printable clue come before the others
// in every order.
//
// Pure: it works on a copy of the grid, tells a FillObserver how far it is
// every few milliseconds and stops when the observer asks it to.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "autofill/fill_words.h"
#include "base/direction.h"
#include "puzzle/grid.h"

namespace quiblox::autofill {

struct Slot {
  int row = 1;  // start cell
  int column = 1;
  Direction direction = Direction::Across;
  int length = 0;
  bool across() const { return direction == Direction::Across; }
  int rowAt(int place) const { return across() ? row : row + place; }  // place 0-based
  int columnAt(int place) const { return across() ? column + place : column; }
  friend bool operator==(const Slot&, const Slot&) = default;
};

// A cell is open when it is blank or holds a letter; everything else closes
// runs (a black cell, a clue cell of a Schwedenrätsel frame, a '+').
inline bool isOpenFillCell(char c) { return c == editor::kBlankCell || editor::isGridLetter(c); }

// The slots of rows 1..height and columns 1..width: across in reading order
// of their start cells, then down in the same order.
std::vector<Slot> findSlots(const editor::Grid& grid, int height, int width);

// The text a slot holds in the grid: its letters, blanks where it is open.
std::string slotText(const editor::Grid& grid, const Slot& slot);

struct FillStatus {
  int slots = 0;
  int slotsFilled = 0;      // now
  int bestSlotsFilled = 0;  // the most at any moment so far
  uint32_t restarts = 0;
  uint64_t wordsTried = 0;
};

class FillObserver {
 public:
  virtual ~FillObserver() = default;
  // Every few milliseconds of work (FillOptions::progressInterval) and once
  // at the start. True asks the fill to stop.
  virtual bool progress(const FillStatus& status) = 0;
};

class NoFillObserver final : public FillObserver {
 public:
  bool progress(const FillStatus&) override { return false; }
};

struct FillOptions {
  uint32_t seed = 1;
  // 0: no limit.
  double timeLimitSeconds = 0;
  std::chrono::microseconds progressInterval{5000};
  // Words tried by the first run before it starts again; each further run
  // may try half as many more.
  uint64_t firstRunWords = 200;
};

enum class FillEnd : uint8_t {
  Filled,   // every slot holds a word
  NoFill,   // the pattern has no fill with these words (proven)
  TimeUp,   // none found within the time limit
  Stopped,  // the observer asked to stop
};

struct FillResult {
  FillEnd end = FillEnd::NoFill;
  std::vector<Slot> slots;
  // For each slot the index in the word list of the word it got, or -1: the
  // fill, or when there is none the most slots that were ever filled at once.
  std::vector<int32_t> words;
  // The grid with those words written in; every other cell as it was.
  editor::Grid grid;
  int slotsFilled = 0;
  // How often each slot was left without a word; the slot that failed most
  // often (-1 when none failed), where a changed pattern helps most.
  std::vector<uint32_t> failures;
  int hardestSlot = -1;
  uint32_t restarts = 0;
  uint64_t wordsTried = 0;
  double seconds = 0;
};

FillResult fillPattern(const editor::Grid& grid, int height, int width, const FillWords& words,
                       const FillOptions& options, FillObserver& observer);

}  // namespace quiblox::autofill
