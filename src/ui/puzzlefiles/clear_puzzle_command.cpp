#include "ui/puzzlefiles/clear_puzzle_command.h"

#include "ui/editor/editor_operations.h"
#include "ui/editor/editor_screen.h"
#include "ui/program.h"

namespace quiblox::puzzlefiles {

void clearPuzzleCommand(Program& program, editor::EditorState& state) {
  if (!editor::confirmDiscard(program, state)) {
    state.key = editor::kKeyHandled;
    return;
  }
  editor::resetPuzzle(program, state);
  state.fileName.clear();
  editor::showFileName(program, state);
}

}  // namespace quiblox::puzzlefiles
