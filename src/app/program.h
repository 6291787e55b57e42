// All program-wide state, grouped so that a test can set up a fresh program:
// the screens' handle (ui.h), the shell's own settings and every
// subsystem's single instance. Only the main menu, start-up and the
// editor's key table and loop (app/) take the whole program; they hand each
// screen the handle and the subsystem it uses.
#pragma once

#include "app/layer.h"

#include <cstdint>

#include "base/short_text.h"
#include "dictionary/dictionary.h"
#include "dictionary/search_options.h"
#include "fillin/dictionary_slots.h"
#include "fillin/fill_in_list.h"
#include "platform/heap_budget.h"
#include "printer/config_file.h"
#include "printer/settings.h"
#include "ui/ui.h"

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

struct Program : Ui {
  Program(platform::Console& consoleIn, platform::Clock& clockIn, platform::HeapBudget& heapIn,
          const dictionary::BlockDirectory& directory)
      : Ui(consoleIn, clockIn, heapIn), dictionary(directory) {}

  ShellState shell;
  printer::Settings settings;
  dictionary::SearchOptions options;
  dictionary::Dictionary dictionary;
  // The fill-in word list outlives every run of the editor.
  fillin::FillInList fillIn{&heap};
  // The last slot pattern the dictionary had no word for, kept for the run.
  fillin::FailedPatternCache failedSlotPattern;

  // The dictionary with the search options, as the search screens and the
  // fill-in's dictionary commands take it.
  fillin::DictionaryLookup lookup() { return {dictionary, options, failedSlotPattern}; }
  // The settings with their file, beside the second dictionary file.
  printer::Configuration configuration() {
    return {settings, shell.secondDataDir + std::string(printer::kConfigFileName)};
  }
};

}  // namespace quiblox
