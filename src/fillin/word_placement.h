// The grid primitives that the fill-in builder and improver grow a puzzle
// with: reading the run of open cells through a cell, writing a word into
// the grid, and the evaluation that tells whether a word of the list can be
// laid through a cell and how many points it would add.
//
// The evaluation looks ahead: where a new letter touches letters beside
// it, the word thus begun the other way must still be completable with a
// word of the list, which is found by trying the list's words through that
// cell, nested up to nine evaluations deep. That search dominates the cost
// of a build, so the list is indexed (WordIndex): only words that have the
// touching letter at a place that keeps them inside the run, and whose
// letters agree with the run, are ever evaluated. The words are still
// tried in list order, so the index never changes which word is found.
//
// A cell is open if it holds a capital or a blank; every other character,
// the end marker '+' in particular, closes a run. Everything works inside
// the fill-in area, rows 1..maxHeight and columns 1..maxWidth.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "editor/grid.h"
#include "editor/grid_observer.h"
#include "fillin/fill_in_list.h"

namespace quiblox::fillin {

inline constexpr char kEndMarker = '+';
// Look-ahead is made only while the nesting count is at most this, which
// limits the nesting to nine evaluations.
inline constexpr int kLookAheadDepthLimit = 8;

enum class Direction : uint8_t { Across, Down };

inline constexpr Direction perpendicular(Direction direction) {
  return direction == Direction::Across ? Direction::Down : Direction::Across;
}

struct Cell {
  int row = 0;
  int column = 0;
  // The cell `steps` cells further in the direction (back for negative).
  Cell moved(Direction direction, int steps) const {
    return direction == Direction::Across ? Cell{row, column + steps} : Cell{row + steps, column};
  }
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct FillInArea {
  int maxHeight = 0;
  int maxWidth = 0;
  bool contains(Cell cell) const {
    return cell.row >= 1 && cell.row <= maxHeight && cell.column >= 1 &&
           cell.column <= maxWidth;
  }
};

inline FillInArea areaOf(const FillInList& list) { return {list.maxHeight, list.maxWidth}; }

inline bool isOpenCell(char c) { return editor::isGridLetter(c) || c == editor::kBlankCell; }

// A run of cells and the place (1-based) of the cell it was read through;
// the empty text and 0 when that cell is closed.
struct GridRun {
  std::string text;
  int position = 0;
  int length() const { return static_cast<int>(text.size()); }
};

// The run through `cell` in the direction: with `fromStart` the open cells
// before it are taken too (back to row or column 1), then the cell and the
// open cells after it up to the area's edge. With `anyCharacter` every
// cell counts as open, so with both flags the run is the cell's whole row
// or column within the area.
GridRun readRun(const editor::Grid& grid, FillInArea area, Cell cell, Direction direction,
            bool anyCharacter, bool fromStart);

// Whether the run holds a blank.
inline bool hasBlank(std::string_view run) {
  return run.find(editor::kBlankCell) != std::string_view::npos;
}

// The one check a long build makes between its steps for the user's wish to
// stop (A or Esc). It is asked at every evaluation, far more often than a
// look at the keyboard is worth, so an implementation decides itself how
// often it really looks.
class AbortCheck {
 public:
  virtual ~AbortCheck() = default;
  virtual bool abortRequested() = 0;
};

class NeverAbort final : public AbortCheck {
 public:
  bool abortRequested() override { return false; }
};

// Machine-independent measures of the work done, for the benchmark.
struct PlacementCounters {
  uint64_t evaluations = 0;        // calls of evaluatePlacement
  uint64_t nestedEvaluations = 0;  // of those, the ones made by a look-ahead
  uint64_t cellsDrawn = 0;         // cells told to the observer by placeWord
  uint64_t lettersPlaced = 0;      // letters the builders laid for good
};

// The words of the list in list order, indexed by letter and place, for
// the duration of one command (the list must not change meanwhile).
class WordIndex {
 public:
  explicit WordIndex(FillInList& list);

  size_t size() const { return entries_.size(); }
  FillInEntry& entry(size_t index) const { return *entries_[index]; }
  // Whether some entry's word is exactly `word`.
  bool contains(std::string_view word) const { return words_.count(word) != 0; }

