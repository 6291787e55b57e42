#include "fillin/puzzle_builder.h"

#include <algorithm>
#include <string_view>

#include "fillin/fill_in_check.h"
#include "fillin/fragment_closing.h"

namespace quiblox::fillin {

using editor::Grid;
using editor::isGridLetter;
using editor::kBlankCell;

uint32_t RandomSource::below(uint32_t n) {
  // splitmix64: small, fast and well spread for any seed.
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<uint32_t>(((z >> 32) * uint64_t{n}) >> 32);
}

TemplateGrid makeTemplateGrid(const Grid& grid, FillInArea area, bool keepBlackCells) {
  TemplateGrid result;
  if (!keepBlackCells) return result;
  for (int row = 1; row <= area.maxHeight; ++row)
    for (int column = 1; column <= area.maxWidth; ++column) {
      char c = grid.at(row, column);
      if (isGridLetter(c) || c == kBlankCell) continue;
      result.grid.set(row, column, kEndMarker);
      result.hasBlackCells = true;
    }
  return result;
}

PuzzleBuilder::PuzzleBuilder(Grid& grid, FillInList& list, BuildVariant variant,
                             RandomSource& random, editor::GridObserver& observer,
                             AbortCheck& abort, BuildReporter& reporter)
    : grid_(grid),
      list_(list),
      variant_(variant),
      random_(random),
      observer_(observer),
      reporter_(reporter),
      index_(list),
      context_(grid, list, index_, observer, abort) {}

BuildOutcome PuzzleBuilder::run(const StartConditions& conditions, int32_t startScore) {
  BuildOutcome outcome;
  if (index_.size() == 0) return outcome;
  conditions_ = conditions;
  keepSearching_ = random_.below(2) == 1;
  // The first words are taken from the first word with the chosen initial
  // on (from the head when there is none).
  firstWordCursor_ = 0;
  while (firstWordCursor_ < index_.size() &&
         index_.entry(firstWordCursor_).word[0] < conditions.firstLetter)
    ++firstWordCursor_;
  if (firstWordCursor_ == index_.size()) firstWordCursor_ = 0;
  template_ = makeTemplateGrid(grid_, context_.area, conditions.keepBlackCells);

  while (true) {
    ++outcome.attempts;
    if (!makeAttempt()) {
      outcome.end = BuildOutcome::End::Impossible;
      return outcome;
    }
    outcome.score = fillInScore(grid_, list_);
    reporter_.attemptScored(outcome.attempts, outcome.score);
    if (context_.pollAbort()) break;
    if (outcome.score > startScore || outcome.attempts >= wordCount()) break;
  }
  return outcome;
}

bool PuzzleBuilder::makeAttempt() {
  grid_ = template_.grid;
  observer_.gridChanged();
  list_.resetUseCounts();
  FirstWord first;
  if (!findFirstWord(first)) return false;
  growFromWord(first.cell, first.direction, *first.entry);
  if (!context_.aborted && variant_ == BuildVariant::Dense && !template_.hasBlackCells)
    seedEmptyParts();
  if (variant_ == BuildVariant::Dense) closeFragments(grid_, list_, context_.area, observer_);
  return true;
}

bool PuzzleBuilder::findFirstWord(FirstWord& first) {
  Direction direction = conditions_.direction ? *conditions_.direction
                        : random_.below(static_cast<uint32_t>(wordCount())) % 2 == 1
                            ? Direction::Across
                            : Direction::Down;
  Cell start = conditions_.startCell;
  GridRun run = readRun(grid_, context_.area, start, direction, false, template_.hasBlackCells);
  if (run.length() <= 1) {
    direction = perpendicular(direction);
    run = readRun(grid_, context_.area, start, direction, false, template_.hasBlackCells);
  }
  int32_t tries = 0;
  bool fellBack = false;
  while (true) {
    FillInEntry& entry = index_.entry(firstWordCursor_);
    firstWordCursor_ = (firstWordCursor_ + 1) % index_.size();
    const int length = static_cast<int>(entry.word.size());
    const bool fits = length <= run.length() &&
                      (!template_.hasBlackCells || length == run.length()) &&
                      (conditions_.minLength <= 0 || length >= conditions_.minLength);
    if (fits) {
      first = {&entry, start.moved(direction, 1 - run.position), direction};
      return true;
    }
    if (++tries < wordCount()) continue;
    // No word fits. The user is told and the defaults take over for the
    // rest of the build, this attempt going across from 1,1; a later
    // attempt that draws a direction no word fits falls back the same way.
    // When no word fits across from 1,1 either (every word longer than the
    // area is wide), or the user stops here, the build ends instead of
    // asking again and again.
    if (fellBack || !reporter_.impossibleStart()) return false;
    fellBack = true;
    conditions_.startCell = {1, 1};
    conditions_.direction = std::nullopt;
    conditions_.minLength = 0;
    template_ = TemplateGrid{};
    grid_ = template_.grid;
    observer_.gridChanged();
    start = conditions_.startCell;
    direction = Direction::Across;
    run = readRun(grid_, context_.area, start, direction, false, false);
    tries = 0;
  }
}

void PuzzleBuilder::growFromWord(Cell cell, Direction direction, FillInEntry& word) {
  word.useCount = 1;
  const std::string_view letters = word.word;  // the list does not change during a build
  const int length = static_cast<int>(letters.size());
  for (int k = 0; k < length; ++k) {
    Cell c = cell.moved(direction, k);
    if (context_.area.contains(c) && grid_.at(c.row, c.column) == kBlankCell)
      ++context_.counters.lettersPlaced;
  }
  placeWord(context_, cell, direction, variant_ == BuildVariant::Dense, true, letters);
  if (context_.pollAbort()) return;
  const bool forward = random_.below(32767) % 2 == 1;
  for (int i = 0; i < length; ++i) {
    const int k = forward ? i : length - 1 - i;
    growThroughLetter(cell.moved(direction, k), perpendicular(direction),
                      letters[static_cast<size_t>(k)]);
  }
}

// Lays the crossing word that the candidate search picks through the cell,
// if one adds points, and grows from it. The candidates are the list's
// words, taken cyclically from where the last search stopped; the index
// hands out only those that have the letter at a place that keeps them
// inside the run, in the same order.
void PuzzleBuilder::growThroughLetter(Cell cell, Direction direction, char letter) {
  GridRun run = readRun(grid_, context_.area, cell, direction, false, true);
  if (!hasBlank(run.text)) return;
  const int runLength = run.length();
  const int position = run.position;
  const bool strictSides = variant_ == BuildVariant::Open;
  const bool exactSlots = template_.hasBlackCells;
  FillInEntry* best = nullptr;
  Cell bestCell;
  int bestScore = 0;

  auto consider = [&](size_t i) {
    FillInEntry& entry = index_.entry(i);
    const int length = static_cast<int>(entry.word.size());
    if (exactSlots ? length != runLength : length > runLength) return false;
    if (!context_.mayUse(entry)) return false;
    const int lowest = std::max(1, position + length - runLength);
    const int highest = std::min(length, position);
    for (int place = lowest; place <= highest; ++place) {
      if (entry.word[static_cast<size_t>(place - 1)] != letter) continue;
      if (!agreesWithRun(entry.word, place, run.text, position, exactSlots)) continue;
      const int score =
          evaluatePlacement(context_, cell, place, entry, direction, strictSides, exactSlots);
      if (score < 0 || score <= bestScore) continue;
      best = &entry;
      bestCell = cell.moved(direction, 1 - place);
      bestScore = score;
      if (exactSlots || variant_ == BuildVariant::Dense) keepSearching_ = false;
      if (!keepSearching_) {
        keepSearching_ = true;
        return true;
      }
      if (random_.below(4) == 0) keepSearching_ = false;
      return false;  // the word's other places are not tried
    }
    return false;
  };

  EntryBits& candidates = context_.candidates;
  collectCandidates(context_, cell, direction, run, strictSides, exactSlots, candidates);

  const size_t count = index_.size();
  const size_t from = candidateCursor_;
  size_t stop = index_.visit(candidates, from, count, consider);
  if (stop == count) {
    stop = index_.visit(candidates, 0, from, consider);
    if (stop == from) stop = count;
  }
  if (stop != count) candidateCursor_ = (stop + 1) % count;
  if (bestScore > 0) growFromWord(bestCell, direction, *best);
}

// Lays a word into each stretch of the area that is still empty in both
// directions, so that the dense variant fills the whole area.
void PuzzleBuilder::seedEmptyParts() {
  const FillInArea area = context_.area;
  for (int row = 1; row <= area.maxHeight; ++row)
    for (int column = 1; column <= area.maxWidth; ++column)
      for (const Direction direction : kDirections) {
        // A stop asked for ends the growing, seed words included.
        if (context_.aborted) return;
        const Cell cell{row, column};
        if (grid_.at(row, column) != kBlankCell) continue;
        GridRun run = readRun(grid_, area, cell, direction, false, true);
        if (run.length() < 2 || run.text.find_first_not_of(kBlankCell) != std::string::npos)
          continue;
        const char letter = static_cast<char>('A' + random_.below(26));
        FillInEntry* word = findSeedWord(letter, run.position, run.length());
        if (word == nullptr) continue;
        const Cell first = cell.moved(direction, 1 - run.position);
        bool free = true;
        for (size_t k = 0; k < word->word.size() && free; ++k) {
          GridRun across = readRun(grid_, area, first.moved(direction, static_cast<int>(k)),
                                   perpendicular(direction), false, true);
          free =
              across.length() < 2 || across.text.find_first_not_of(kBlankCell) == std::string::npos;
        }
        if (free) growFromWord(first, direction, *word);
      }
}

// The longest word that may be used, begins with the letter and is
// `shortest`..`longest` letters long; the first in list order among
// equally long ones.
FillInEntry* PuzzleBuilder::findSeedWord(char letter, int shortest, int longest) const {
  FillInEntry* found = nullptr;
  for (FillInEntry& entry : list_.entriesWithInitial(letter)) {
    const int length = static_cast<int>(entry.word.size());
    if (length < shortest || length > longest || !context_.mayUse(entry)) continue;
    if (found == nullptr || length > static_cast<int>(found->word.size())) found = &entry;
  }
  return found;
}

}  // namespace quiblox::fillin
