#include "platform/clock.h"

#include <sys/time.h>

#include <ctime>

namespace quiblox::platform {
namespace {

double secondsSinceMidnight() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  time_t now = tv.tv_sec;
  tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
         static_cast<double>(tv.tv_usec) / 1e6;
}

}  // namespace

uint16_t SystemClock::ticks() {
  constexpr double kMinimumGap = 0.002;  // seconds; a tick is 55 ms
  double now = secondsSinceMidnight();
  if (lastReading_ >= 0.0 && now >= lastReading_ && now - lastReading_ < kMinimumGap) {
    timespec pause{0, 1'000'000};
    nanosleep(&pause, nullptr);
    now = secondsSinceMidnight();
  }
  lastReading_ = now;
  // 1,193,180 Hz / 65,536 = 18.2065 ticks a second, as the PC timer runs.
  auto t = static_cast<uint64_t>(now * 1193180.0 / 65536.0);
  return static_cast<uint16_t>(t & 0xFFFF);
}

uint32_t SystemClock::timeOfDaySeed() {
  return static_cast<uint32_t>(secondsSinceMidnight() * 100.0);
}

}  // namespace quiblox::platform
