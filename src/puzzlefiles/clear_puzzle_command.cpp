#include "puzzlefiles/clear_puzzle_command.h"

#include "editor/editor_operations.h"
#include "editor/editor_screen.h"
#include "shell/program.h"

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
