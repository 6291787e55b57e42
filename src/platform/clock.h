// The BIOS tick counter (18.2 ticks a second) and the time of day.
#pragma once

#include <cstdint>

namespace quiblox::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // The low word of the ticks since midnight; it wraps.
  virtual uint16_t ticks() = 0;
  // A seed for random numbers taken from the time of day.
  virtual uint32_t timeOfDaySeed() = 0;
};

class SystemClock : public Clock {
 public:
  uint16_t ticks() override;
  uint32_t timeOfDaySeed() override;

 private:
  // Readings of the tick counter come in tight loops (timed pauses); a
  // reading right after the last one waits a moment so that such a loop
  // does not keep a processor busy.
  double lastReading_ = -1.0;
};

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
