#include "platform/heap_budget.h"

#include <cstdlib>
#include <string>

namespace quiblox::platform {

size_t HeapBudget::limitFromEnvironment() {
  const char* text = std::getenv("QUIBLOX_HEAP");
  if (!text || !*text) return kDefaultLimit;
  char* end = nullptr;
  unsigned long long value = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0' || value >= kDefaultLimit) return kDefaultLimit;
  return static_cast<size_t>(value);
}

}  // namespace quiblox::platform
