// Draws the 80 x 25 frame on an ANSI terminal: remembers what the terminal
// shows and sends only the cells that changed, with a colour change only
// where the colour changes. Only the rows the frame changed since the last
// render are compared, so a redraw costs what changed, not 2,000 cells. It produces bytes; writing
// them is the caller's business, so it can be tested without a terminal.
#pragma once

#include "platform/console_layer.h"

#include <array>
#include <string>

#include "platform/text_screen.h"

namespace quiblox::platform {

class TerminalRenderer {
 public:
  // The terminal's content is unknown (start, resize, return from a
  // suspension): the next render clears it and draws every cell.
  void invalidate() { valid_ = false; }

  // Appends to `out` what brings the terminal from its last known content
  // to `frame`, and puts the terminal's cursor on the frame's cursor.
  // Nothing is appended when the terminal already shows the frame.
  void render(const TextScreen& frame, std::string& out);

  // The SGR sequence for a PC text attribute: the low nibble is one of the
  // 16 PC colours for the foreground, bits 4-6 the background.
  static std::string colorSequence(uint8_t attribute);

 private:
  static constexpr int kCells = TextScreen::kColumns * TextScreen::kRows;
  static constexpr int kCellsWithVisibleCursor = 8;
  void moveTo(int column, int row, std::string& out);

  std::array<Cell, kCells> shown_{};
  bool valid_ = false;
  // The frame drawn last and its version then: rows of that frame changed
  // after this version are compared; any other frame is compared whole.
  const TextScreen* lastFrame_ = nullptr;
  uint64_t renderedVersion_ = 0;
  int attribute_ = -1;  // the terminal's current colours; -1 unknown
  // Where the terminal's cursor stands; 0 when unknown (after the last
  // column, where terminals differ).
  int cursorColumn_ = 0;
  int cursorRow_ = 0;
};

}  // namespace quiblox::platform
