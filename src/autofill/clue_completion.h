// Clues for the words of a grid that have none: each such word takes a
// clue of its dictionary answer entry. Equal words take the entry's clues
// in turn (the second OTTO its next clue, not the first one again), and a
// clue that a definition of the same word already holds is passed over, so
// that no two equal words print the same clue. Words that have a
// definition keep it; nothing is removed.
#pragma once

#include <string>
#include <vector>

#include "autofill/fill_words.h"
#include "puzzle/definition_list.h"
#include "puzzle/grid.h"

namespace quiblox::autofill {

struct ClueCompletion {
  int added = 0;
  // The words left without a definition, in reading order (across first),
  // each once: no entry, or no clue of the entry left.
  std::vector<std::string> unclued;
  // A definition did not fit the heap budget: the rest were not added.
  bool outOfMemory = false;
};

// Words of two letters or more, across in `across`, down in `down`. A new
// definition is appended to its list, which ties it to the word as the
// definitions' order rule says: the words without one are always the last
// occurrences of their text.
ClueCompletion completeDefinitions(const editor::Grid& grid, editor::DefinitionList& across,
                                   editor::DefinitionList& down, const FillWords& words);

}  // namespace quiblox::autofill
