#include "ui/puzzlefiles/clear_puzzle_command.h"

#include "ui/editor/editor_operations.h"
#include "ui/editor/editor_screen.h"
#include "ui/ui.h"

namespace quiblox::puzzlefiles {

editor::CommandResult clearPuzzleCommand(Ui& ui, editor::EditorState& state) {
  if (!editor::confirmDiscard(ui, state)) return editor::CommandResult::handled;
  editor::resetPuzzle(ui, state);
  state.fileName.clear();
  editor::showFileName(ui, state);
  return editor::CommandResult::done;
}

}  // namespace quiblox::puzzlefiles
