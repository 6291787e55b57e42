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

// The steps from one cell of a word to the next.
int rowStep(Direction direction) { return direction == Direction::Down ? 1 : 0; }
int columnStep(Direction direction) { return direction == Direction::Across ? 1 : 0; }

// A run of open cells read from its start through an open cell, as readRun
// reads it, into a buffer of its own: the look-ahead reads one for every
// touching letter, without an allocation.
struct RunCells {
  std::array<char, kMaxRunLength> cells{};
  int length = 0;
  int position = 0;
  std::string_view text() const { return {cells.data(), static_cast<size_t>(length)}; }
};

void readOpenRun(const Grid& grid, FillInArea area, Cell cell, Direction direction, RunCells& run) {
  const int dr = rowStep(direction);
  const int dc = columnStep(direction);
  int row = cell.row;
  int column = cell.column;
  int before = 0;
  while (row - dr >= 1 && column - dc >= 1 && isOpenCell(grid.at(row - dr, column - dc))) {
    row -= dr;
    column -= dc;
    ++before;
  }
  run.position = before + 1;
  run.length = 0;
  const int lastRow = dr != 0 ? area.maxHeight : cell.row;
  const int lastColumn = dc != 0 ? area.maxWidth : cell.column;
  for (; row <= lastRow && column <= lastColumn && run.length < kMaxRunLength;
       row += dr, column += dc) {
    const char c = grid.at(row, column);
    if (run.length >= run.position && !isOpenCell(c)) break;
    run.cells[static_cast<size_t>(run.length++)] = c;
  }
}

// Whether some word of the list, through `cell` in the direction, completes
// the run there. Only words that agree with the run are tried; in the
// look-ahead only whether one exists counts, so the order is the list's
// for no other reason than that it is as good as any.
bool runCanBeCompleted(PlacementContext& context, Cell cell, Direction direction, char letter,
                       bool exactSlots) {
  RunCells run;
  readOpenRun(context.grid, context.area, cell, direction, run);
  const std::string_view text = run.text();
  const int runLength = run.length;
  const int position = run.position;
  // A run without a blank can only be a word already; no word of the list
  // could be laid into it.
  if (!hasBlank(text)) return context.index.contains(text);
  for (uint32_t i : context.agreeing.find(text, position, exactSlots)) {
    FillInEntry& entry = context.index.entry(i);
    if (!context.mayUse(entry)) continue;
    const int length = static_cast<int>(entry.word.size());
    const int lowest = std::max(1, position + length - runLength);
    const int highest = std::min(length, position);
    for (int place = lowest; place <= highest; ++place) {
      if (entry.word[static_cast<size_t>(place - 1)] != letter) continue;
      if (!agreesWithRun(entry.word, place, text, position, exactSlots)) continue;
      if (evaluatePlacement(context, cell, place, entry, direction, false, exactSlots) >= 0)
        return true;
    }
  }
  return false;
}

// The look-ahead: with the word laid, every new letter that touches a
// letter at its side must leave a run that a word of the list completes.
// Laying the word changes only its own cells and the two just outside it,
// so only those are kept and put back (told to the observer where they
// change, as putting back the whole line would tell them).
bool lookAheadSucceeds(PlacementContext& context, Cell firstCell, int index, FillInEntry& entry,
                       Direction direction, bool exactSlots) {
  // The list does not change during a command, so the word stays in place.
  const std::string_view word = entry.word;
  const int length = static_cast<int>(word.size());
  const int dr = rowStep(direction);
  const int dc = columnStep(direction);
  std::array<char, kMaxWordLength + 2> saved{};
  for (int i = 0; i <= length + 1; ++i) {
    const Cell c{firstCell.row + (i - 1) * dr, firstCell.column + (i - 1) * dc};
    if (context.area.contains(c)) saved[static_cast<size_t>(i)] = context.grid.at(c.row, c.column);
  }
  const int savedUse = entry.useCount;
  entry.useCount = 1;
  placeWord(context, firstCell, direction, true, true, word);

  bool succeeds = true;
  for (int k = 1; k <= length && succeeds; ++k) {
    if (k == index) continue;
    const Cell cell{firstCell.row + (k - 1) * dr, firstCell.column + (k - 1) * dc};
    if (!touchesLetterAtSide(context, cell, direction)) continue;
    succeeds = runCanBeCompleted(context, cell, perpendicular(direction),
                                 word[static_cast<size_t>(k - 1)], exactSlots);
  }

  for (int i = 0; i <= length + 1; ++i) {
    const Cell c{firstCell.row + (i - 1) * dr, firstCell.column + (i - 1) * dc};
    if (!context.area.contains(c)) continue;
    const char back = saved[static_cast<size_t>(i)];
    if (context.grid.at(c.row, c.column) == back) continue;
    context.grid.set(c.row, c.column, back);
    context.observer.cellChanged(c.row, c.column);
    ++context.counters.cellsDrawn;
  }
  entry.useCount = savedUse;
  return succeeds;
}

}  // namespace

GridRun readRun(const Grid& grid, FillInArea area, Cell cell, Direction direction,
                bool anyCharacter, bool fromStart) {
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
  const int dr = rowStep(direction);
  const int dc = columnStep(direction);
  int row = cell.row - dr;
  int column = cell.column - dc;
  for (int i = 0; i <= length + 1; ++i, row += dr, column += dc) {
    if (!context.area.contains({row, column})) continue;
    const char there = context.grid.at(row, column);
    char c;
    if (i == 0 || i == length + 1) {
      if (!ends || isGridLetter(there)) continue;
      c = kEndMarker;
    } else {
      c = text[static_cast<size_t>(i - 1)];
    }
    if (there == c) continue;
    context.grid.set(row, column, c);
    if (show) {
      context.observer.cellChanged(row, column);
      ++context.counters.cellsDrawn;
    }
  }
}

