#include "editor/definition_pairing.h"

#include <string>
#include <unordered_map>

namespace quiblox::editor {

const PairedWord* DefinitionPairing::at(int row, int column) const {
  for (const PairedWord& paired : words) {
    if (paired.start.row == row && paired.start.column == column) return &paired;
  }
  return nullptr;
}

DefinitionPairing pairDefinitions(const Grid& grid, const DefinitionList& list, bool across) {
  // For each word text, the indices of its nodes in list order, and how
  // many of them occurrences have taken so far.
  struct Nodes {
    std::vector<size_t> indices;
    size_t taken = 0;
  };
  std::unordered_map<std::string, Nodes> nodesByWord;
  size_t index = 0;
  for (const Definition& node : list) nodesByWord[node.word].indices.push_back(index++);

  DefinitionPairing pairing;
  for (WordStart& start : wordStarts(grid, across)) {
    PairedWord paired{std::move(start), std::nullopt};
    auto found = nodesByWord.find(paired.start.word);
    if (found != nodesByWord.end() && found->second.taken < found->second.indices.size()) {
      paired.node = found->second.indices[found->second.taken++];
    }
    pairing.words.push_back(std::move(paired));
  }
  std::vector<bool> paired(list.size(), false);
  for (const PairedWord& word : pairing.words) {
    if (word.node) paired[*word.node] = true;
  }
  for (size_t i = 0; i < paired.size(); ++i) {
    if (!paired[i]) pairing.orphans.push_back(i);
  }
  return pairing;
}

DefinitionPairing pairDefinitions(const EditorState& state, bool across) {
  return pairDefinitions(state.wordGrid(), state.definitions(across), across);
}

Definition* definitionAt(EditorState& state, int column, int row, bool across) {
  if (!isWordStart(state.wordGrid(), column, row, across)) return nullptr;
  DefinitionPairing pairing = pairDefinitions(state, across);
  const PairedWord* paired = pairing.at(row, column);
  if (paired == nullptr || !paired->node) return nullptr;
  return state.definitions(across).nodeAt(*paired->node);
}

const Definition* definitionAt(const EditorState& state, int column, int row, bool across) {
  return definitionAt(const_cast<EditorState&>(state), column, row, across);
}

namespace {

std::vector<DefinitionList::Removed> alignOne(EditorState& state, bool across) {
  DefinitionPairing pairing = pairDefinitions(state, across);
  std::vector<size_t> order;
  for (const PairedWord& word : pairing.words) {
    if (word.node) order.push_back(*word.node);
  }
  return state.definitions(across).keepInOrder(order);
}

}  // namespace

AlignResult alignDefinitionLists(EditorState& state) {
  AlignResult result;
  result.removedAcross = alignOne(state, true);
  result.removedDown = alignOne(state, false);
  return result;
}

}  // namespace quiblox::editor
