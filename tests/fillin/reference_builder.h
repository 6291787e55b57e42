// A plain implementation of the fill-in builder, kept beside the tests as
// the measure of the real one: the evaluation's look-ahead and the search
// for crossing words walk the whole list word by word, as the rules are
// written, with no index. For the same seed it must make the same attempts
// with the same grids and scores as PuzzleBuilder (only slower); the
// benchmark measures the difference.
#pragma once

#include <cstddef>
#include <vector>

#include "fillin/fill_in_list.h"
#include "fillin/puzzle_builder.h"
#include "fillin/word_placement.h"
#include "puzzle/grid.h"
#include "puzzle/grid_observer.h"

namespace quiblox::fillin::reference {

class ReferenceBuilder {
 public:
  ReferenceBuilder(editor::Grid& grid, FillInList& list, BuildVariant variant, RandomSource& random,
                   editor::GridObserver& observer, AbortCheck& abort, BuildReporter& reporter);

  BuildOutcome run(const StartConditions& conditions, int32_t startScore);
  const PlacementCounters& counters() const { return context_.counters; }

  // The evaluation with its look-ahead walking the list from its head.
  int16_t evaluate(Cell cell, int index, FillInEntry& entry, Direction direction, bool strictSides,
                   bool exactSlots);

 private:
  bool makeAttempt();
  bool layFirstWord();
  void growFromWord(Cell cell, Direction direction, FillInEntry& word);
  void seed();
  FillInEntry& nextCandidate();
  bool letterAt(Cell cell) const;

  editor::Grid& grid_;
  FillInList& list_;
  BuildVariant variant_;
  RandomSource& random_;
  editor::GridObserver& observer_;
  BuildReporter& reporter_;
  std::vector<FillInEntry*> entries_;  // the list in order
  WordIndex unusedIndex_;              // placeWord's context wants one
  PlacementContext context_;

  StartConditions conditions_;
  TemplateGrid template_;
  size_t firstWordCursor_ = 0;
  size_t candidateCursor_ = 0;
  int keepSearching_ = 0;
};

}  // namespace quiblox::fillin::reference
