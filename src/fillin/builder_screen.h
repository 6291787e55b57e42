// What a fill-in build shows on the editor's screen, and its look at the
// keyboard for a stop.
//
// A build changes cells far faster than anyone can watch: every tentative
// word of the look-ahead is laid and taken away again within microseconds.
// Drawing each change at once would make the build wait on the screen
// (with /B every write goes to the terminal at once). So the changed cells
// are noted and drawn together every few milliseconds of work, when the
// keyboard is looked at too; what stays in the grid is always drawn, and a
// tentative word is seen when the picture is taken while it lies there. A
// cell that was changed and changed back between two pictures is not drawn
// again (with /B every cell drawn is sent to the terminal).
#pragma once

#include <array>
#include <bitset>
#include <chrono>
#include <cstdint>
#include <vector>

#include "editor/editor_state.h"
#include "editor/grid.h"
#include "editor/grid_observer.h"
#include "fillin/word_placement.h"

namespace quiblox {
struct Program;
}

namespace quiblox::fillin {

class BuilderScreen final : public editor::GridObserver, public AbortCheck {
 public:
  BuilderScreen(Program& program, editor::EditorState& state) : program_(program), state_(state) {}

  // Noted, and drawn at the next show().
  void cellChanged(int row, int column) override;
  // The whole grid is drawn at once.
  void gridChanged() override;
  // Every few milliseconds of work: the noted cells are drawn and the
  // keyboard looked at; true when the user asked to stop (A or Esc).
  bool abortRequested() override;
  // Draws the noted cells as the grid holds them now.
  void show();

 private:
  static size_t indexOf(int row, int column) {
    return static_cast<size_t>(row - 1) * editor::kGridColumns + static_cast<size_t>(column - 1);
  }

  Program& program_;
  editor::EditorState& state_;
  std::bitset<static_cast<size_t>(editor::kGridRows) * editor::kGridColumns> noted_;
  std::vector<uint16_t> changed_;
  // What each cell was last drawn with, once the whole grid has been drawn.
  std::array<char, static_cast<size_t>(editor::kGridRows) * editor::kGridColumns> drawn_{};
  bool drawnKnown_ = false;
  uint32_t asked_ = 0;
  std::chrono::steady_clock::time_point lastLook_{};
};

}  // namespace quiblox::fillin
