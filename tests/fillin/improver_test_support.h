// Stand-ins for the user and the dice in the improver's tests.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "fillin/dictionary_slots.h"

namespace quiblox::testing {

// Says "stop" when told to, and counts how often it was asked.
struct ScriptedAbort : fillin::AbortCheck {
  bool stop = false;
  int asked = 0;
  bool abortRequested() override {
    ++asked;
    return stop;
  }
};

// Hands out the numbers it was given, in order; 0 once they are used up.
// A number out of range is a fault of the test, unless clampToRange is set.
class ScriptedRandom : public fillin::RandomNumbers {
 public:
  explicit ScriptedRandom(std::vector<int> numbers) : numbers_(std::move(numbers)) {}
  bool clampToRange = false;

  int random(int n) override {
    if (next_ >= numbers_.size()) return 0;
    int value = numbers_[next_++];
    if (n <= 0) return 0;
    if (value >= n) {
      if (!clampToRange) throw std::logic_error("scripted random number out of range");
      value = n - 1;
    }
    return value;
  }
  bool allUsed() const { return next_ == numbers_.size(); }

 private:
  std::vector<int> numbers_;
  size_t next_ = 0;
};

}  // namespace quiblox::testing
