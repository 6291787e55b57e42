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
#include "puzzle/editor_state.h"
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

DefinitionPairing pairDefinitions(const Grid& grid, const DefinitionList& list, bool across);
DefinitionPairing pairDefinitions(const EditorState& state, bool across);

// The node describing the word that starts at the cell in that direction,
// or nullptr (no word starts there, or the word has no definition).
const Definition* definitionAt(const EditorState& state, int column, int row, bool across);
Definition* definitionAt(EditorState& state, int column, int row, bool across);

// The pure part of aligning both lists, across first: each list is put into
// the reading order of its words and its orphans are freed. Returns the
// freed nodes (across first, then down), so the caller can warn when there
// are any. Does not touch `modified`.
struct AlignResult {
  std::vector<DefinitionList::Removed> removedAcross;
  std::vector<DefinitionList::Removed> removedDown;
  bool removedAny() const { return !removedAcross.empty() || !removedDown.empty(); }
};
AlignResult alignDefinitionLists(EditorState& state);

}  // namespace quiblox::editor
