#include "ui/editor/reset_puzzle.h"

namespace quiblox::editor {

void resetPuzzleData(EditorState& state) {
  state.puzzle.clear();
  state.viewTop = 0;
  state.fillInView = false;
  state.cursorCol = 1;
  state.cursorRow = 1;
  state.doubleWidth = false;
  state.columnLimit = kGridColumns;
  state.modified = false;
  // The grid is blank: its extent is empty, nothing to measure.
  state.usedWidth = 0;
  state.usedHeight = 0;
}

}  // namespace quiblox::editor
