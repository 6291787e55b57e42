// The editor on the in-memory console with a help file that holds the
// file-name prompts, helpers to set up a puzzle, and a record of what the
// message box said whenever the program waited (for a key, or in a timed
// pause), so that a test sees messages that are gone when the command ends.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/editor_loop.h"
#include "app/program.h"
#include "fakes/fake_clock.h"
#include "fakes/memory_console.h"
#include "platform/heap_budget.h"
#include "support/test_program.h"
#include "ui/editor/editor_state.h"
#include "ui/help.h"

namespace quiblox::testing {

// Page W asks for a file name, X for the printer, U tells of removed clues,
// V asks for the layout of a finished puzzle.
inline const std::string kPuzzleFilesHelp =
    "\xFE" "DHilfe zum Editor\r\n"
    "\xFE" "RKeine Wortliste vorhanden!\r\n"
    "\xFE" "UDefinitionen ohne Wort wurden entfernt.\r\n"
    "\xFE" "VAusgabe: I=Koordinaten, S=Schwedenr\x84tsel, Z=Zahlen ?\r\n"
    "\xFE" "WDateiname:\r\n"
    "\xFE" "XDrucker bereit machen, dann Taste dr\x81" "cken.\r\n"
    "\xFE" "Z\r\n";

// The text line of the message box (line 13) without its borders, or
// empty when no box is shown.
std::string messageBoxText(const platform::MemoryConsole& console);

class RecordingConsole final : public platform::MemoryConsole {
 public:
  platform::Key readKey() override {
    note();
    return MemoryConsole::readKey();
  }
  bool keyWaiting() override {
    note();
    return MemoryConsole::keyWaiting();
  }
  // Every message shown while the program waited, each once in a row.
  const std::vector<std::string>& messages() const { return messages_; }
  bool saw(std::string_view message) const;
  // How often the program looked for a key while this message stood.
  int waitsOn(std::string_view message) const;
  // Every message that stood in the frame when direct output showed it
  // without waiting for a key.
  const std::vector<std::string>& shownAtOnce() const { return shownAtOnce_; }

 protected:
  void present() override;

 private:
  void note();
  std::vector<std::string> shownAtOnce_;
  std::vector<std::string> messages_;
  std::vector<int> waits_;
};

struct PuzzleFilesRun {
  explicit PuzzleFilesRun(size_t heapLimit = platform::HeapBudget::kDefaultLimit);

  // Runs turns until the editor ends (true) or wants a key that was not
  // typed (false).
  bool run();
  // Runs the keys queued so far and checks the editor still waits.
  void runKeys();

  void type(std::string_view utf8) { console.type(utf8); }
  void control(char letter) { console.typeByte(static_cast<uint8_t>(letter - '@')); }

  // The DOS name of a file in the test's directory.
  std::string name(std::string_view base) const { return dir.prefix() + std::string(base); }
  std::string read(std::string_view base) const { return dir.read(std::string(base)); }
  bool exists(std::string_view base) const {
    return std::filesystem::exists(dir.path() / std::string(base));
  }

  // Rows from row 1 on (the puzzle counts as changed).
  void setGrid(std::initializer_list<std::string_view> rows);
  void define(Direction direction, std::string_view word, std::string_view text) {
    state.puzzle.definitions(direction).append(word, text);
  }

  std::string row(int line) const { return console.row(line); }
  std::string message() const { return messageBoxText(console); }
  // The panel part of a screen line (from column 63), as UTF-8.
  std::string panel(int line) const;

  TempDir dir;
  RecordingConsole console;
  platform::FakeClock clock;
  platform::HeapBudget heap;
  Program program;
  editor::EditorState state;
};

// Runs one test in another working directory.
class ScopedCwd {
 public:
  explicit ScopedCwd(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~ScopedCwd() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

// QUIBLOX_PRN for one test: set to `target`, or unset when there is none
// (then the printer is the PDF renderer beside the program).
class ScopedPrinter {
 public:
  explicit ScopedPrinter(const std::optional<std::string>& target);
  ~ScopedPrinter();

 private:
  std::optional<std::string> old_;
};

// A limit on the size of files this process writes (as ulimit -f sets it),
// with the signal that would end the process ignored, for one test.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(unsigned long bytes);
  ~ScopedFileSizeLimit();

 private:
  unsigned long oldSoft_ = 0;
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace quiblox::testing
