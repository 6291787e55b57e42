#include "fillin/word_placement.h"

#include <algorithm>

namespace quiblox::fillin {
namespace {

using editor::Grid;
using editor::isGridLetter;
using editor::kBlankCell;

int stepsBefore(Cell cell, Direction direction) {
  return direction == Direction::Across ? cell.column - 1 : cell.row - 1;
}

int lastIndexOf(FillInArea area, Direction direction) {
  return direction == Direction::Across ? area.maxWidth : area.maxHeight;
}

int indexOf(Cell cell, Direction direction) {
  return direction == Direction::Across ? cell.column : cell.row;
}

bool letterIn(const PlacementContext& context, Cell cell) {
  return context.area.contains(cell) && isGridLetter(context.grid.at(cell.row, cell.column));
}

bool touchesLetterAtSide(const PlacementContext& context, Cell cell, Direction direction) {
  Direction side = perpendicular(direction);
  return letterIn(context, cell.moved(side, -1)) || letterIn(context, cell.moved(side, 1));
}

// With strict sides: the letter `k` of a word of `length` letters on `cell`
// may have a letter beside it only if the cell already holds a letter, and
// the word may not run alongside that letter's word for two cells.
bool sidesAllowLetter(const PlacementContext& context, Cell cell, Direction direction, int k,
                      int length) {
  Direction side = perpendicular(direction);
  const bool blank = context.grid.at(cell.row, cell.column) == kBlankCell;
  for (int offset : {-1, 1}) {
    if (!letterIn(context, cell.moved(side, offset))) continue;
    if (blank) return false;
    if (k < length && letterIn(context, cell.moved(direction, 1).moved(side, offset))) return false;
  }
  return true;
}

bool evaluationFails(PlacementContext& context, Cell firstCell, int length, Direction direction,
                     bool exactSlots) {
  const int first = indexOf(firstCell, direction);
  const int last = first + length - 1;
  if (first < 1 || last > lastIndexOf(context.area, direction)) return true;
  // The cells just outside the word: no letter, and with exact slots no
  // blank either, so that the word fills its run.
  for (Cell outside : {firstCell.moved(direction, -1), firstCell.moved(direction, length)}) {
    if (!context.area.contains(outside)) continue;
    char c = context.grid.at(outside.row, outside.column);
    if (isGridLetter(c) || (exactSlots && c == kBlankCell)) return true;
  }
  return false;
}

// Whether some word of the list, through `cell` in the direction, completes
// the run there, taken in list order.
bool runCanBeCompleted(PlacementContext& context, Cell cell, Direction direction, char letter,
                       bool exactSlots) {
  GridRun run = readRun(context.grid, context.area, cell, direction, false, true);
  const int runLength = run.length();
  const int position = run.position;
  // A run without a blank can only be a word already; no word of the list
  // could be laid into it.
  if (!hasBlank(run.text)) return context.index.contains(run.text);
  const WordIndex& index = context.index;
  size_t found = index.findCandidate(
      letter, position - 1, runLength - position, 0, index.size(), [&](size_t i) {
        FillInEntry& entry = index.entry(i);
        const int length = static_cast<int>(entry.word.size());
        if (length > runLength || (exactSlots && length != runLength)) return false;
        if (!context.mayUse(entry)) return false;
        const int lowest = std::max(1, position + length - runLength);
        const int highest = std::min(length, position);
        for (int place = lowest; place <= highest; ++place) {
          if (entry.word[static_cast<size_t>(place - 1)] != letter) continue;
          if (!agreesWithRun(entry.word, place, run.text, position, exactSlots)) continue;
          if (evaluatePlacement(context, cell, place, entry, direction, false, exactSlots) >= 0)
            return true;
        }
        return false;
      });
  return found != index.size();
}

// The look-ahead: with the word laid, every new letter that touches a
// letter at its side must leave a run that a word of the list completes.
bool lookAheadSucceeds(PlacementContext& context, Cell firstCell, int index, FillInEntry& entry,
                       Direction direction, bool exactSlots) {
  // The list does not change during a command, so the word stays in place.
  const std::string_view word = entry.word;
  Cell lineStart = direction == Direction::Across ? Cell{firstCell.row, 1} : Cell{1, firstCell.column};
  GridRun line = readRun(context.grid, context.area, lineStart, direction, true, true);
  const int savedUse = entry.useCount;
  entry.useCount = 1;
  placeWord(context, firstCell, direction, true, true, word);

  bool succeeds = true;
  const int length = static_cast<int>(word.size());
  for (int k = 1; k <= length && succeeds; ++k) {
    if (k == index) continue;
    Cell cell = firstCell.moved(direction, k - 1);
    if (!touchesLetterAtSide(context, cell, direction)) continue;
    succeeds = runCanBeCompleted(context, cell, perpendicular(direction),
                                 word[static_cast<size_t>(k - 1)], exactSlots);
  }

  placeWord(context, lineStart, direction, false, true, line.text);
  entry.useCount = savedUse;
  return succeeds;
}

}  // namespace

GridRun readRun(const Grid& grid, FillInArea area, Cell cell, Direction direction, bool anyCharacter,
            bool fromStart) {
  auto open = [&](Cell c) { return anyCharacter || isOpenCell(grid.at(c.row, c.column)); };
  GridRun run;
  if (!Grid::contains(cell.row, cell.column) || !open(cell)) return run;
  Cell start = cell;
  if (fromStart) {
    while (stepsBefore(start, direction) > 0 && open(start.moved(direction, -1)))
      start = start.moved(direction, -1);
  }
  run.position = indexOf(cell, direction) - indexOf(start, direction) + 1;
  for (Cell c = start; indexOf(c, direction) <= indexOf(cell, direction); c = c.moved(direction, 1))
    run.text.push_back(grid.at(c.row, c.column));
  const int last = lastIndexOf(area, direction);
  for (Cell c = cell.moved(direction, 1); indexOf(c, direction) <= last && open(c);
       c = c.moved(direction, 1))
    run.text.push_back(grid.at(c.row, c.column));
  return run;
}

void placeWord(PlacementContext& context, Cell cell, Direction direction, bool ends, bool show,
               std::string_view text) {
  const int length = static_cast<int>(text.size());
  for (int i = 0; i <= length + 1; ++i) {
    Cell target = cell.moved(direction, i - 1);
    if (!context.area.contains(target)) continue;
    char c;
    if (i == 0 || i == length + 1) {
      if (!ends || letterIn(context, target)) continue;
      c = kEndMarker;
    } else {
      c = text[static_cast<size_t>(i - 1)];
    }
    if (context.grid.at(target.row, target.column) == c) continue;
    context.grid.set(target.row, target.column, c);
    if (show) {
      context.observer.cellChanged(target.row, target.column);
      ++context.counters.cellsDrawn;
    }
  }
}

int16_t evaluatePlacement(PlacementContext& context, Cell cell, int index, FillInEntry& entry,
                          Direction direction, bool strictSides, bool exactSlots) {
  ++context.evaluationDepth;
  ++context.counters.evaluations;
  if (context.evaluationDepth > 1) ++context.counters.nestedEvaluations;

  const std::string_view word = entry.word;
  const int length = static_cast<int>(word.size());
  const Cell firstCell = cell.moved(direction, 1 - index);
  int score = -1;
  [&] {
    if (length == 0 || evaluationFails(context, firstCell, length, direction, exactSlots)) return;
    if (context.pollAbort()) return;
    int points = 0;
    bool allThere = true;
    for (int k = 1; k <= length; ++k) {
      Cell x = firstCell.moved(direction, k - 1);
      if (strictSides && !sidesAllowLetter(context, x, direction, k, length)) return;
      const char letter = word[static_cast<size_t>(k - 1)];
      const char there = context.grid.at(x.row, x.column);
      if (there == letter) continue;
      if (there != kBlankCell) return;
      points += context.list.points(letter);
      allThere = false;
    }
    if (allThere) return;
    if (!strictSides && context.evaluationDepth <= kLookAheadDepthLimit &&
        !lookAheadSucceeds(context, firstCell, index, entry, direction, exactSlots))
      return;
    score = points;
  }();
  --context.evaluationDepth;
  return static_cast<int16_t>(score);
}

bool agreesWithRun(std::string_view word, int place, std::string_view run, int position,
                   bool exact) {
  const int length = static_cast<int>(word.size());
  const int runLength = static_cast<int>(run.size());
  const int start = position - place + 1;  // the run's place of the word's first letter
  const int end = start + length - 1;
  if (place < 1 || place > length || start < 1 || end > runLength) return false;
  if (exact && (start != 1 || end != runLength)) return false;
  if (start > 1 && isGridLetter(run[static_cast<size_t>(start - 2)])) return false;
  if (end < runLength && isGridLetter(run[static_cast<size_t>(end)])) return false;
  bool anyBlank = false;
  for (int j = 0; j < length; ++j) {
    const char there = run[static_cast<size_t>(start - 1 + j)];
    if (there == kBlankCell) {
      anyBlank = true;
    } else if (there != word[static_cast<size_t>(j)]) {
      return false;
    }
  }
  return anyBlank;
}

// --- WordIndex -------------------------------------------------------------

namespace {
constexpr size_t kCounts = kMaxWordLength;  // 0..29 letters before or after
constexpr size_t kSetsPerHalf = static_cast<size_t>(kLetters) * kCounts;
}  // namespace

WordIndex::WordIndex(FillInList& list) {
  list.forEachEntry([&](FillInEntry& entry) { entries_.push_back(&entry); });
  words_.reserve(entries_.size());
  for (const FillInEntry* entry : entries_) words_.insert(entry->word);
  wordsPerSet_ = (entries_.size() + 63) / 64;
  bits_.assign(2 * kSetsPerHalf * wordsPerSet_, 0);
  auto set = [&](size_t half, size_t letter, size_t count, size_t entryIndex) {
    size_t base = (half * kSetsPerHalf + letter * kCounts + count) * wordsPerSet_;
    bits_[base + entryIndex / 64] |= uint64_t{1} << (entryIndex % 64);
  };
  for (size_t i = 0; i < entries_.size(); ++i) {
    const std::string& word = entries_[i]->word;
    const size_t length = std::min(word.size(), kCounts);
    for (size_t place = 0; place < length; ++place) {
      if (!isGridLetter(word[place])) continue;
      size_t letter = static_cast<size_t>(word[place] - 'A');
      set(0, letter, place, i);
      set(1, letter, length - 1 - place, i);
    }
  }
  // "At most n letters before" takes in every smaller n.
  for (size_t half = 0; half < 2; ++half)
    for (size_t letter = 0; letter < static_cast<size_t>(kLetters); ++letter)
      for (size_t count = 1; count < kCounts; ++count) {
        size_t base = (half * kSetsPerHalf + letter * kCounts + count) * wordsPerSet_;
        for (size_t w = 0; w < wordsPerSet_; ++w) bits_[base + w] |= bits_[base - wordsPerSet_ + w];
      }
}

const uint64_t* WordIndex::bitsBefore(char letter, int before) const {
  size_t base = (static_cast<size_t>(letter - 'A') * kCounts + static_cast<size_t>(before)) *
                wordsPerSet_;
  return bits_.data() + base;
}

const uint64_t* WordIndex::bitsAfter(char letter, int after) const {
  size_t base = (kSetsPerHalf + static_cast<size_t>(letter - 'A') * kCounts +
                 static_cast<size_t>(after)) *
                wordsPerSet_;
  return bits_.data() + base;
}

}  // namespace quiblox::fillin
