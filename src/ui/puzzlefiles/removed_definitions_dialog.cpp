#include "ui/puzzlefiles/removed_definitions_dialog.h"

#include "ui/editor/editor_screen.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::puzzlefiles {

void warnRemovedDefinitions(Ui& ui, editor::EditorState& state) {
  editor::showHelpPrompt(ui, state, 'U');
  beepAndPause(ui);
}

}  // namespace quiblox::puzzlefiles
