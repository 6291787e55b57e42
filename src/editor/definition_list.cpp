#include "editor/definition_list.h"

#include <utility>

namespace quiblox::editor {

DefinitionList::DefinitionList(DefinitionList&& other) noexcept { swap(other); }

DefinitionList& DefinitionList::operator=(DefinitionList&& other) noexcept {
  if (this != &other) {
    clear();
    swap(other);
  }
  return *this;
}

bool DefinitionList::append(std::string_view word, std::string_view text) {
  if (budget_ != nullptr && !budget_->tryReserve(kDefinitionNodeCost)) return false;
  auto node = std::make_unique<Definition>();
  storeCut(node->word, word, kDefinitionWordMax);
  storeCut(node->text, text, kDefinitionTextMax);
  Definition* raw = node.get();
  if (tail_ == nullptr) {
    head_ = std::move(node);
  } else {
    tail_->next = std::move(node);
  }
  tail_ = raw;
  ++size_;
  return true;
}

void DefinitionList::clear() {
  // One node at a time: letting the chain of owners destroy itself would
  // recurse once per node.
  while (head_ != nullptr) head_ = std::move(head_->next);
  if (budget_ != nullptr) budget_->release(size_ * kDefinitionNodeCost);
  tail_ = nullptr;
  size_ = 0;
}

Definition* DefinitionList::nodeAt(size_t index) {
  Definition* node = head_.get();
  for (; node != nullptr && index > 0; --index) node = node->next.get();
  return node;
}

const Definition* DefinitionList::nodeAt(size_t index) const {
  return const_cast<DefinitionList*>(this)->nodeAt(index);
}

std::vector<DefinitionList::Removed> DefinitionList::keepInOrder(std::span<const size_t> indices) {
  std::vector<std::unique_ptr<Definition>> nodes;
  nodes.reserve(size_);
  while (head_ != nullptr) {
    std::unique_ptr<Definition> rest = std::move(head_->next);
    nodes.push_back(std::move(head_));
    head_ = std::move(rest);
  }
  tail_ = nullptr;
  size_t kept = 0;
  for (size_t index : indices) {
    if (index >= nodes.size() || nodes[index] == nullptr) continue;
    std::unique_ptr<Definition> node = std::move(nodes[index]);
    Definition* raw = node.get();
    if (tail_ == nullptr) {
      head_ = std::move(node);
    } else {
      tail_->next = std::move(node);
    }
    tail_ = raw;
    ++kept;
  }
  std::vector<Removed> removed;
  for (auto& node : nodes) {
    if (node != nullptr) removed.push_back(Removed{std::move(node->word), std::move(node->text)});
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
}

}  // namespace quiblox::editor
