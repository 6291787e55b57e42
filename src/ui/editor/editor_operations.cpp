#include "ui/editor/editor_operations.h"

#include "puzzle/definition_pairing.h"
#include "ui/editor/editor_screen.h"
#include "puzzle/reset_puzzle.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::editor {

void resetPuzzle(Program& program, EditorState& state) {
  resetPuzzleData(state);
  showFreeMemory(program);
  showStartRow(program, state);
}

void alignDefinitions(Program& program, EditorState& state) {
  const AlignResult result = alignDefinitionLists(state);
  // Freed nodes give their memory back.
  if (result.removedAny()) showFreeMemory(program);
  if (!result.removedAny()) return;
  showHelpPrompt(program, state, 'U');
  beepAndPause(program);
}

bool confirmDiscard(Program& program, EditorState& state) {
  if (!state.modified) return true;
  showMessage(program, state, "R\x84tsel nicht gespeichert! Trotzdem weiter (J/N) ? ");
  const bool yes = askYesNo(program);
  hideMessage(program, state);
  return yes;
}

}  // namespace quiblox::editor
