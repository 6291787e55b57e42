// Start-up tests: a program whose user types each key only when asked, and
// the data files start-up looks for, in a temporary directory.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/startup.h"
#include "dictionary/block_format.h"
#include "fakes/fake_clock.h"
#include "fakes/memory_console.h"
#include "platform/heap_budget.h"
#include "support/fixture_dictionary.h"
#include "support/test_program.h"

namespace quiblox::testing {

// The title page drops keys typed ahead; a real user presses the key after
// the page is shown. This console never reports a key as already waiting,
// so every queued key arrives when the program reads one.
// It also keeps what the screen showed at each key read.
class PatientConsole : public platform::MemoryConsole {
 public:
  bool keyWaiting() override { return false; }
  platform::Key readKey() override {
    shownAtKeyReads.push_back(text());
    return MemoryConsole::readKey();
  }
  std::vector<std::string> shownAtKeyReads;
};

struct StartupProgram {
  explicit StartupProgram(const dictionary::BlockDirectory& directory = {},
                          size_t heapLimit = platform::HeapBudget::kDefaultLimit)
      : heap(heapLimit), program(console, clock, heap, directory) {}

  int run(const std::vector<std::string>& arguments = {}) { return runProgram(program, arguments); }

  PatientConsole console;
  platform::FakeClock clock;
  platform::HeapBudget heap;
  Program program;
};

inline constexpr std::string_view kSmallDictionary =
    "[abbreviations]\n"
    "z.=zum\n"
    "[entries]\n"
    "AAL=Fisch\n"
    "HAUS=Geb\xC3\xA4ude\n";

// Page A the title, B about the program, C the menu help with a page break,
// I the menu text, O the printer menu's text.
inline const std::string kHelpFile =
    "\xFE" "A" "QUIBLOX Titelseite\r\n"
    "\xFE" "B" "Ueber QUIBLOX\r\n"
    "\xFE" "C" "Hilfe Seite 1\r\n\xF8" "Hilfe Seite 2\r\n"
    "\xFE" "I" "Hauptmen\x81\r\n"
    "\xFE" "O" "Druckermen\x81\r\n";

// Both dictionary files and the help file in dir; returns the directory of
// blocks the program must be built with.
inline dictionary::BlockDirectory writeDataFiles(const TempDir& dir,
                                                 const std::string& helpFile = kHelpFile) {
  auto directory = writeFixtureDictionary(dir, kSmallDictionary);
  dir.write("QUIBLOX.HLP", helpFile);
  return directory;
}

// The prefix start-up makes of a directory given on the command line.
inline std::string commandLinePrefix(const TempDir& dir) {
  std::string prefix = dir.prefix();
  for (char& c : prefix)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return prefix + "\\";
}

// Maps a DOS drive letter to a directory for the life of the object.
class DriveMapping {
 public:
  DriveMapping(char drive, const std::string& directory)
      : variable_(std::string("QUIBLOX_DRIVE_") + drive) {
    ::setenv(variable_.c_str(), directory.c_str(), 1);
  }
  ~DriveMapping() { ::unsetenv(variable_.c_str()); }
  DriveMapping(const DriveMapping&) = delete;
  DriveMapping& operator=(const DriveMapping&) = delete;

 private:
  std::string variable_;
};

}  // namespace quiblox::testing
