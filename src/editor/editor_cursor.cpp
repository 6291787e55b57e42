#include "editor/editor_cursor.h"

#include "autofill/pattern_fill_command.h"
#include "editor/editor_screen.h"
#include "editor/words.h"
#include "platform/keys.h"
#include "shell/help.h"
#include "shell/input.h"
#include "shell/program.h"

namespace quiblox::editor {
namespace {

namespace scan = platform::scan;

int firstViewRow(const EditorState& state) { return state.viewTop + 1; }
int lastViewRow(const EditorState& state) { return state.viewTop + kViewRows; }

// PgUp and PgDn: the view jumps to the top or the bottom half of the grid.
void showViewFrom(Program& program, EditorState& state, int viewTop) {
  if (state.viewTop == viewTop) return;
  state.viewTop = viewTop;
  clampCursorToView(state);
  drawGrid(program, state);
  showStartRow(program, state);
}

}  // namespace

void clampCursorToView(EditorState& state) {
  if (state.cursorRow < firstViewRow(state)) state.cursorRow = firstViewRow(state);
  if (state.cursorRow > lastViewRow(state)) state.cursorRow = lastViewRow(state);
}

void toggleDoubleWidth(Program& program, EditorState& state) {
  state.doubleWidth = !state.doubleWidth;
  state.columnLimit = state.doubleWidth ? kGridColumns / 2 : kGridColumns;
  if (state.cursorCol > state.columnLimit) state.cursorCol = state.columnLimit;
  drawGrid(program, state);
}

void cursorDown(EditorState& state) {
  state.cursorRow = state.cursorRow < lastViewRow(state) ? state.cursorRow + 1 : firstViewRow(state);
}

void runExtendedKey(Program& program, EditorState& state) {
  switch (state.key) {
    case scan::F1:
      showEditorHelp(program);
      state.key = kKeyRedrawAll;
      break;
    case scan::F5:
      autofill::fillPatternCommand(program, state);
      state.usedWidth = -1;
      updateUsedExtent(state);
      showUsedExtent(program, state);
      break;
    case scan::F6:
      autofill::completeDefinitionsCommand(program, state);
      break;
    case scan::Home:
      state.cursorCol = 1;
      state.cursorRow = firstViewRow(state);
      break;
    case scan::Up:
      state.cursorRow =
          state.cursorRow > firstViewRow(state) ? state.cursorRow - 1 : lastViewRow(state);
      break;
    case scan::PageUp:
      showViewFrom(program, state, 0);
      break;
    case scan::Left:
      state.cursorCol = state.cursorCol > 1 ? state.cursorCol - 1 : state.columnLimit;
      break;
    case scan::Right:
      state.cursorCol = state.cursorCol < state.columnLimit ? state.cursorCol + 1 : 1;
      break;
    case scan::End:
      state.cursorCol = state.columnLimit;
      state.cursorRow = lastViewRow(state);
      break;
    case scan::Down:
      cursorDown(state);
      break;
    case scan::PageDown:
      showViewFrom(program, state, kMaxViewTop);
      break;
    default:
      beep(program);
  }
}

void showEditorHelp(Program& program) {
  program.console.clearScreen();
  if (showHelpPage(program, 'D')) waitForKeyPrompt(program);
}

}  // namespace quiblox::editor
