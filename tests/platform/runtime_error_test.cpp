#include "platform/runtime_error.h"

#include <gtest/gtest.h>

namespace quiblox::platform {
namespace {

TEST(RuntimeError, ReportNamesTheNumber) {
  EXPECT_EQ(runtimeErrorReport(100), "Laufzeitfehler 100: Lesefehler auf Datentr\x84ger");
  EXPECT_EQ(runtimeErrorReport(101), "Laufzeitfehler 101: Schreibfehler auf Datentr\x84ger");
  EXPECT_EQ(runtimeErrorReport(77), "Laufzeitfehler 77: Ein-/Ausgabefehler");
}

TEST(RuntimeError, ExitCodeNeverReadsAsSuccess) {
  const std::pair<int, int> cases[] = {{100, 100}, {2, 2},   {255, 255}, {256, 255},
                                       {512, 255}, {0, 255}, {-1, 255}};
  for (const auto& [number, code] : cases) EXPECT_EQ(runtimeErrorExitCode(number), code) << number;
}

}  // namespace
}  // namespace quiblox::platform