  // Visits, in list order over the indexes from..to-1, every entry that may
  // have `letter` at a place with at most `before` letters before it and at
  // most `after` letters after it (a superset: the caller checks each
  // place). Stops at the first entry for which visit returns true and
  // returns its index; `to` when none did.
  template <class Visit>
  size_t findCandidate(char letter, int before, int after, size_t from, size_t to,
                       Visit&& visit) const;

 private:
  const uint64_t* bitsBefore(char letter, int before) const;
  const uint64_t* bitsAfter(char letter, int after) const;

  std::vector<FillInEntry*> entries_;
  std::unordered_set<std::string_view> words_;
  size_t wordsPerSet_ = 0;
  // For each letter and count 0..29: entries having that letter with at
  // most that many letters before it (first half) or after it (second).
  std::vector<uint64_t> bits_;
};

// What the primitives work on during one command.
struct PlacementContext {
  PlacementContext(editor::Grid& gridIn, FillInList& listIn, const WordIndex& indexIn,
                   editor::GridObserver& observerIn, AbortCheck& abortIn)
      : grid(gridIn), list(listIn), index(indexIn), observer(observerIn), abort(abortIn),
        area(areaOf(listIn)) {}

  editor::Grid& grid;
  FillInList& list;
  const WordIndex& index;
  editor::GridObserver& observer;
  AbortCheck& abort;
  FillInArea area;
  uint8_t evaluationDepth = 0;  // evaluations in progress
  bool aborted = false;         // the user asked to stop; every evaluation fails from then on
  PlacementCounters counters;

  bool mayUse(const FillInEntry& entry) const { return !list.eachWordOnce || entry.useCount == 0; }
  // Asks the abort check unless the answer is known already.
  bool pollAbort() {
    if (!aborted && abort.abortRequested()) aborted = true;
    return aborted;
  }
};

// Writes `text` from `cell` on in the direction; with `ends` the cells just
// before and after it get the end marker, except where they hold a letter
// (a marker never covers a letter of another word). Cells outside the area
// are left out. With `show` every cell whose character changes is told to
// the observer.
void placeWord(PlacementContext& context, Cell cell, Direction direction, bool ends, bool show,
               std::string_view text);

// The points that `entry`'s word adds when laid in the direction with its
// letter number `index` (1-based) on `cell`, or -1 when it cannot be laid
// so. With `strictSides` a new letter may not touch a letter at its side
// and there is no look-ahead; with `exactSlots` the word must fill its run
// from one closed cell to the next. The grid and the entry are the same
// afterwards.
int16_t evaluatePlacement(PlacementContext& context, Cell cell, int index, FillInEntry& entry,
                          Direction direction, bool strictSides, bool exactSlots);

// Whether `word`, laid with its letter `place` (1-based) on the place
// `position` of `run`, agrees with the run: every letter there equal or
// blank, not every cell a letter already, no letter right before or after
// it within the run, and with `exact` filling the whole run. A word that
// fails this is refused by evaluatePlacement whatever else holds.
bool agreesWithRun(std::string_view word, int place, std::string_view run, int position,
                   bool exact);

// ---------------------------------------------------------------------------

template <class Visit>
size_t WordIndex::findCandidate(char letter, int before, int after, size_t from, size_t to,
                                Visit&& visit) const {
  if (!editor::isGridLetter(letter) || before < 0 || after < 0 || from >= to) return to;
  if (before >= kMaxWordLength) before = kMaxWordLength - 1;
  if (after >= kMaxWordLength) after = kMaxWordLength - 1;
  const uint64_t* first = bitsBefore(letter, before);
  const uint64_t* second = bitsAfter(letter, after);
  size_t word = from / 64;
  uint64_t mask = ~uint64_t{0} << (from % 64);
  const size_t lastWord = (to - 1) / 64;
  for (; word <= lastWord; ++word, mask = ~uint64_t{0}) {
    uint64_t bits = first[word] & second[word] & mask;
    while (bits != 0) {
      size_t index = word * 64 + static_cast<size_t>(__builtin_ctzll(bits));
      if (index >= to) return to;
      if (visit(index)) return index;
      bits &= bits - 1;
    }
  }
  return to;
}

}  // namespace quiblox::fillin
