#include "ui/editor/editor_cursor.h"

#include "ui/editor/editor_screen.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::editor {

void clampCursorToView(EditorState& state) {
  if (state.cursorRow < firstViewRow(state)) state.cursorRow = firstViewRow(state);
  if (state.cursorRow > lastViewRow(state)) state.cursorRow = lastViewRow(state);
}

void toggleDoubleWidth(Ui& ui, EditorState& state) {
  state.doubleWidth = !state.doubleWidth;
  state.columnLimit = state.doubleWidth ? kGridColumns / 2 : kGridColumns;
  if (state.cursorCol > state.columnLimit) state.cursorCol = state.columnLimit;
  drawGrid(ui, state);
}

void cursorDown(EditorState& state) {
  state.cursorRow =
      state.cursorRow < lastViewRow(state) ? state.cursorRow + 1 : firstViewRow(state);
}

void showEditorHelp(Ui& ui) {
  ui.console.clearScreen();
  if (showHelpPage(ui, 'D')) waitForKeyPrompt(ui);
}

}  // namespace quiblox::editor
