// A reporter that keeps what it is told, for tests of code that reports
// without a screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/reporter.h"

namespace quiblox::testing {

class RecordingReporter : public Reporter {
 public:
  void line(std::string_view cp437) override { lines.emplace_back(cp437); }
  void beep() override { ++beeps; }

  std::vector<std::string> lines;  // CP437, in order
  int beeps = 0;
};

}  // namespace quiblox::testing
