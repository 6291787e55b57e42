#include "puzzle/definition_pairing.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace quiblox::editor {

const PairedWord* DefinitionPairing::at(int row, int column) const {
  for (const PairedWord& paired : words) {
    if (paired.start.row == row && paired.start.column == column) return &paired;
  }
  return nullptr;
}

namespace {

// FNV-1a over the word's bytes, then mixed so that the last letters reach
// the low bits too (FNV alone leaves words that differ only in their last
// letter with equal low bits, and the table would fill in clusters).
uint64_t wordHash(std::string_view word) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : word) hash = (hash ^ byteOf(c)) * 1099511628211ull;
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  hash ^= hash >> 33;
  return hash;
}

// The nodes of a list grouped by word, each group in list order, in an
// open-addressed hash table: `take` hands out a word's nodes one after the
// other. Building it and each take cost about the length of the word, so
// pairing is linear in the size of grid and list.
class NodeQueues {
 public:
  explicit NodeQueues(const DefinitionList& list) {
    nodes_.reserve(list.size());
    size_t capacity = 16;
    while (capacity < list.size() * 2) capacity *= 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    for (const Definition& node : list) {
      const auto index = static_cast<uint32_t>(nodes_.size());
      nodes_.push_back(Node{node.word, kNone});
      const uint64_t hash = wordHash(node.word);
      Slot& slot = find(node.word, hash);
      if (slot.word == kNone) {
        slot = Slot{static_cast<uint32_t>(hash >> 32), index, index, index};
      } else {
        nodes_[slot.tail].next = index;
      }
      slot.tail = index;
    }
  }

  // The index of the word's first node not yet taken, if any.
  std::optional<size_t> take(std::string_view word) {
    if (nodes_.empty()) return std::nullopt;
    Slot& slot = find(word, wordHash(word));
    if (slot.head == kNone) return std::nullopt;
    const uint32_t node = slot.head;
    slot.head = nodes_[node].next;
    return node;
  }

 private:
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
  struct Node {
    std::string_view word;
    uint32_t next;  // the next node of the same word, in list order
  };
  struct Slot {
    uint32_t hash = 0;
    uint32_t word = kNone;  // a node holding the slot's word; kNone: empty slot
    uint32_t head = kNone;  // the first node not yet taken
    uint32_t tail = kNone;  // the last node, while building
  };

  // The word's slot, or the empty slot where it belongs.
  Slot& find(std::string_view word, uint64_t hash) {
    const auto tag = static_cast<uint32_t>(hash >> 32);
    for (size_t i = static_cast<size_t>(hash) & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.word == kNone || (slot.hash == tag && nodes_[slot.word].word == word)) return slot;
    }
  }

  std::vector<Node> nodes_;
  std::vector<Slot> slots_;  // at most half full
  size_t mask_ = 0;
};

// The rule itself: for every word start in reading order, the index of the
// node that describes it, if any. Every use of the pairing goes through
// here.
template <typename Visit>
void visitPairing(const WordScan& words, const DefinitionList& list, Visit visit) {
  NodeQueues queues(list);
  for (size_t i = 0; i < words.size(); ++i) visit(words, i, queues.take(words.word(i)));
}
template <typename Visit>
void visitPairing(const Grid& grid, const DefinitionList& list, Direction direction, Visit visit) {
  visitPairing(WordScan(grid, direction), list, visit);
}

}  // namespace

DefinitionPairing pairDefinitions(const Grid& grid, const DefinitionList& list,
                                  Direction direction) {
  DefinitionPairing pairing;
  std::vector<bool> paired(list.size(), false);
  visitPairing(grid, list, direction,
               [&](const WordScan& words, size_t i, std::optional<size_t> node) {
                 if (node) paired[*node] = true;
                 if (pairing.words.empty()) pairing.words.reserve(words.size());
                 pairing.words.push_back(PairedWord{words.start(i), node});
               });
  for (size_t i = 0; i < paired.size(); ++i) {
    if (!paired[i]) pairing.orphans.push_back(i);
  }
  return pairing;
}

DefinitionPairing pairDefinitions(const Puzzle& puzzle, Direction direction) {
  return pairDefinitions(puzzle.wordGrid(), puzzle.definitions(direction), direction);
}

