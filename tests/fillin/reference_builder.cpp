#include "fillin/reference_builder.h"

#include <algorithm>
#include <string>

#include "fillin/fill_in_check.h"
#include "fillin/fragment_closing.h"

namespace quiblox::fillin::reference {

using editor::Grid;
using editor::isGridLetter;
using editor::kBlankCell;

namespace {
int along(Cell cell, Direction direction) {
  return direction == Direction::Across ? cell.column : cell.row;
}
}  // namespace

ReferenceBuilder::ReferenceBuilder(Grid& grid, FillInList& list, BuildVariant variant,
                                   RandomSource& random, editor::GridObserver& observer,
                                   AbortCheck& abort, BuildReporter& reporter)
    : grid_(grid),
      list_(list),
      variant_(variant),
      random_(random),
      observer_(observer),
      reporter_(reporter),
      unusedIndex_(list),
      context_(grid, list, unusedIndex_, observer, abort) {
  list.forEachEntry([&](FillInEntry& entry) { entries_.push_back(&entry); });
}

bool ReferenceBuilder::letterAt(Cell cell) const {
  return context_.area.contains(cell) && isGridLetter(grid_.at(cell.row, cell.column));
}

int16_t ReferenceBuilder::evaluate(Cell cell, int index, FillInEntry& entry, Direction direction,
                                   bool strictSides, bool exactSlots) {
  ++context_.evaluationDepth;
  ++context_.counters.evaluations;
  if (context_.evaluationDepth > 1) ++context_.counters.nestedEvaluations;
  const std::string word = entry.word;
  const int n = static_cast<int>(word.size());
  const Direction side = perpendicular(direction);
  const Cell first = cell.moved(direction, 1 - index);
  const Cell last = first.moved(direction, n - 1);
  const int limit =
      direction == Direction::Across ? context_.area.maxWidth : context_.area.maxHeight;
  bool failed = along(first, direction) < 1 || along(last, direction) > limit;
  // 1. The cells before and after the word.
  for (Cell outside : {first.moved(direction, -1), last.moved(direction, 1)}) {
    if (failed || !context_.area.contains(outside)) continue;
    char c = grid_.at(outside.row, outside.column);
    if (isGridLetter(c) || (exactSlots && c == kBlankCell)) failed = true;
  }
  // 2. The abort request.
  if (!failed && context_.pollAbort()) failed = true;
  // 3. The letters.
  int score = 0;
  if (!failed) {
    bool allThere = true;
    for (int k = 1; k <= n && !failed; ++k) {
      Cell x = first.moved(direction, k - 1);
      if (strictSides) {
        for (int s : {-1, 1}) {
          if (!letterAt(x.moved(side, s))) continue;
          if (grid_.at(x.row, x.column) == kBlankCell) failed = true;
          if (k < n && letterAt(x.moved(direction, 1).moved(side, s))) failed = true;
        }
      }
      if (failed) break;
      char there = grid_.at(x.row, x.column);
      if (there != word[static_cast<size_t>(k - 1)] && there != kBlankCell) failed = true;
      if (there == kBlankCell) {
        score += list_.points(word[static_cast<size_t>(k - 1)]);
        allThere = false;
      }
    }
    if (allThere) failed = true;
  }
  // 4. The look-ahead.
  if (!failed && !strictSides && context_.evaluationDepth <= kLookAheadDepthLimit) {
    Cell lineStart = direction == Direction::Across ? Cell{first.row, 1} : Cell{1, first.column};
    GridRun line = readRun(grid_, context_.area, lineStart, direction, true, true);
    const int savedUse = entry.useCount;
    entry.useCount = 1;
    placeWord(context_, first, direction, true, true, word);
    for (int k = 1; k <= n && !failed; ++k) {
      if (k == index) continue;
      Cell x = first.moved(direction, k - 1);
      if (!letterAt(x.moved(side, -1)) && !letterAt(x.moved(side, 1))) continue;
      GridRun run = readRun(grid_, context_.area, x, side, false, true);
      const int length = run.length();
      const int p = run.position;
      bool satisfied = false;
      for (FillInEntry* candidate : entries_) {
        const int m = static_cast<int>(candidate->word.size());
        if (exactSlots ? m != length : m > length) continue;
        if (candidate->word == run.text) {
          satisfied = true;
          break;
        }
        if (list_.eachWordOnce && candidate->useCount != 0) continue;
        for (int s = std::max(1, p + m - length); s <= std::min(m, p) && !satisfied; ++s)
          if (candidate->word[static_cast<size_t>(s - 1)] == word[static_cast<size_t>(k - 1)] &&
              evaluate(x, s, *candidate, side, strictSides, exactSlots) >= 0)
            satisfied = true;
        if (satisfied) break;
      }
      if (!satisfied) failed = true;
    }
    placeWord(context_, lineStart, direction, false, true, line.text);
    entry.useCount = savedUse;
  }
  --context_.evaluationDepth;
  return static_cast<int16_t>(failed ? -1 : score);
}

BuildOutcome ReferenceBuilder::run(const StartConditions& conditions, int32_t startScore) {
  BuildOutcome outcome;
  conditions_ = conditions;
  keepSearching_ = static_cast<int>(random_.below(2));
  firstWordCursor_ = 0;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->word[0] >= conditions.firstLetter) {
      firstWordCursor_ = i;
      break;
    }
  template_ = makeTemplateGrid(grid_, context_.area, conditions.keepBlackCells);
  const int32_t wordCount = static_cast<int32_t>(entries_.size());
  while (true) {
    ++outcome.attempts;
    if (!makeAttempt()) {
      outcome.end = BuildOutcome::End::Impossible;
      return outcome;
    }
    outcome.score = fillInScore(grid_, list_);
    reporter_.attemptScored(outcome.attempts, outcome.score);
    if (context_.pollAbort()) break;  // no further attempt
    if (outcome.score > startScore || outcome.attempts >= wordCount) break;
  }
  return outcome;
}

