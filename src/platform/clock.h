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

}  // namespace quiblox::platform