Definition* definitionAt(Puzzle& puzzle, int column, int row, Direction direction) {
  if (!isWordStart(puzzle.wordGrid(), column, row, direction)) return nullptr;
  std::optional<size_t> found;
  visitPairing(puzzle.wordGrid(), puzzle.definitions(direction), direction,
               [&](const WordScan& words, size_t i, std::optional<size_t> node) {
                 if (words.row(i) == row && words.column(i) == column) found = node;
               });
  return found ? puzzle.definitions(direction).nodeAt(*found) : nullptr;
}

const Definition* definitionAt(const Puzzle& puzzle, int column, int row, Direction direction) {
  return definitionAt(const_cast<Puzzle&>(puzzle), column, row, direction);
}

namespace {

// A cheap hash of a word for the buckets below: its length and its first
// and last eight letters, a few operations whatever its length. Words
// that differ only in the middle of a long word share it, which only sends
// the decision to the full pairing.
uint64_t quickWordHash(std::string_view word) {
  uint64_t front = 0;
  uint64_t back = 0;
  if (word.size() >= 8) {
    std::memcpy(&front, word.data(), 8);
    std::memcpy(&back, word.data() + word.size() - 8, 8);
  } else {
    for (char c : word) front = front << 8 | byteOf(c);
  }
  uint64_t hash = (front * 0x9e3779b97f4a7c15ull) ^ (back * 0xc2b2ae3d27d4eb4full) ^ word.size();
  hash ^= hash >> 29;
  hash *= 0xbf58476d1ce4e5b9ull;
  return hash ^ (hash >> 32);
}

// True when the list is already in the reading order of its words and every
// node describes a word, so that aligning would change nothing: as a saved
// puzzle is read back. One pass walks the words in reading order, read
// from the grid only as far as the list reaches, with the nodes in list
// order; a word that is not the next node's must have no node
// left at all. Once every node is taken, no later word can have one. A word
// that is not the next node's is told by counts of the nodes left per
// bucket of a cheap hash of their words, counted at the first such word (a
// list that describes every word needs none): a word whose bucket is not
// empty, though perhaps by another word, ends the pass with false and the
// full pairing decides. There are at least eight buckets per node left, so
// that a word without a node rarely finds its bucket taken.
bool alreadyAligned(const Grid& grid, Direction direction, const DefinitionList& list) {
  std::vector<uint32_t> left;  // per bucket, once counted
  size_t mask = 0;
  const Definition* next = list.head();
  for (WordWalk words(grid, direction); next != nullptr && words.next();) {
    const std::string_view word = words.word();
    if (next->word == word) {
      if (!left.empty()) --left[quickWordHash(word) & mask];
      next = next->next;
      continue;
    }
    if (left.empty()) {
      size_t nodes = 0;
      for (const Definition* node = next; node != nullptr; node = node->next) ++nodes;
      size_t buckets = 256;
      while (buckets < nodes * 8) buckets *= 2;
      mask = buckets - 1;
      left.assign(buckets, 0);
      for (const Definition* node = next; node != nullptr; node = node->next) {
        ++left[quickWordHash(node->word) & mask];
      }
    }
    if (left[quickWordHash(word) & mask] != 0) return false;
  }
  return next == nullptr;
}

std::vector<DefinitionList::Removed> alignOne(Puzzle& puzzle, Direction direction) {
  DefinitionList& list = puzzle.definitions(direction);
  if (list.empty()) return {};
  if (alreadyAligned(puzzle.wordGrid(), direction, list)) return {};
  const WordScan words(puzzle.wordGrid(), direction);
  std::vector<size_t> order;
  order.reserve(list.size());
  visitPairing(words, list, [&order](const WordScan&, size_t, std::optional<size_t> node) {
    if (node) order.push_back(*node);
  });
  return list.keepInOrder(order);
}

}  // namespace

AlignResult alignDefinitionLists(Puzzle& puzzle) {
  AlignResult result;
  result.removedAcross = alignOne(puzzle, Direction::Across);
  result.removedDown = alignOne(puzzle, Direction::Down);
  return result;
}

}  // namespace quiblox::editor
