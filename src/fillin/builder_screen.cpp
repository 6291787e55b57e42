#include "fillin/builder_screen.h"

#include "editor/editor_screen.h"
#include "shell/input.h"
#include "shell/program.h"

namespace quiblox::fillin {

namespace {
// How much work passes between two looks at the clock, and how much time
// between two pictures and looks at the keyboard.
constexpr uint32_t kAsksPerClockLook = 64;
constexpr auto kLookInterval = std::chrono::milliseconds(5);
}  // namespace

void BuilderScreen::cellChanged(int row, int column) {
  const size_t index = indexOf(row, column);
  if (noted_.test(index)) return;
  noted_.set(index);
  changed_.push_back(static_cast<uint16_t>(index));
}

void BuilderScreen::gridChanged() {
  noted_.reset();
  changed_.clear();
  editor::drawGrid(program_, state_);
  for (int row = 1; row <= editor::kGridRows; ++row)
    for (int column = 1; column <= editor::kGridColumns; ++column)
      drawn_[indexOf(row, column)] = state_.grid.at(row, column);
  drawnKnown_ = true;
}

void BuilderScreen::show() {
  for (uint16_t index : changed_) {
    const int row = index / editor::kGridColumns + 1;
    const int column = index % editor::kGridColumns + 1;
    const char c = state_.grid.at(row, column);
    if (drawnKnown_ && drawn_[index] == c) continue;
    drawn_[index] = c;
    editor::putScreenCell(program_, state_, column, row, c);
  }
  noted_.reset();
  changed_.clear();
}

bool BuilderScreen::abortRequested() {
  if (++asked_ % kAsksPerClockLook != 0) return false;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastLook_ < kLookInterval) return false;
  lastLook_ = now;
  show();
  return quiblox::abortRequested(program_);
}

}  // namespace quiblox::fillin
