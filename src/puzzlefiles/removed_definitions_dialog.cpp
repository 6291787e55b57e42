#include "puzzlefiles/removed_definitions_dialog.h"

#include "editor/editor_screen.h"
#include "shell/input.h"
#include "shell/program.h"

namespace quiblox::puzzlefiles {

void warnRemovedDefinitions(Program& program, editor::EditorState& state) {
  editor::showHelpPrompt(program, state, 'U');
  beepAndPause(program);
}

}  // namespace quiblox::puzzlefiles