bool ReferenceBuilder::makeAttempt() {
  grid_ = template_.grid;
  observer_.gridChanged();
  for (FillInEntry* entry : entries_) entry->useCount = 0;
  if (!layFirstWord()) return false;
  if (!context_.aborted && variant_ == BuildVariant::Dense && !template_.hasBlackCells) seed();
  // The dense build ends every attempt with a puzzle its check takes.
  if (variant_ == BuildVariant::Dense) closeFragments(grid_, list_, context_.area, observer_);
  return true;
}

bool ReferenceBuilder::layFirstWord() {
  const uint32_t wordCount = static_cast<uint32_t>(entries_.size());
  Direction direction = Direction::Across;
  if (conditions_.direction)
    direction = *conditions_.direction;
  else
    direction = random_.below(wordCount) % 2 == 1 ? Direction::Across : Direction::Down;
  GridRun run = readRun(grid_, context_.area, conditions_.startCell, direction, false,
                        template_.hasBlackCells);
  if (run.length() <= 1) {
    direction = perpendicular(direction);
    run = readRun(grid_, context_.area, conditions_.startCell, direction, false,
                  template_.hasBlackCells);
  }
  uint32_t tries = 0;
  bool fellBack = false;  // in this attempt
  while (true) {
    FillInEntry& entry = *entries_[firstWordCursor_];
    firstWordCursor_ = (firstWordCursor_ + 1) % entries_.size();
    const int length = static_cast<int>(entry.word.size());
    if (length <= run.length() && (!template_.hasBlackCells || length == run.length()) &&
        (conditions_.minLength == 0 || length >= conditions_.minLength)) {
      growFromWord(conditions_.startCell.moved(direction, 1 - run.position), direction, entry);
      return true;
    }
    ++tries;
    if (tries < wordCount) continue;
    if (fellBack || !reporter_.impossibleStart()) return false;
    fellBack = true;
    conditions_.startCell = {1, 1};
    conditions_.direction = std::nullopt;
    conditions_.minLength = 0;
    template_ = TemplateGrid{};
    grid_ = template_.grid;
    observer_.gridChanged();
    direction = Direction::Across;
    run = readRun(grid_, context_.area, conditions_.startCell, direction, false, false);
    tries = 0;
  }
}

