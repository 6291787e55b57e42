#include "app/editor_loop.h"

#include "ui/editor/editor_cursor.h"
#include "app/editor_keys.h"
#include "ui/editor/editor_operations.h"
#include "ui/editor/editor_screen.h"
#include "puzzle/words.h"
#include "platform/keys.h"
#include "platform/terminal_console.h"
#include "ui/puzzlefiles/emergency_copy_command.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::editor {
namespace {

constexpr uint8_t kFirstUnassigned = 28;  // 28..31 have no command
constexpr uint8_t kFirstTyped = 32;
constexpr uint8_t kNextPageKey = 8;       // ^H

// Carries out a control key by its table entry; steps that depend on the
// key look at it as the command left it.
void runControlKey(Program& program, EditorState& state) {
  const ControlKeyCommand& entry = controlKeyCommand(state.key);
  if (entry.run == nullptr) {
    beep(program);
    state.key = kKeyHandled;
    return;
  }
  if (entry.fillInView) {
    state.fillInView = true;
    drawGrid(program, state);
  }
  entry.run(program, state);
  // The grid leaves fill-in view whatever the command answered: a command
  // that was cancelled must not leave the grid grey.
  if (entry.fillInView) {
    state.fillInView = false;
    drawGrid(program, state);
  }
  const ControlKeyCommand& after = controlKeyCommand(state.key);
  if (after.recomputeExtent) state.usedWidth = -1;
  if (state.usedWidth < 0) {
    updateUsedExtent(state);
    showUsedExtent(program, state);
  }
  if (after.redrawAll) state.key = kKeyRedrawAll;
}

}  // namespace

void enterEditor(Program& program, EditorState& state) {
  program.console.clearScreen();
  state.menuPage = '1';
  state.messageBoxShown = false;
  resetPuzzle(program, state);
  drawCommandPanel(program, state);
  drawGrid(program, state);
}

void runEditor(Program& program) {
  EditorState state(program.heap);
  enterEditor(program, state);
  try {
    while (state.key != kKeyLeave) runEditorTurn(program, state);
  } catch (const platform::TerminalSignal&) {
    // Told to end, or the terminal is gone: an unsaved puzzle is not lost.
    puzzlefiles::saveEmergencyCopy(program, state);
    throw;
  } catch (const platform::ConsoleFailure&) {
    puzzlefiles::saveEmergencyCopy(program, state);
    throw;
  }
}

void typeCharacter(Program& program, EditorState& state, uint8_t character) {
  placeGridCursor(program, state, state.cursorCol, state.cursorRow - state.viewTop);
  char c = static_cast<char>(character);
  const char cell = state.grid.at(state.cursorRow, state.cursorCol);
  if (!state.solving ||
      ((isGridLetter(c) || c == kBlankCell) && (isGridLetter(cell) || cell == kBlankCell))) {
    state.usedWidth = -1;
  } else {
    c = cell;
    beep(program);
  }
  program.console.writeGlyph(byteOf(c));
  state.grid.set(state.cursorRow, state.cursorCol, c);
  state.modified = true;
  state.key = kKeyHandled;
  if (state.cursorCol < state.columnLimit) ++state.cursorCol;
}

void showTurnState(Program& program, EditorState& state) {
  showCursorDefinitions(program, state);
  showCursorPosition(program, state);
  placeGridCursor(program, state, state.cursorCol, state.cursorRow - state.viewTop);
}

void typePastedKey(Program& program, EditorState& state, bool pasteBegins) {
  const uint8_t key = state.key;
  state.key = kKeyHandled;
  if (pasteBegins) state.pasteOverflow = PasteOverflow::None;
  if (key < kFirstTyped && key != platform::ctrl::Enter) return;
  if (state.pasteOverflow == PasteOverflow::Dropping) return;
  if (state.pasteOverflow == PasteOverflow::LineEndInLastRow) {
    beep(program);
    state.pasteOverflow = PasteOverflow::Dropping;
    return;
  }
  if (key >= kFirstTyped) {
    typeCharacter(program, state, key);
    if (state.usedWidth < 0) {
      updateUsedExtent(state);
      showUsedExtent(program, state);
    }
    return;
  }
  // A line end: unlike a typed Enter it never wraps back to the top of the
  // view, where it would paste over what is there.
  if (state.cursorRow == kGridRows) {
    state.pasteOverflow = PasteOverflow::LineEndInLastRow;
    return;
  }
  ++state.cursorRow;
  state.cursorCol = 1;
  if (state.cursorRow > state.viewTop + kViewRows) {
    state.viewTop = kMaxViewTop;
    drawGrid(program, state);
    showStartRow(program, state);
  }
}

void runEditorTurn(Program& program, EditorState& state) {
  showTurnState(program, state);
  const platform::Key key = readKeyUpper(program);
  state.key = key.code;
  const bool extended = key.extended;

  if (key.pasted) {
    typePastedKey(program, state, key.pasteBegins);
    return;
  }
  state.pasteOverflow = PasteOverflow::None;

  if (state.solving && !extended && controlKeyCommand(state.key).refusedWhenSolving) {
    showMessage(program, state, "Sie l\x94sen doch jetzt das R\x84tsel!");
    beepAndReadKey(program);
    hideMessage(program, state);
    state.key = kNextPageKey;
  }

  if (extended) {
    runExtendedKey(program, state);
    if (state.key != kKeyRedrawAll) state.key = kKeyHandled;
  } else if (state.key >= kFirstTyped) {
    typeCharacter(program, state, state.key);
    if (state.usedWidth < 0) {
      updateUsedExtent(state);
      showUsedExtent(program, state);
    }
  } else if (state.key >= kFirstUnassigned) {
    beep(program);
    state.key = kKeyHandled;
  } else {
    runControlKey(program, state);
  }

  if (state.key == kKeyRedrawAll) redrawEditorScreen(program, state);
}

}  // namespace quiblox::editor
