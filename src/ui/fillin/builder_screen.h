// What a fill-in build shows on the editor's screen, and its look at the
// keyboard for a stop.
//
// A build changes cells far faster than anyone can watch: every tentative
// word of the look-ahead is laid and taken away again within microseconds.
// Drawing each change at once would make the build wait on the screen
// (with /B every write goes to the terminal at once). So the screen takes
// a picture every few milliseconds of work, when the keyboard is looked at
// too, and at the end of each attempt: the cells whose character differs
// from what was drawn last are drawn. What stays in the grid is always
// drawn, and a tentative word is seen when the picture is taken while it
// lies there; a cell changed and changed back between two pictures is not
// drawn again. So the build need not note each cell it changes. With /B
// (every write shown at once) a picture is shown as soon as it is drawn,
// in one piece.
#pragma once

#include "ui/layer.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "fillin/word_placement.h"
#include "puzzle/grid.h"
#include "puzzle/grid_observer.h"
#include "ui/editor/editor_state.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::fillin {

class BuilderScreen final : public editor::GridObserver, public AbortCheck {
 public:
  BuilderScreen(Ui& ui, editor::EditorState& state) : ui_(ui), state_(state) {}

  // Drawn at the next picture, with every other change.
  void cellChanged(int, int) override {}
  // The first time the whole grid is drawn at once; later the cells that
  // differ from what was drawn are drawn at the next picture.
  void gridChanged() override;
  // Every few milliseconds of work: a picture, and a look at the keyboard;
  // true when the user asked to stop (A or Esc).
  bool abortRequested() override;
  // A picture: draws every cell whose character differs from what was
  // drawn last (the whole grid the first time).
  void show();

 private:
  static size_t indexOf(int row, int column) {
    return static_cast<size_t>(row - 1) * editor::kGridColumns + static_cast<size_t>(column - 1);
  }
  void drawWholeGrid();

  Ui& ui_;
  editor::EditorState& state_;
  // What each cell was last drawn with, once the whole grid has been drawn.
  std::array<char, static_cast<size_t>(editor::kGridRows) * editor::kGridColumns> drawn_{};
  bool drawnKnown_ = false;
  uint32_t asked_ = 0;
  std::chrono::steady_clock::time_point lastLook_{};
};

}  // namespace quiblox::fillin
