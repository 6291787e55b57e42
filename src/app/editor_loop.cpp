#include "app/editor_loop.h"

#include <algorithm>

#include "app/editor_keys.h"
#include "app/program.h"
#include "platform/keys.h"
#include "platform/terminal_console.h"
#include "puzzle/words.h"
#include "ui/editor/editor_cursor.h"
#include "ui/editor/editor_operations.h"
#include "ui/editor/editor_screen.h"
#include "ui/input.h"
#include "ui/puzzlefiles/emergency_copy_command.h"

namespace quiblox::editor {
namespace {

constexpr uint8_t kFirstUnassigned = 28;  // 28..31 have no command
constexpr uint8_t kFirstTyped = 32;
constexpr uint8_t kNextPageKey = 8;  // ^H

// Carries out a control key by its table entry; the entry's flags apply
// when the command answers done.
CommandResult runControlKey(Program& program, EditorState& state, uint8_t code) {
  const ControlKeyCommand& entry = controlKeyCommand(code);
  if (entry.run == nullptr) {
    beep(program);
    return CommandResult::handled;
  }
  if (entry.fillInView) {
    state.fillInView = true;
    state.fillInArea = {std::clamp<int>(program.fillIn.maxHeight, 0, kGridRows),
                        std::clamp<int>(program.fillIn.maxWidth, 0, kGridColumns)};
    drawGrid(program, state);
  }
  CommandResult result = entry.run(program, state);
  // The grid leaves fill-in view whatever the command answered: a command
  // that was cancelled must not leave the grid grey.
  if (entry.fillInView) {
    state.fillInView = false;
    drawGrid(program, state);
  }
  const bool flagsApply = result == CommandResult::done;
  if (flagsApply && entry.recomputeExtent) state.usedWidth = -1;
  if (state.usedWidth < 0) {
    updateUsedExtent(state);
    showUsedExtent(program, state);
  }
  if (flagsApply && entry.redrawAll) result = CommandResult::redrawAll;
  return result;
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
    while (runEditorTurn(program, state) != CommandResult::leave) {
    }
  } catch (const platform::TerminalSignal&) {
    // Told to end, or the terminal is gone: an unsaved puzzle is not lost.
    storeCut(program.shell.exitNote, puzzlefiles::saveEmergencyCopy(state));
    throw;
  } catch (const platform::ConsoleFailure&) {
    storeCut(program.shell.exitNote, puzzlefiles::saveEmergencyCopy(state));
    throw;
  }
}

void typeCharacter(Program& program, EditorState& state, uint8_t character) {
  placeGridCursor(program, state, state.cursorCol, state.cursorRow - state.viewTop);
  char c = static_cast<char>(character);
  const char cell = state.puzzle.grid.at(state.cursorRow, state.cursorCol);
  if (!state.puzzle.solving ||
      ((isGridLetter(c) || c == kBlankCell) && (isGridLetter(cell) || cell == kBlankCell))) {
    state.usedWidth = -1;
  } else {
    c = cell;
    beep(program);
  }
  program.console.writeGlyph(byteOf(c));
  state.puzzle.grid.set(state.cursorRow, state.cursorCol, c);
  state.modified = true;
  if (state.cursorCol < state.columnLimit) ++state.cursorCol;
}

void showTurnState(Program& program, EditorState& state) {
  showCursorDefinitions(program, state);
  showCursorPosition(program, state);
  placeGridCursor(program, state, state.cursorCol, state.cursorRow - state.viewTop);
}

void typePastedKey(Program& program, EditorState& state, uint8_t key, bool pasteBegins) {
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

CommandResult runEditorTurn(Program& program, EditorState& state) {
  showTurnState(program, state);
  const platform::Key key = readKeyUpper(program);
  uint8_t code = key.code;
  const bool extended = key.extended;

  if (key.pasted) {
    typePastedKey(program, state, code, key.pasteBegins);
    return CommandResult::handled;
  }
  state.pasteOverflow = PasteOverflow::None;

  if (state.puzzle.solving && !extended && controlKeyCommand(code).refusedWhenSolving) {
    showMessage(program, state, "Sie l\x94sen doch jetzt das R\x84tsel!");
    beepAndReadKey(program);
    hideMessage(program, state);
    code = kNextPageKey;
  }

  CommandResult result = CommandResult::handled;
  if (extended) {
    if (runExtendedKey(program, state, code) == CommandResult::redrawAll)
      result = CommandResult::redrawAll;
  } else if (code >= kFirstTyped) {
    typeCharacter(program, state, code);
    if (state.usedWidth < 0) {
      updateUsedExtent(state);
      showUsedExtent(program, state);
    }
  } else if (code >= kFirstUnassigned) {
    beep(program);
  } else {
    result = runControlKey(program, state, code);
  }

  if (result == CommandResult::redrawAll) redrawEditorScreen(program, state);
  return result;
}

}  // namespace quiblox::editor
