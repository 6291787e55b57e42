// The grid primitives that the fill-in builder and improver grow a puzzle
// with: reading the run of open cells through a cell, writing a word into
// the grid, and the evaluation that tells whether a word of the list can be
// laid through a cell and how many points it would add.
//
// The evaluation looks ahead: where a new letter touches letters beside
// it, the word thus begun the other way must still be completable with a
// word of the list, which is found by trying the list's words through that
// cell, nested up to nine evaluations deep. That search dominates the cost
// of a build, so the list is indexed (WordIndex): only words whose letters
// agree with the run, at a place that keeps them inside it, are ever looked
// at, and the look-ahead keeps the agreeing words of each run it has asked
// about (AgreeingWords), since the same runs come up again and again. The
// words are still tried in list order, so the index never changes which
// word is found.
//
// A cell is open if it holds a capital or a blank; every other character,
// the end marker '+' in particular, closes a run. Everything works inside
// the fill-in area, rows 1..maxHeight and columns 1..maxWidth.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/direction.h"
#include "fillin/fill_in_list.h"
#include "puzzle/grid.h"
#include "puzzle/grid_observer.h"

namespace quiblox::fillin {

inline constexpr char kEndMarker = '+';
// Look-ahead is made only while the nesting count is at most this, which
// limits the nesting to nine evaluations.
inline constexpr int kLookAheadDepthLimit = 8;
// No run is longer than the grid is wide.
inline constexpr int kMaxRunLength = editor::kGridColumns;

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
    return cell.row >= 1 && cell.row <= maxHeight && cell.column >= 1 && cell.column <= maxWidth;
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

// One bit per entry of the list, in list order.
using EntryBits = std::vector<uint64_t>;

// The words of the list in list order, indexed by length, place and letter,
// for the duration of one command (the list must not change meanwhile).
class WordIndex {
 public:
  explicit WordIndex(FillInList& list);

  size_t size() const { return entries_.size(); }
  FillInEntry& entry(size_t index) const { return *entries_[index]; }
  // Whether some entry's word is exactly `word`.
  bool contains(std::string_view word) const { return words_.count(word) != 0; }

  // Marks in `found` (cleared first) exactly the entries that agree with
  // `run` (agreesWithRun) when laid with one of their letters on the run's
  // place `position`, which holds a letter, and that cover a stretch
  // start..end (1-based places of the run) for which
  // `stretchAllowed(start, end)` holds. Only stretches that agree are
  // looked at: for each, the words of its length whose letters match the
  // run's letters there, one bit set intersection.
  template <class StretchAllowed>
  void collect(std::string_view run, int position, bool exact, StretchAllowed&& stretchAllowed,
               EntryBits& found) const;

  // Visits the marked entries with indexes from..to-1 in list order. Stops
  // at the first for which visit returns true and returns its index; `to`
  // when none did.
  template <class Visit>
  size_t visit(const EntryBits& found, size_t from, size_t to, Visit&& visitEntry) const;

 private:
  // The words of one length, in list order.
  struct LengthTable {
    std::vector<uint32_t> entryIndex;  // place in this table -> index in the list
    size_t wordsPerSet = 0;
    size_t firstSet = 0;  // in sets_: (place * kLetters + letter) * wordsPerSet further on
  };
  const uint64_t* lettersAt(const LengthTable& table, int place, char letter) const {
    return sets_.data() + table.firstSet +
           (static_cast<size_t>(place) * kLetters + static_cast<size_t>(letter - 'A')) *
               table.wordsPerSet;
  }

  std::vector<FillInEntry*> entries_;
  std::unordered_set<std::string_view> words_;
  size_t wordsPerSet_ = 0;
  std::array<LengthTable, kMaxWordLength + 1> byLength_{};
  // For each length, place and letter: the words of that length having
  // that letter at that place.
  std::vector<uint64_t> sets_;
};

// The words that agree with a run (WordIndex::collect without a limit on
// the stretches), kept for every run asked for. A look-ahead asks about
// the same few thousand runs again and again, most of them with no word
// that agrees at all, so it is answered from here.
class AgreeingWords {
 public:
  explicit AgreeingWords(const WordIndex& index) : index_(index) {}
  // The indexes, in list order, of the entries that agree with `run`
  // through its place `position`. The answer stays valid until trim().
  const std::vector<uint32_t>& find(std::string_view run, int position, bool exact);
  // Forgets every answer once they take more room than a build should
  // hold; only while no answer is in use.
  void trim();
  size_t runsKept() const { return answers_.size(); }

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  const WordIndex& index_;
  std::unordered_map<std::string, std::vector<uint32_t>, KeyHash, std::equal_to<>> answers_;
  size_t indexesKept_ = 0;
  std::string key_;
  EntryBits found_;
};

// What the primitives work on during one command.
struct PlacementContext {
  PlacementContext(editor::Grid& gridIn, FillInList& listIn, const WordIndex& indexIn,
                   editor::GridObserver& observerIn, AbortCheck& abortIn)
      : grid(gridIn),
        list(listIn),
        index(indexIn),
        observer(observerIn),
        abort(abortIn),
        area(areaOf(listIn)),
        agreeing(indexIn) {}

