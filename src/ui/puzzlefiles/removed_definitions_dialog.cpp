#include "ui/puzzlefiles/removed_definitions_dialog.h"

#include "ui/editor/editor_screen.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::puzzlefiles {

void warnRemovedDefinitions(Program& program, editor::EditorState& state) {
  editor::showHelpPrompt(program, state, 'U');
  beepAndPause(program);
}

}  // namespace quiblox::puzzlefiles
