// What every screen works with: the terminal, the clock, the heap budget
// that definition lists and the help text draw on, the reporter through
// which the model's messages reach the screen, and the help pages. A
// screen takes this handle and, beside it, only the subsystem it shows
// (the dictionary, the fill-in list, the printer settings); the program
// (program.h) adds the subsystems and hands itself out as this handle.
#pragma once

#include "ui/layer.h"

#include "help/help_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/heap_budget.h"
#include "ui/console_reporter.h"

namespace quiblox {

struct Ui {
  Ui(platform::Console& consoleIn, platform::Clock& clockIn, platform::HeapBudget& heapIn)
      : console(consoleIn), clock(clockIn), heap(heapIn) {}
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  platform::Console& console;
  platform::Clock& clock;
  platform::HeapBudget& heap;
  ConsoleReporter reporter{console};
  HelpText help;
};

}  // namespace quiblox
