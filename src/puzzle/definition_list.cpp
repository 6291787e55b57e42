#include "puzzle/definition_list.h"

#include <algorithm>
#include <new>
#include <utility>

namespace quiblox::editor {

namespace {

constexpr size_t kFirstBlockNodes = 16;
constexpr size_t kLargestBlockNodes = 4096;

}  // namespace

DefinitionList::DefinitionList(DefinitionList&& other) noexcept { swap(other); }

DefinitionList& DefinitionList::operator=(DefinitionList&& other) noexcept {
  if (this != &other) {
    clear();
    swap(other);
  }
  return *this;
}

Definition* DefinitionList::takeRoom() {
  if (free_ != nullptr) {
    Definition* node = free_;
    free_ = node->next;
    node->~Definition();
    return node;
  }
  const size_t nodes =
      blocks_.empty() ? kFirstBlockNodes : std::min(lastBlockSize_ * 2, kLargestBlockNodes);
  blocks_.emplace_back(static_cast<Definition*>(::operator new(nodes * sizeof(Definition))));
  lastBlockSize_ = nodes;
  unused_ = blocks_.back().get();
  unusedEnd_ = unused_ + nodes;
  return unused_++;
}

void DefinitionList::giveBack(Definition* node) {
  node->used = false;
  node->word.clear();
  node->text.clear();
  node->next = free_;
  free_ = node;
}

void DefinitionList::clear() {
  blocks_.clear();
  lastBlockSize_ = 0;
  unused_ = nullptr;
  unusedEnd_ = nullptr;
  free_ = nullptr;
  if (budget_ != nullptr) budget_->release(size_ * kDefinitionNodeCost);
  head_ = nullptr;
  tail_ = nullptr;
  size_ = 0;
}

Definition* DefinitionList::nodeAt(size_t index) {
  Definition* node = head_;
  for (; node != nullptr && index > 0; --index) node = node->next;
  return node;
}

const Definition* DefinitionList::nodeAt(size_t index) const {
  return const_cast<DefinitionList*>(this)->nodeAt(index);
}

std::vector<DefinitionList::Removed> DefinitionList::keepInOrder(std::span<const size_t> indices) {
  std::vector<Definition*> nodes;
  nodes.reserve(size_);
  for (Definition* node = head_; node != nullptr; node = node->next) nodes.push_back(node);
  head_ = nullptr;
  tail_ = nullptr;
  size_t kept = 0;
  for (size_t index : indices) {
    if (index >= nodes.size() || nodes[index] == nullptr) continue;
    Definition* node = std::exchange(nodes[index], nullptr);
    node->next = nullptr;
    if (tail_ == nullptr) {
      head_ = node;
    } else {
      tail_->next = node;
    }
    tail_ = node;
    ++kept;
  }
  std::vector<Removed> removed;
  for (Definition* node : nodes) {
    if (node == nullptr) continue;
    removed.push_back(Removed{node->word.str(), node->text.str()});
    giveBack(node);
  }
  if (budget_ != nullptr) budget_->release((size_ - kept) * kDefinitionNodeCost);
  size_ = kept;
  return removed;
}

void DefinitionList::swap(DefinitionList& other) noexcept {
  std::swap(head_, other.head_);
  std::swap(tail_, other.tail_);
  std::swap(size_, other.size_);
  std::swap(budget_, other.budget_);
  std::swap(blocks_, other.blocks_);
  std::swap(lastBlockSize_, other.lastBlockSize_);
  std::swap(unused_, other.unused_);
  std::swap(unusedEnd_, other.unusedEnd_);
  std::swap(free_, other.free_);
}

}  // namespace quiblox::editor
