#include "platform/heap_budget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace quiblox::platform {
namespace {

TEST(HeapBudget, EnvironmentCanOnlyLowerTheLimit) {
  const std::string defaultLimit = std::to_string(HeapBudget::kDefaultLimit);
  struct {
    const char* value;  // nullptr: not set
    size_t limit;
  } const cases[] = {
      {nullptr, HeapBudget::kDefaultLimit},
      {"", HeapBudget::kDefaultLimit},
      {"100000", 100000},
      {"0", 0},
      {defaultLimit.c_str(), HeapBudget::kDefaultLimit},
      {"999999999999", HeapBudget::kDefaultLimit},  // raising is not allowed
      {"-5", HeapBudget::kDefaultLimit},
      {"12k", HeapBudget::kDefaultLimit},
      {"viel", HeapBudget::kDefaultLimit},
      {"99999999999999999999999", HeapBudget::kDefaultLimit},  // overflows
  };
  for (const auto& c : cases) {
    if (c.value)
      ::setenv("QUIBLOX_HEAP", c.value, 1);
    else
      ::unsetenv("QUIBLOX_HEAP");
    EXPECT_EQ(HeapBudget::limitFromEnvironment(), c.limit) << (c.value ? c.value : "(unset)");
  }
  ::unsetenv("QUIBLOX_HEAP");
}

TEST(HeapBudget, ReservationsThatDoNotFitTakeNothing) {
  HeapBudget heap(1000);
  EXPECT_TRUE(heap.tryReserve(600));
  EXPECT_FALSE(heap.refusedAny());
  EXPECT_FALSE(heap.tryReserve(401));
  EXPECT_TRUE(heap.refusedAny());
  EXPECT_EQ(heap.freeBytes(), 400u);
  EXPECT_TRUE(heap.tryReserve(400));
  EXPECT_EQ(heap.freeBytes(), 0u);
  heap.release(300);
  EXPECT_EQ(heap.used(), 700u);
  // Releasing more than was taken leaves nothing used, never a wrapped count.
  heap.release(5000);
  EXPECT_EQ(heap.used(), 0u);
  EXPECT_EQ(heap.freeBytes(), 1000u);
}

}  // namespace
}  // namespace quiblox::platform
