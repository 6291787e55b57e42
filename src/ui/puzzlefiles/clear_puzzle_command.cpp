#include "ui/puzzlefiles/clear_puzzle_command.h"

#include "ui/editor/editor_operations.h"
#include "ui/editor/editor_screen.h"
#include "ui/program.h"

namespace quiblox::puzzlefiles {

editor::CommandResult clearPuzzleCommand(Program& program, editor::EditorState& state) {
  if (!editor::confirmDiscard(program, state)) return editor::CommandResult::handled;
  editor::resetPuzzle(program, state);
  state.fileName.clear();
  editor::showFileName(program, state);
  return editor::CommandResult::done;
}

}  // namespace quiblox::puzzlefiles
