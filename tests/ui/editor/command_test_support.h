// An editor on the in-memory console for the command tests. Keys are
// queued up front and the turns run until they are used up; the screen is
// then read back as it stood when the editor wanted the next key (a
// command cut off there shows the question it was asking).
//
// The console never reports a waiting key: the user types nothing during
// a timed pause, which therefore runs out on the test clock instead of
// swallowing the answers queued behind it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/editor_loop.h"
#include "app/program.h"
#include "dictionary/block_format.h"
#include "fakes/fake_clock.h"
#include "fakes/memory_console.h"
#include "platform/heap_budget.h"
#include "support/test_program.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/editor_state.h"
#include "ui/help.h"

namespace quiblox::testing {

class QuietKeyboardConsole final : public platform::MemoryConsole {
 public:
  bool keyWaiting() override { return false; }
};

// Page W asks for a file name, page U reports removed clues.
inline const std::string kCommandHelpFile =
    "\xFE" "DHilfe zum Editor\r\n"
    "\xFE" "UDefinitionen ohne Wort wurden entfernt.\r\n"
    "\xFE" "WDateiname:\r\n"
    "\xFE" "Z\r\n";

struct CommandRun {
  CommandRun() : program(console, clock, heap, directory), state(heap) {
    dir.write("QUIBLOX.HLP", kCommandHelpFile);
    loadHelpFile(program, dir.prefix() + "QUIBLOX.HLP");
    editor::enterEditor(program, state);
  }

  // Runs the queued keys; the editor must still be waiting afterwards.
  void runKeys() {
    try {
      while (editor::runEditorTurn(program, state) != editor::CommandResult::leave) {
      }
      ADD_FAILURE() << "the editor ended";
    } catch (const platform::KeysExhausted&) {
    }
  }
  void type(std::string_view utf8) { console.type(utf8); }
  void control(char letter) { console.typeByte(static_cast<uint8_t>(letter - '@')); }

  // Puts `text` into the grid across from (row, column) and shows it.
  void put(int row, int column, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
      state.puzzle.grid.set(row, column + static_cast<int>(i), text[i]);
    editor::drawGrid(program, state);
  }
  void putDown(int row, int column, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
      state.puzzle.grid.set(row + static_cast<int>(i), column, text[i]);
    editor::drawGrid(program, state);
  }
  void cursorTo(int row, int column) {
    state.cursorRow = row;
    state.cursorCol = column;
  }

  // Grid row r as text, trailing blanks removed.
  std::string gridRow(int r) const {
    std::string out;
    for (int c = 1; c <= editor::kGridColumns; ++c) out.push_back(state.puzzle.grid.at(r, c));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }
  int nonBlankCells() const {
    int n = 0;
    for (int r = 1; r <= editor::kGridRows; ++r)
      for (int c = 1; c <= editor::kGridColumns; ++c) n += state.puzzle.grid.at(r, c) != ' ';
    return n;
  }

  // Screen line as UTF-8, trailing blanks removed.
  std::string row(int line) const { return console.row(line); }
  // The first `n` screen cells of a line as CP437.
  std::string screenCells(int line, int n) const {
    std::string out;
    for (int c = 1; c <= n; ++c) out.push_back(static_cast<char>(console.screen().at(c, line).ch));
    return out;
  }
  // The panel from column 63 of a line, as UTF-8.
  std::string panel(int line) const {
    const std::string text = console.row(line);
    size_t column = 1, i = 0;
    while (i < text.size() && column < 63) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      ++column;
    }
    return i < text.size() ? text.substr(i) : std::string();
  }
  // The message box's text line between its borders, trailing blanks
  // removed; "(no box)" when no box stands on the screen.
  std::string box() const {
    const std::string border = "\xE2\x95\x91";  // ║
    std::string line = console.row(13);
    if (line.rfind(border, 0) != 0) return "(no box)";
    line.erase(0, border.size() + 1);
    line = line.substr(0, line.rfind(border));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }
  int bells() const { return console.bells(); }

  TempDir dir;
  dictionary::BlockDirectory directory{};
  QuietKeyboardConsole console;
  platform::FakeClock clock;
  platform::HeapBudget heap;
  Program program;
  editor::EditorState state;
};

}  // namespace quiblox::testing
