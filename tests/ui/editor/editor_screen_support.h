// An editor entered on the in-memory console, with a small help file: keys
// are queued, then turns run until the keys are used up, and the screen is
// read back while the editor waits for the next key.
#pragma once

#include <string>
#include <string_view>

#include "app/editor_loop.h"
#include "fakes/memory_console.h"
#include "platform/keys.h"
#include "support/test_program.h"
#include "ui/editor/editor_state.h"
#include "ui/help.h"

namespace quiblox::testing {

// Page D the editor's help, R the missing word list, U removed clues.
inline const std::string kEditorHelpFile =
    "\xFE" "DHilfe zum Editor\r\nPfeiltasten bewegen den Kursor\r\n"
    "\xFE" "RKeine Wortliste vorhanden!\r\nZweite Zeile\r\n"
    "\xFE" "UDefinitionen ohne Wort wurden entfernt.\r\n"
    "\xFE" "Z\r\n";

inline constexpr uint8_t ctrlKey(char letter) { return static_cast<uint8_t>(letter - '@'); }

struct EditorRun {
  EditorRun() : state(t.program.heap) {
    dir.write("QUIBLOX.HLP", kEditorHelpFile);
    loadHelpFile(t.program, dir.prefix() + "QUIBLOX.HLP");
    editor::enterEditor(t.program, state);
  }

  // Runs turns until the editor ends (true) or wants a key that was not
  // typed (false).
  bool run() {
    try {
      while ((lastTurn = editor::runEditorTurn(t.program, state)) != editor::CommandResult::leave) {
      }
      return true;
    } catch (const platform::KeysExhausted&) {
      return false;
    }
  }

  void type(std::string_view utf8) { t.console.type(utf8); }
  void control(char letter) { t.console.typeByte(ctrlKey(letter)); }
  void extended(uint8_t scanCode, int times = 1) {
    for (int i = 0; i < times; ++i) t.console.typeExtended(scanCode);
  }
  // Runs the keys queued so far and checks the editor still waits.
  void runKeys() {
    if (run()) ADD_FAILURE() << "the editor ended";
  }

  std::string row(int line) const { return t.console.row(line); }
  // The panel part of a screen line (from column 63), as UTF-8.
  std::string panel(int line) const {
    const std::string text = t.console.row(line);
    // Columns 1..62 are 62 characters, some of them several UTF-8 bytes.
    size_t column = 1, i = 0;
    while (i < text.size() && column < 63) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      ++column;
    }
    return i < text.size() ? text.substr(i) : std::string();
  }
  uint8_t cell(int column, int line) const { return t.console.screen().at(column, line).ch; }

  TempDir dir;
  TestProgram t;
  editor::EditorState state;
  // What the last turn that ran to its end answered.
  editor::CommandResult lastTurn = editor::CommandResult::handled;
};

}  // namespace quiblox::testing
