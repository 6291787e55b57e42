#include "editor/definition_pairing.h"

#include <string>
#include <string_view>
#include <algorithm>
#include <cstdint>

namespace quiblox::editor {

const PairedWord* DefinitionPairing::at(int row, int column) const {
  for (const PairedWord& paired : words) {
    if (paired.start.row == row && paired.start.column == column) return &paired;
  }
  return nullptr;
}

namespace {

// The rule itself: for every word start in reading order, the index of the
// node that describes it, if any. Every use of the pairing goes through
// here.
// FNV-1a: words are compared by hash first, so that sorting and searching
// the nodes rarely compares their texts.
uint64_t wordHash(std::string_view word) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : word) hash = (hash ^ byteOf(c)) * 1099511628211ull;
  return hash;
}

template <typename Visit>
void visitPairing(const Grid& grid, const DefinitionList& list, bool across, Visit visit) {
  // The nodes sorted by word and, within a word, by list order; for the
  // first node of each word, how many of its nodes earlier occurrences
  // have taken. Two allocations, whatever the number of words.
  struct Node {
    uint64_t hash;
    std::string_view word;
    size_t index;
  };
  auto before = [](const Node& a, uint64_t hash, std::string_view word) {
    return a.hash != hash ? a.hash < hash : a.word < word;
  };
  std::vector<Node> nodes;
  nodes.reserve(list.size());
  for (const Definition& node : list) nodes.push_back(Node{wordHash(node.word), node.word, nodes.size()});
  std::sort(nodes.begin(), nodes.end(), [&before](const Node& a, const Node& b) {
    if (a.hash == b.hash && a.word == b.word) return a.index < b.index;
    return before(a, b.hash, b.word);
  });
  std::vector<size_t> taken(nodes.size(), 0);

  for (WordStart& start : wordStarts(grid, across)) {
    std::optional<size_t> node;
    if (!nodes.empty()) {
      const std::string_view word = start.word;
      const uint64_t hash = wordHash(word);
      auto first = std::lower_bound(nodes.begin(), nodes.end(), hash,
                                    [&](const Node& n, uint64_t h) { return before(n, h, word); });
      if (first != nodes.end() && first->hash == hash && first->word == word) {
        const size_t group = static_cast<size_t>(first - nodes.begin());
        const size_t next = group + taken[group];
        if (next < nodes.size() && nodes[next].hash == hash && nodes[next].word == word) {
          node = nodes[next].index;
          ++taken[group];
        }
      }
    }
    visit(start, node);
  }
}

}  // namespace

DefinitionPairing pairDefinitions(const Grid& grid, const DefinitionList& list, bool across) {
  DefinitionPairing pairing;
  std::vector<bool> paired(list.size(), false);
  visitPairing(grid, list, across, [&](WordStart& start, std::optional<size_t> node) {
    if (node) paired[*node] = true;
    pairing.words.push_back(PairedWord{std::move(start), node});
  });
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
  DefinitionList& list = state.definitions(across);
  if (list.empty()) return {};
  std::vector<size_t> order;
  order.reserve(list.size());
  visitPairing(state.wordGrid(), list, across, [&order](const WordStart&, std::optional<size_t> node) {
    if (node) order.push_back(*node);
  });
  return list.keepInOrder(order);
}

}  // namespace

AlignResult alignDefinitionLists(EditorState& state) {
  AlignResult result;
  result.removedAcross = alignOne(state, true);
  result.removedDown = alignOne(state, false);
  return result;
}

}  // namespace quiblox::editor
