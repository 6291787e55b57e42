// All program-wide state, grouped so that a test can set up a fresh program:
// the platform it runs on, the shell's own settings and every subsystem's
// single instance.
#pragma once

#include "ui/layer.h"

#include <cstdint>

#include "dictionary/dictionary.h"
#include "dictionary/search_options.h"
#include "fillin/dictionary_slots.h"
#include "fillin/fill_in_list.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/heap_budget.h"
#include "printer/settings.h"
#include "ui/console_reporter.h"
#include "help/help_file.h"
#include "base/short_text.h"

namespace quiblox {

// Thrown by terminate: every way out of the program goes through it, and the
// outermost caller turns it into the exit code.
struct ProgramExit {
  int code;
};

struct ShellState {
  ShortText firstDataDir;   // at most 60
  ShortText secondDataDir;  // at most 60
  bool biosSwitch = false;
  ShortText screenModeLabel;  // "   bios" or "   direkt"
  bool directVideo = false;
  // Told on the normal screen once the terminal has been given back (where
  // the emergency copy of an unsaved puzzle went); empty for nothing.
  ShortText exitNote;
};

struct Program {
  Program(platform::Console& consoleIn, platform::Clock& clockIn, platform::HeapBudget& heapIn,
          const dictionary::BlockDirectory& directory)
      : console(consoleIn), clock(clockIn), heap(heapIn), dictionary(directory) {}

  platform::Console& console;
  platform::Clock& clock;
  platform::HeapBudget& heap;
  ConsoleReporter reporter{console};

  ShellState shell;
  HelpText help;
  printer::Settings settings;
  dictionary::SearchOptions options;
  dictionary::Dictionary dictionary;
  // The fill-in word list outlives every run of the editor.
  fillin::FillInList fillIn{&heap};
  // The last slot pattern the dictionary had no word for, kept for the run.
  fillin::FailedPatternCache failedSlotPattern;
};

}  // namespace quiblox
