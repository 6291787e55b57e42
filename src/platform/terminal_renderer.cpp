#include "platform/terminal_renderer.h"

#include "platform/cp437.h"

namespace quiblox::platform {
namespace {

// PC colour order (blue, green, cyan, red, ...) to ANSI order (red,
// green, yellow, blue, ...).
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Blink (bit 7) has no place on a terminal; the colours are all that count.
int visibleAttribute(uint8_t attribute) { return attribute & 0x7F; }

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

}  // namespace

std::string TerminalRenderer::colorSequence(uint8_t attribute) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  std::string out = "\x1b[";
  appendNumber(out, (foreground < 8 ? 30 : 90) + kAnsiOf[foreground & 7]);
  out += ';';
  appendNumber(out, 40 + kAnsiOf[background]);
  out += 'm';
  return out;
}

void TerminalRenderer::moveTo(int column, int row, std::string& out) {
  if (column == cursorColumn_ && row == cursorRow_) return;
  out += "\x1b[";
  appendNumber(out, row);
  out += ';';
  appendNumber(out, column);
  out += 'H';
  cursorColumn_ = column;
  cursorRow_ = row;
}

void TerminalRenderer::render(const TextScreen& frame, std::string& out) {
  bool drawn = false;
  if (!valid_) {
    // Default colours for the clear, so a larger terminal's margin is
    // plain; the frame's own cells then bring their black background.
    out += "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
    attribute_ = -1;
    cursorColumn_ = 1;
    cursorRow_ = 1;
    drawn = true;
  }
  const bool sameFrame = valid_ && lastFrame_ == &frame;
  const size_t hideAt = out.size();
  int cellsDrawn = 0;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    if (sameFrame && frame.rowVersion(row) <= renderedVersion_) continue;
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const Cell& cell = frame.at(column, row);
      Cell& shown = shown_[static_cast<size_t>((row - 1) * TextScreen::kColumns + column - 1)];
      if (valid_ && cell.ch == shown.ch &&
          visibleAttribute(cell.color) == visibleAttribute(shown.color))
        continue;
      // The cursor is hidden while it jumps about, so that it does not
      // flicker; for the few cells of a typed letter and its panel fields
      // that costs more than it saves, so it is hidden only from the
      // cell after those on.
      if (!drawn && ++cellsDrawn > kCellsWithVisibleCursor) {
        out.insert(hideAt, "\x1b[?25l");
        drawn = true;
      }
      moveTo(column, row, out);
      if (visibleAttribute(cell.color) != attribute_) {
        out += colorSequence(cell.color);
        attribute_ = visibleAttribute(cell.color);
      }
      cp437::appendUtf8(out, cp437::glyph(cell.ch));
      shown = cell;
      if (column < TextScreen::kColumns) {
        ++cursorColumn_;
      } else {
        cursorColumn_ = 0;
        cursorRow_ = 0;
      }
    }
  }
  valid_ = true;
  lastFrame_ = &frame;
  renderedVersion_ = frame.version();
  moveTo(frame.cursorColumn(), frame.cursorRow(), out);
  if (drawn) out += "\x1b[?25h";
}

}  // namespace quiblox::platform
