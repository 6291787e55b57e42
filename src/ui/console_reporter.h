// The screens' reporter: each message is a line at the cursor, a beep is
// the bell character.
#pragma once

#include "base/reporter.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "ui/layer.h"

namespace quiblox {

class ConsoleReporter : public Reporter {
 public:
  explicit ConsoleReporter(platform::Console& console) : console_(console) {}
  void line(std::string_view cp437) override { console_.writeLine(cp437); }
  void beep() override { console_.write(platform::ctrl::Bell); }

 private:
  platform::Console& console_;
};

}  // namespace quiblox