int16_t evaluatePlacement(PlacementContext& context, Cell cell, int index, FillInEntry& entry,
                          Direction direction, bool strictSides, bool exactSlots) {
  if (context.evaluationDepth == 0) context.agreeing.trim();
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
    const int dr = rowStep(direction);
    const int dc = columnStep(direction);
    for (int k = 1; k <= length; ++k) {
      const Cell x{firstCell.row + (k - 1) * dr, firstCell.column + (k - 1) * dc};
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

void collectCandidates(const PlacementContext& context, Cell cell, Direction direction,
                       const GridRun& run, bool strictSides, bool exactSlots, EntryBits& found) {
  if (!strictSides) {
    context.index.collect(run.text, run.position, exactSlots, [](int, int) { return true; }, found);
    return;
  }
  // With strict sides a new letter may not touch a letter at its side, and
  // the word may not run alongside another for two cells: the stretches of
  // the run that hold such a place are left out at once. Counts up to each
  // place of the run: blanks beside a letter, and places that lie beside a
  // letter on the same side as the next one.
  const int runLength = run.length();
  std::array<uint8_t, kMaxRunLength + 1> closedBefore{};
  std::array<uint8_t, kMaxRunLength + 1> alongsideBefore{};
  const Cell runStart = cell.moved(direction, 1 - run.position);
  const Direction side = perpendicular(direction);
  for (int i = 0; i < runLength; ++i) {
    const Cell c = runStart.moved(direction, i);
    const bool before = letterIn(context, c.moved(side, -1));
    const bool after = letterIn(context, c.moved(side, 1));
    const bool closed = (before || after) && run.text[static_cast<size_t>(i)] == kBlankCell;
    const Cell next = c.moved(direction, 1);
    const bool alongside = (before && letterIn(context, next.moved(side, -1))) ||
                           (after && letterIn(context, next.moved(side, 1)));
    closedBefore[static_cast<size_t>(i + 1)] =
        static_cast<uint8_t>(closedBefore[static_cast<size_t>(i)] + closed);
    alongsideBefore[static_cast<size_t>(i + 1)] =
        static_cast<uint8_t>(alongsideBefore[static_cast<size_t>(i)] + alongside);
  }
  context.index.collect(
      run.text, run.position, exactSlots,
      [&](int start, int end) {
        const size_t first = static_cast<size_t>(start - 1);
        return closedBefore[static_cast<size_t>(end)] == closedBefore[first] &&
               alongsideBefore[static_cast<size_t>(end - 1)] == alongsideBefore[first];
      },
      found);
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

// --- AgreeingWords ---------------------------------------------------------

namespace {
// About 16 MB of kept answers.
constexpr size_t kMostIndexesKept = size_t{1} << 22;
}  // namespace

const std::vector<uint32_t>& AgreeingWords::find(std::string_view run, int position, bool exact) {
  key_.assign(1, static_cast<char>(position));
  key_.push_back(exact ? 'x' : '-');
  key_.append(run);
  auto known = answers_.find(std::string_view(key_));
  if (known != answers_.end()) return known->second;
  index_.collect(run, position, exact, [](int, int) { return true; }, found_);
  std::vector<uint32_t> indexes;
  index_.visit(found_, 0, index_.size(), [&](size_t i) {
    indexes.push_back(static_cast<uint32_t>(i));
    return false;
  });
  indexesKept_ += indexes.size();
  return answers_.emplace(key_, std::move(indexes)).first->second;
}

void AgreeingWords::trim() {
  if (indexesKept_ + answers_.size() <= kMostIndexesKept) return;
  answers_.clear();
  indexesKept_ = 0;
}

// --- WordIndex -------------------------------------------------------------

WordIndex::WordIndex(FillInList& list) {
  list.forEachEntry([&](FillInEntry& entry) { entries_.push_back(&entry); });
  words_.reserve(entries_.size());
  for (const FillInEntry* entry : entries_) words_.insert(entry->word);
  wordsPerSet_ = (entries_.size() + 63) / 64;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const size_t length = entries_[i]->word.size();
    if (length >= 1 && length <= static_cast<size_t>(kMaxWordLength))
      byLength_[length].entryIndex.push_back(static_cast<uint32_t>(i));
  }
  size_t total = 0;
  for (size_t length = 1; length < byLength_.size(); ++length) {
    LengthTable& table = byLength_[length];
    table.wordsPerSet = (table.entryIndex.size() + 63) / 64;
    table.firstSet = total;
    total += length * static_cast<size_t>(kLetters) * table.wordsPerSet;
  }
  sets_.assign(total, 0);
  for (size_t length = 1; length < byLength_.size(); ++length) {
    const LengthTable& table = byLength_[length];
    for (size_t j = 0; j < table.entryIndex.size(); ++j) {
      const std::string& word = entries_[table.entryIndex[j]]->word;
      for (size_t place = 0; place < length; ++place) {
        if (!isGridLetter(word[place])) continue;
        const uint64_t* set = lettersAt(table, static_cast<int>(place), word[place]);
        sets_[static_cast<size_t>(set - sets_.data()) + j / 64] |= uint64_t{1} << (j % 64);
      }
    }
  }
}

}  // namespace quiblox::fillin
