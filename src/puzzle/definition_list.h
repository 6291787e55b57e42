// The clues of a puzzle: two singly linked lists of Definition nodes, one
// for the words across and one for the words down. A node is tied to a word
// only by its text and its place among the nodes with the same word (see
// definition_pairing.h), never by a grid position.
//
// Nodes are counted against the program's heap budget when one is given,
// so that a definitions file with a million entries runs out of budget
// (append gives false) instead of out of memory.
//
// A list takes its nodes from blocks it owns, a growing number at a time,
// and reuses the nodes it frees: loading a puzzle of hundreds of clues
// costs a handful of allocations for the nodes, not one per node. A block
// is left as allocated; a node is made in it only when it is taken, so
// that room not yet used costs no clearing. A node stays where it is until
// it is freed, so pointers to nodes stay valid while other nodes are
// appended.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/inline_text.h"
#include "base/short_text.h"
#include "platform/heap_budget.h"

namespace quiblox::editor {

inline constexpr size_t kDefinitionWordMax = 30;
inline constexpr size_t kDefinitionTextMax = 50;

// A node keeps its word and text inside itself: loading hundreds of clues
// makes no allocation per clue.
struct Definition {
  Definition* next = nullptr;           // the next node of the same list
  bool used = false;                    // marks nodes already paired by the finished-puzzle output
  InlineText<kDefinitionWordMax> word;  // at most 30 capitals
  InlineText<kDefinitionTextMax> text;  // at most 50 characters
};

// What one node costs of the heap budget, and so of the free memory shown:
// 160 bytes, room for the longest word and text with the link, the mark and
// the two texts' bookkeeping. The figure is fixed, not the size of the
// record, so that how many clues fit does not depend on how a node is laid
// out.
inline constexpr size_t kDefinitionNodeCost = 160;
static_assert(sizeof(Definition) <= kDefinitionNodeCost);
// Blocks are freed without running destructors.
static_assert(std::is_trivially_destructible_v<Definition>);

class DefinitionList {
 public:
  explicit DefinitionList(platform::HeapBudget* budget = nullptr) : budget_(budget) {}
  DefinitionList(const DefinitionList&) = delete;
  DefinitionList& operator=(const DefinitionList&) = delete;
  DefinitionList(DefinitionList&& other) noexcept;
  DefinitionList& operator=(DefinitionList&& other) noexcept;
  ~DefinitionList() { clear(); }

  // Appends a node (`used` false), cutting word and text to 30 and 50
  // characters. False, and nothing appended, when the budget is exhausted.
  bool append(std::string_view word, std::string_view text) {
    if (budget_ != nullptr && !budget_->tryReserve(kDefinitionNodeCost)) return false;
    // The last block's next room unless there are freed nodes to reuse first.
    Definition* room = free_ == nullptr && unused_ != unusedEnd_ ? unused_++ : takeRoom();
    Definition* node = ::new (static_cast<void*>(room)) Definition{nullptr, false, word, text};
    if (tail_ == nullptr) {
      head_ = node;
    } else {
      tail_->next = node;
    }
    tail_ = node;
    ++size_;
    return true;
  }

  // Frees every node.
  void clear();

  bool empty() const { return head_ == nullptr; }
  size_t size() const { return size_; }
  Definition* head() { return head_; }
  const Definition* head() const { return head_; }

  // The n-th node (0-based) in list order, or nullptr.
  Definition* nodeAt(size_t index);
  const Definition* nodeAt(size_t index) const;

  // Keeps exactly the nodes at the given 0-based indices, in that order,
  // and frees all others. Each index at most once; indices out of range are
  // ignored. Returns the freed nodes' words and texts, in list order.
  struct Removed {
    ShortText word;
    ShortText text;
    friend bool operator==(const Removed&, const Removed&) = default;
  };
  std::vector<Removed> keepInOrder(std::span<const size_t> indices);

  void swap(DefinitionList& other) noexcept;

  template <typename Node>
  class Iterator {
   public:
    using difference_type = std::ptrdiff_t;
    using value_type = Definition;
    Iterator() = default;
    explicit Iterator(Node* node) : node_(node) {}
    Node& operator*() const { return *node_; }
    Node* operator->() const { return node_; }
    Iterator& operator++() {
      node_ = node_->next;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    Node* node_ = nullptr;
  };
  Iterator<Definition> begin() { return Iterator<Definition>(head_); }
  Iterator<Definition> end() { return Iterator<Definition>(); }
  Iterator<const Definition> begin() const { return Iterator<const Definition>(head_); }
  Iterator<const Definition> end() const { return Iterator<const Definition>(); }

 private:
  // Room for a node from the free nodes or a new block, when the last
  // block is used up; never fails (the budget is asked before).
  Definition* takeRoom();
  // Puts a node, emptied, among the free nodes.
  void giveBack(Definition* node);

  Definition* head_ = nullptr;
  Definition* tail_ = nullptr;
  size_t size_ = 0;
  platform::HeapBudget* budget_ = nullptr;
  // Storage: blocks of nodes, each twice the size of the one before up to
  // a bound; the last block is handed out from its front.
  struct FreeBlock {
    void operator()(Definition* nodes) const { ::operator delete(static_cast<void*>(nodes)); }
  };
  std::vector<std::unique_ptr<Definition[], FreeBlock>> blocks_;
  size_t lastBlockSize_ = 0;
  Definition* unused_ = nullptr;     // the last block's room not yet handed out
  Definition* unusedEnd_ = nullptr;  // ... up to here
  Definition* free_ = nullptr;       // freed nodes, linked through `next`
};

}  // namespace quiblox::editor
