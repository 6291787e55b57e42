// The computer builds a fill-in puzzle: attempt after attempt it clears the
// fill-in area, lays a first word and grows the puzzle from it by laying
// crossing words chosen by the points they add, with random choices in
// between, until an attempt scores more than the grid had before.
//
// Two variants: the dense one (^Q) closes every word with end markers,
// lets new letters touch others where the look-ahead finds the words thus
// begun completable, and seeds further words into empty parts of the area;
// the open one (^X) lays no markers and lets words only cross.
//
// This is the attempt loop alone, without a screen: the grid's changes go
// to a GridObserver, the user's wish to stop comes through an AbortCheck,
// and the few things the user is told go to a BuildReporter. Random numbers
// come from a RandomSource that the caller seeds, so a build can be
// repeated exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "fillin/fill_in_list.h"
#include "fillin/word_placement.h"
#include "puzzle/grid.h"
#include "puzzle/grid_observer.h"

namespace quiblox::fillin {

enum class BuildVariant : uint8_t { Dense = 0, Open = 1 };

// A small generator whose sequence depends only on its seed.
class RandomSource {
 public:
  explicit RandomSource(uint32_t seed) : state_(seed) {}
  // Uniform in 0..n-1; 0 when n is 0.
  uint32_t below(uint32_t n);

 private:
  uint64_t state_;
};

// The start conditions as the dialogue settled them.
struct StartConditions {
  Cell startCell{1, 1};
  std::optional<Direction> direction;  // of the first word; none: drawn at random
  int minLength = 0;                   // of the first word; 0 for any
  char firstLetter = 'A';
  bool keepBlackCells = false;
};

class BuildReporter {
 public:
  virtual ~BuildReporter() = default;
  // No first word fits the start conditions: the user is told so. False
  // when the user answered with the abort key.
  virtual bool impossibleStart() = 0;
  // An attempt has ended with this score.
  virtual void attemptScored(int32_t attempt, int32_t score) = 0;
};

struct BuildOutcome {
  enum class End {
    Finished,    // the attempts ran out, an attempt beat the start or the user stopped
    Impossible,  // no first word fits, not even with the defaults; or stopped there
  };
  End end = End::Finished;
  int32_t attempts = 0;
  int32_t score = 0;  // of the last attempt
};

// The grid that every attempt starts from: blank, with the end marker in
// every cell of the area that holds neither a letter nor a blank when black
// cells are taken over.
struct TemplateGrid {
  editor::Grid grid;
  bool hasBlackCells = false;
};
TemplateGrid makeTemplateGrid(const editor::Grid& grid, FillInArea area, bool keepBlackCells);

class PuzzleBuilder {
 public:
  PuzzleBuilder(editor::Grid& grid, FillInList& list, BuildVariant variant, RandomSource& random,
                editor::GridObserver& observer, AbortCheck& abort, BuildReporter& reporter);

  // Makes attempts in `grid` until one scores more than `startScore`, the
  // list's word count of attempts were made, or the user stopped. The grid
  // holds the last attempt afterwards (the caller decides whether it stays).
  BuildOutcome run(const StartConditions& conditions, int32_t startScore);

  const PlacementCounters& counters() const { return context_.counters; }

 private:
  struct FirstWord {
    FillInEntry* entry = nullptr;
    Cell cell;
    Direction direction = Direction::Across;
  };

  int32_t wordCount() const { return static_cast<int32_t>(index_.size()); }
  // One attempt; false when the start conditions proved impossible.
  bool makeAttempt();
  bool findFirstWord(FirstWord& first);
  void growFromWord(Cell cell, Direction direction, FillInEntry& word);
  void growThroughLetter(Cell cell, Direction direction, char letter);
  void seedEmptyParts();
  FillInEntry* findSeedWord(char letter, int shortest, int longest) const;

  editor::Grid& grid_;
  FillInList& list_;
  const BuildVariant variant_;
  RandomSource& random_;
  editor::GridObserver& observer_;
  BuildReporter& reporter_;
  WordIndex index_;
  PlacementContext context_;

  StartConditions conditions_;
  TemplateGrid template_;
  size_t firstWordCursor_ = 0;  // list place of the next first word
  size_t candidateCursor_ = 0;  // list place of the next crossing candidate
  bool keepSearching_ = false;
};

}  // namespace quiblox::fillin