FillInEntry& ReferenceBuilder::nextCandidate() {
  FillInEntry& entry = *entries_[candidateCursor_];
  candidateCursor_ = (candidateCursor_ + 1) % entries_.size();
  return entry;
}

void ReferenceBuilder::growFromWord(Cell cell, Direction direction, FillInEntry& word) {
  word.useCount = 1;
  for (size_t k = 0; k < word.word.size(); ++k) {
    Cell c = cell.moved(direction, static_cast<int>(k));
    if (context_.area.contains(c) && grid_.at(c.row, c.column) == kBlankCell)
      ++context_.counters.lettersPlaced;
  }
  placeWord(context_, cell, direction, variant_ == BuildVariant::Dense, true, word.word);
  if (context_.pollAbort()) return;
  const int n = static_cast<int>(word.word.size());
  const bool forward = random_.below(32767) % 2 == 1;
  const Direction side = perpendicular(direction);
  const bool strict = variant_ == BuildVariant::Open;
  const bool exact = template_.hasBlackCells;
  for (int i = 0; i < n; ++i) {
    const int k = forward ? i + 1 : n - i;
    const Cell x = cell.moved(direction, k - 1);
    const char letter = word.word[static_cast<size_t>(k - 1)];
    GridRun run = readRun(grid_, context_.area, x, side, false, true);
    if (run.text.find(kBlankCell) == std::string::npos) continue;
    const int length = run.length();
    const int p = run.position;
    FillInEntry* best = nullptr;
    Cell bestCell;
    int bestScore = 0;
    bool stop = false;
    for (size_t taken = 0; taken < entries_.size() && !stop; ++taken) {
      FillInEntry& candidate = nextCandidate();
      const int m = static_cast<int>(candidate.word.size());
      if (exact ? m != length : m > length) continue;
      if (list_.eachWordOnce && candidate.useCount != 0) continue;
      for (int s = std::max(1, p + m - length); s <= std::min(m, p); ++s) {
        if (candidate.word[static_cast<size_t>(s - 1)] != letter) continue;
        const int score = evaluate(x, s, candidate, side, strict, exact);
        if (score < 0 || score <= bestScore) continue;
        best = &candidate;
        bestCell = x.moved(side, 1 - s);
        bestScore = score;
        if (exact || variant_ == BuildVariant::Dense) keepSearching_ = 0;
        if (keepSearching_ != 1) {
          stop = true;
          keepSearching_ = 1;
        } else if (random_.below(4) == 0) {
          keepSearching_ = 0;
        }
        break;
      }
    }
    if (bestScore > 0) growFromWord(bestCell, side, *best);
  }
}

void ReferenceBuilder::seed() {
  for (int row = 1; row <= context_.area.maxHeight; ++row)
    for (int column = 1; column <= context_.area.maxWidth; ++column)
      for (const Direction direction : kDirections) {
        if (context_.aborted) return;
        if (grid_.at(row, column) != kBlankCell) continue;
        GridRun run = readRun(grid_, context_.area, {row, column}, direction, false, true);
        if (run.length() < 2 || run.text != std::string(run.text.size(), kBlankCell)) continue;
        const char letter = static_cast<char>('A' + random_.below(26));
        FillInEntry* word = nullptr;
        for (FillInEntry* entry : entries_) {
          const int m = static_cast<int>(entry->word.size());
          if (entry->word[0] != letter || m < run.position || m > run.length()) continue;
          if (list_.eachWordOnce && entry->useCount != 0) continue;
          if (word == nullptr || m > static_cast<int>(word->word.size())) word = entry;
        }
        if (word == nullptr) continue;
        const Cell first = Cell{row, column}.moved(direction, 1 - run.position);
        bool free = true;
        for (size_t k = 0; k < word->word.size(); ++k) {
          GridRun cross = readRun(grid_, context_.area, first.moved(direction, static_cast<int>(k)),
                                  perpendicular(direction), false, true);
          if (cross.length() >= 2 && cross.text != std::string(cross.text.size(), kBlankCell))
            free = false;
        }
        if (free) growFromWord(first, direction, *word);
      }
}

}  // namespace quiblox::fillin::reference
