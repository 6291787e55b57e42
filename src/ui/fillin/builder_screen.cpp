#include "ui/fillin/builder_screen.h"

#include "ui/editor/editor_screen.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::fillin {

namespace {
// How much work passes between two looks at the clock, and how much time
// between two pictures and looks at the keyboard.
constexpr uint32_t kAsksPerClockLook = 64;
constexpr auto kLookInterval = std::chrono::milliseconds(5);
}  // namespace

void BuilderScreen::drawWholeGrid() {
  editor::drawGrid(ui_, state_);
  for (int row = 1; row <= editor::kGridRows; ++row)
    for (int column = 1; column <= editor::kGridColumns; ++column)
      drawn_[indexOf(row, column)] = state_.puzzle.grid.at(row, column);
  drawnKnown_ = true;
}

void BuilderScreen::gridChanged() {
  if (!drawnKnown_) drawWholeGrid();
}

void BuilderScreen::show() {
  if (!drawnKnown_) {
    drawWholeGrid();
    return;
  }
  // A picture goes out in one piece: with /B (every write shown at once)
  // it is drawn into the frame and shown as soon as it is complete.
  platform::Console& console = ui_.console;
  const bool direct = console.directOutput();
  console.setDirectOutput(true);
  bool drewAny = false;
  for (int row = 1; row <= editor::kGridRows; ++row) {
    const std::string_view cells = state_.puzzle.grid.row(row);
    for (int column = 1; column <= editor::kGridColumns; ++column) {
      const char c = cells[static_cast<size_t>(column - 1)];
      char& drawn = drawn_[indexOf(row, column)];
      if (drawn == c) continue;
      drawn = c;
      editor::putScreenCell(ui_, state_, column, row, c);
      drewAny = true;
    }
  }
  console.setDirectOutput(direct);
  if (!direct && drewAny) console.gotoXY(console.whereX(), console.whereY());  // shown now
}

bool BuilderScreen::abortRequested() {
  if (++asked_ % kAsksPerClockLook != 0) return false;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastLook_ < kLookInterval) return false;
  lastLook_ = now;
  show();
  return quiblox::abortRequested(ui_);
}

}  // namespace quiblox::fillin
