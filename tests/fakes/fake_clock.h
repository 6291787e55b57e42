// The clock of the tests, fuzz targets and benchmarks.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace quiblox::platform {

// A clock for tests: every reading moves it on by `step` ticks.
class FakeClock : public Clock {
 public:
  explicit FakeClock(uint16_t start = 0, uint16_t step = 1) : now_(start), step_(step) {}
  uint16_t ticks() override {
    ++readings_;
    uint16_t t = now_;
    now_ = static_cast<uint16_t>(now_ + step_);
    return t;
  }
  uint32_t timeOfDaySeed() override { return seed_; }
  void setSeed(uint32_t seed) { seed_ = seed; }
  int readings() const { return readings_; }

 private:
  uint16_t now_;
  uint16_t step_;
  uint32_t seed_ = 12345;
  int readings_ = 0;
};

}  // namespace quiblox::platform
