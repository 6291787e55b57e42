// The program's heap as DOS gave it: a fixed budget from which the large
// structures (block buffer, help text, abbreviation records, definition
// nodes, fill-in entries) are counted, so that "free memory" figures are
// real and running out is a message, not a crash.
#pragma once

#include <cassert>
#include <cstddef>

namespace quiblox::platform {

class HeapBudget {
 public:
  // Room for the whole dictionary imported into a fill-in word list, and
  // still within the seven digits of the free-memory fields.
  static constexpr size_t kDefaultLimit = 6'000'000;

  explicit HeapBudget(size_t limit = kDefaultLimit) : limit_(limit) {}

  // The default limit, lowered by the environment variable QUIBLOX_HEAP
  // (bytes) when it is set to a smaller number.
  static size_t limitFromEnvironment();

  size_t limit() const { return limit_; }
  size_t used() const { return used_; }
  size_t freeBytes() const { return limit_ - used_; }

  // Counts `bytes` as taken if they fit; false (nothing taken) otherwise.
  bool tryReserve(size_t bytes) {
    if (bytes > freeBytes()) {
      refused_ = true;
      return false;
    }
    used_ += bytes;
    return true;
  }
  // True once a reservation has been refused: start-up tells a failure
  // for want of memory (exit code 4) from a faulty file by it.
  bool refusedAny() const { return refused_; }
  void release(size_t bytes) { used_ = bytes > used_ ? 0 : used_ - bytes; }

 private:
  size_t limit_;
  size_t used_ = 0;
  bool refused_ = false;
};

}  // namespace quiblox::platform
