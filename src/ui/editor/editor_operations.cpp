#include "ui/editor/editor_operations.h"

#include "puzzle/definition_pairing.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/reset_puzzle.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::editor {

void resetPuzzle(Ui& ui, EditorState& state) {
  resetPuzzleData(state);
  showFreeMemory(ui);
  showStartRow(ui, state);
}

void alignDefinitions(Ui& ui, EditorState& state) {
  const AlignResult result = alignDefinitionLists(state.puzzle);
  // Freed nodes give their memory back.
  if (result.removedAny()) showFreeMemory(ui);
  if (!result.removedAny()) return;
  showHelpPrompt(ui, state, 'U');
  beepAndPause(ui);
}

bool confirmDiscard(Ui& ui, EditorState& state) {
  if (!state.modified) return true;
  showMessage(ui, state, "R\x84tsel nicht gespeichert! Trotzdem weiter (J/N) ? ");
  const bool yes = askYesNo(ui);
  hideMessage(ui, state);
  return yes;
}

}  // namespace quiblox::editor