  editor::Grid& grid;
  FillInList& list;
  const WordIndex& index;
  editor::GridObserver& observer;
  AbortCheck& abort;
  FillInArea area;
  uint8_t evaluationDepth = 0;  // evaluations in progress
  bool aborted = false;         // the user asked to stop; every evaluation fails from then on
  PlacementCounters counters;
  // The candidates of a builder's or improver's own search.
  EntryBits candidates;
  // The look-ahead's candidates.
  AgreeingWords agreeing;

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

// Marks in `found` exactly the entries that can be laid through `cell` (a
// letter) in the direction, inside `run` (read through the cell from the
// run's start), without being refused for their letters, ends or, with
// `strictSides`, sides; what the evaluation decides beyond that (the
// look-ahead, the word being used already) is left to it.
void collectCandidates(const PlacementContext& context, Cell cell, Direction direction,
                       const GridRun& run, bool strictSides, bool exactSlots, EntryBits& found);

// Whether `word`, laid with its letter `place` (1-based) on the place
// `position` of `run`, agrees with the run: every letter there equal or
// blank, not every cell a letter already, no letter right before or after
// it within the run, and with `exact` filling the whole run. A word that
// fails this is refused by evaluatePlacement whatever else holds.
bool agreesWithRun(std::string_view word, int place, std::string_view run, int position,
                   bool exact);

// ---------------------------------------------------------------------------

template <class StretchAllowed>
void WordIndex::collect(std::string_view run, int position, bool exact,
                        StretchAllowed&& stretchAllowed, EntryBits& found) const {
  found.assign(wordsPerSet_, 0);
  const int runLength = static_cast<int>(run.size());
  if (position < 1 || position > runLength || !editor::isGridLetter(run[position - 1])) return;
  // blanksBefore[i]: blanks among the run's first i places.
  std::array<uint8_t, kMaxRunLength + 1> blanksBefore{};
  for (int i = 0; i < runLength; ++i)
    blanksBefore[static_cast<size_t>(i + 1)] = static_cast<uint8_t>(
        blanksBefore[static_cast<size_t>(i)] + (run[static_cast<size_t>(i)] == editor::kBlankCell));
  std::array<const uint64_t*, kMaxWordLength> sets{};
  const int shortest = exact ? runLength : 1;
  const int longest = std::min(runLength, kMaxWordLength);
  for (int length = shortest; length <= longest; ++length) {
    const LengthTable& table = byLength_[static_cast<size_t>(length)];
    if (table.entryIndex.empty()) continue;
    const int firstStart = exact ? 1 : std::max(1, position - length + 1);
    const int lastStart = exact ? 1 : std::min(position, runLength - length + 1);
    for (int start = firstStart; start <= lastStart; ++start) {
      const int end = start + length - 1;
      if (start > 1 && editor::isGridLetter(run[static_cast<size_t>(start - 2)])) continue;
      if (end < runLength && editor::isGridLetter(run[static_cast<size_t>(end)])) continue;
      if (blanksBefore[static_cast<size_t>(end)] == blanksBefore[static_cast<size_t>(start - 1)])
        continue;  // every cell a letter already
      if (!stretchAllowed(start, end)) continue;
      size_t terms = 0;
      for (int place = 0; place < length; ++place) {
        const char letter = run[static_cast<size_t>(start - 1 + place)];
        if (editor::isGridLetter(letter)) sets[terms++] = lettersAt(table, place, letter);
      }
      for (size_t word = 0; word < table.wordsPerSet; ++word) {
        uint64_t bits = sets[0][word];
        for (size_t t = 1; t < terms && bits != 0; ++t) bits &= sets[t][word];
        while (bits != 0) {
          const size_t index =
              table.entryIndex[word * 64 + static_cast<size_t>(__builtin_ctzll(bits))];
          found[index / 64] |= uint64_t{1} << (index % 64);
          bits &= bits - 1;
        }
      }
    }
  }
}

template <class Visit>
size_t WordIndex::visit(const EntryBits& found, size_t from, size_t to, Visit&& visitEntry) const {
  if (from >= to) return to;
  size_t word = from / 64;
  uint64_t mask = ~uint64_t{0} << (from % 64);
  const size_t lastWord = (to - 1) / 64;
  for (; word <= lastWord; ++word, mask = ~uint64_t{0}) {
    uint64_t bits = found[word] & mask;
    while (bits != 0) {
      const size_t index = word * 64 + static_cast<size_t>(__builtin_ctzll(bits));
      if (index >= to) return to;
      if (visitEntry(index)) return index;
      bits &= bits - 1;
    }
  }
  return to;
}

}  // namespace quiblox::fillin
