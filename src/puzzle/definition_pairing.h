// The one rule that ties definitions to words. In one direction, take the
// word starts in reading order; the k-th occurrence of a word text is
// described by the k-th node of that direction's list whose `word` equals
// that text. A word without such a node has no definition; a node without
// such an occurrence is an orphan. The panel, the definition commands,
// alignment, saving and printing all go through `pairDefinitions`.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "puzzle/definition_list.h"
#include "puzzle/puzzle.h"
#include "puzzle/words.h"

namespace quiblox::editor {

struct PairedWord {
  WordStart start;
  std::optional<size_t> node;  // 0-based index into the list, if defined
  friend bool operator==(const PairedWord&, const PairedWord&) = default;
};

struct DefinitionPairing {
  std::vector<PairedWord> words;  // every word start of the direction, in reading order
  std::vector<size_t> orphans;    // indices of nodes that describe no word, in list order

  // The entry for the word starting at the cell, or nullptr.
  const PairedWord* at(int row, int column) const;
};

DefinitionPairing pairDefinitions(const Grid& grid, const DefinitionList& list,
                                  Direction direction);
DefinitionPairing pairDefinitions(const Puzzle& puzzle, Direction direction);

// The node describing the word that starts at the cell in that direction,
// or nullptr (no word starts there, or the word has no definition).
const Definition* definitionAt(const Puzzle& puzzle, int column, int row, Direction direction);
Definition* definitionAt(Puzzle& puzzle, int column, int row, Direction direction);

// The pure part of aligning both lists, across first: each list is put into
// the reading order of its words and its orphans are freed. Returns the
// freed nodes (across first, then down), so the caller can warn when there
// are any. Does not touch `modified`.
struct AlignResult {
  std::vector<DefinitionList::Removed> removedAcross;
  std::vector<DefinitionList::Removed> removedDown;
  bool removedAny() const { return !removedAcross.empty() || !removedDown.empty(); }
};
AlignResult alignDefinitionLists(Puzzle& puzzle);

}  // namespace quiblox::editor
