// The program on the in-memory console for the fill-in screens: the help
// pages those screens use, a keyboard that never reports a waiting key
// (so timed pauses run out on the test clock instead of swallowing the
// keys queued behind them), and a record of the message-box text standing
// at every key the program read, and of every screen it waited on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/editor_loop.h"
#include "app/program.h"
#include "dictionary/block_format.h"
#include "fakes/fake_clock.h"
#include "fakes/memory_console.h"
#include "platform/heap_budget.h"
#include "support/test_program.h"
#include "ui/editor/editor_state.h"
#include "ui/help.h"

namespace quiblox::testing {

inline const std::string kFillInHelpFile =
    "\xFE" "CHilfe zum Hauptmen\x81\r\n"
    "\xFE" "EW\x94rterliste f\x81r Einbaur\x84tsel\r\n"
    "\xFE" "JPunkte der Buchstaben\r\n"
    "\xFE" "KEine leere Zeile beendet die Eingabe.\r\n"
    "\xFE" "L im R\x84tsel vorkommen.\r\nPunkte der Buchstaben:\r\n"
    "\xFE" "NW\x94rter eingeben\r\n"
    "\xFE" "RKeine Wortliste vorhanden!\r\nBitte eine Taste dr\x81" "cken.\r\n"
    "\xFE" "SMaximale H\x94he kleiner als 4!\r\n"
    "\xFE" "TMaximale Breite kleiner als 4!\r\n"
    "\xFE" "WDateiname:\r\n"
    "\xFE" "Z\r\n";

class FillInConsole final : public platform::MemoryConsole {
 public:
  platform::Key readKey() override {
    messages.push_back(boxText());
    noteScreen();
    return MemoryConsole::readKey();
  }
  bool keyWaiting() override {
    noteScreen();
    return false;
  }

  // True when the text stood on the screen at some key read or key test.
  bool everShown(std::string_view utf8) const {
    for (const std::string& screen : screens)
      if (screen.find(utf8) != std::string::npos) return true;
    return false;
  }

  // The text line of the message box (screen line 13) between its
  // borders, trailing blanks removed; empty when no box stands.
  std::string boxText() const {
    const std::string border = "\xE2\x95\x91";  // ║
    std::string line = row(13);
    if (line.rfind(border, 0) != 0) return "";
    line.erase(0, border.size() + 1);
    line = line.substr(0, line.rfind(border));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }
  // The box texts at the key reads, empty ones left out.
  std::vector<std::string> shownMessages() const {
    std::vector<std::string> shown;
    for (const std::string& m : messages)
      if (!m.empty()) shown.push_back(m);
    return shown;
  }

  std::vector<std::string> messages;
  std::vector<std::string> screens;  // each different screen once in a row

 private:
  void noteScreen() {
    std::string now = text();
    if (screens.empty() || screens.back() != now) screens.push_back(std::move(now));
  }
};

struct FillInRun {
  FillInRun() : program(console, clock, heap, directory), state(heap) {
    loadHelpBytes(program, "QUIBLOX.HLP", kFillInHelpFile);
    editor::enterEditor(program, state);
  }

  // Runs the editor on the queued keys until they are used up.
  void runEditor() {
    try {
      while (editor::runEditorTurn(program, state) != editor::CommandResult::leave) {
      }
    } catch (const platform::KeysExhausted&) {
    }
  }
  void control(char letter) { console.typeByte(static_cast<uint8_t>(letter - '@')); }

  // Puts rows of text into the grid from row 1, column 1.
  void putRows(std::initializer_list<std::string_view> rows) {
    int row = 1;
    for (std::string_view text : rows) {
      for (size_t i = 0; i < text.size(); ++i)
        state.puzzle.grid.set(row, static_cast<int>(i) + 1, text[i]);
      ++row;
    }
  }

  TempDir dir;
  dictionary::BlockDirectory directory{};
  FillInConsole console;
  platform::FakeClock clock;
  platform::HeapBudget heap;
  Program program;
  editor::EditorState state;
};

}  // namespace quiblox::testing
