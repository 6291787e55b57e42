#include "ui/editor/grid_commands_screen.h"

#include <string_view>

#include "puzzle/grid_commands.h"
#include "ui/editor/editor_cursor.h"
#include "ui/editor/editor_operations.h"
#include "ui/editor/editor_screen.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::editor {
namespace {

// The question in the box, the answer read behind it.
int16_t askNumber(Ui& ui, EditorState& state, std::string_view question) {
  showMessage(ui, state, question);
  return readInteger(ui);
}

uint8_t askKey(Ui& ui, EditorState& state, std::string_view question) {
  showMessage(ui, state, question);
  return readCommandKey(ui);
}

void endWithBeep(Ui& ui, EditorState& state) {
  beep(ui);
  hideMessage(ui, state);
}

// The block's answers, each checked as soon as it is given; false (after a
// beep) at the first one out of range.
bool askBlock(Ui& ui, EditorState& state, Block& source, Block& target) {
  source.row = state.cursorRow;
  source.column = state.cursorCol;
  // The source starts at the cursor: a size that would take it past the
  // grid is refused at once, like a target past the grid.
  source.height = askNumber(ui, state, "Zeilen ? ");
  if (!validBlockHeight(source.height) || !blockInsideGrid(source)) return false;
  source.width = askNumber(ui, state, "Kolonnen ? ");
  if (!validBlockWidth(source.width) || !blockInsideGrid(source)) return false;
  target = source;
  target.row = askNumber(ui, state, "zu Zeile ? ");
  if (!validTargetRow(target.row, target.height)) return false;
  target.column = askNumber(ui, state, "zu Kolonne ? ");
  return validTargetColumn(target.column, target.width);
}

}  // namespace

void newStartRow(Ui& ui, EditorState& state) {
  int16_t row = 0;
  // There is no way out but a valid row: the view must be somewhere.
  do {
    row = askNumber(ui, state, "Startzeile: ");
  } while (row < 1 || row > kMaxViewTop + 1);
  state.viewTop = row - 1;
  clampCursorToView(state);
  drawGrid(ui, state);
  showStartRow(ui, state);
  hideMessage(ui, state);
}

void replaceCharacter(Ui& ui, EditorState& state) {
  const uint8_t oldChar = askKey(ui, state, "altes Zeichen: ");
  const uint8_t newChar = askKey(ui, state, "neues Zeichen: ");
  EditorScreen screen(ui, state);
  const GridEdit edit = replaceCharacter(state.puzzle.grid, static_cast<char>(oldChar),
                                         static_cast<char>(newChar), screen);
  if (edit == GridEdit::refused) beep(ui);
  if (edit == GridEdit::done) state.modified = true;
  hideMessage(ui, state);
}

void insertDeleteLine(Ui& ui, EditorState& state) {
  const uint8_t rowOrColumn = askKey(ui, state, "Kolonne oder Zeile ? ");
  LineAction action{};
  if (rowOrColumn == 'K' || rowOrColumn == 'Z') {
    const uint8_t insertOrDelete = askKey(ui, state, "Einf\x81gen oder L\x94schen ? ");
    if (lineActionFor(static_cast<char>(rowOrColumn), static_cast<char>(insertOrDelete), action)) {
      EditorScreen screen(ui, state);
      if (insertDeleteLine(state.puzzle.grid, action, state.cursorRow, state.cursorCol, screen) ==
          GridEdit::done)
        state.modified = true;
    }
  }
  hideMessage(ui, state);
}

void transposeGrid(Ui& ui, EditorState& state) {
  showMessage(ui, state, "Waagrecht und Senkrecht austauschen (J/N) ? ");
  if (askYesNo(ui)) {
    transposeSquare(state.puzzle.grid);
    // The words across are now down and the other way round; clues whose
    // word the square did not carry over (a word reaching past column 50)
    // are removed with the warning.
    state.puzzle.acrossDefinitions.swap(state.puzzle.downDefinitions);
    alignDefinitions(ui, state);
    drawGrid(ui, state);
    state.modified = true;
  }
  hideMessage(ui, state);
}

void copyMoveBlock(Ui& ui, EditorState& state) {
  const uint8_t mode = askKey(ui, state, "Kopieren oder Verschieben ? ");
  if (mode != 'K' && mode != 'V') {
    hideMessage(ui, state);
    return;
  }
  const bool move = mode == 'V';
  if (!move) {
    showMessage(ui, state, "Text darf sich nicht \x81" "berlappen!");
    beepAndPause(ui);
  }
  Block source, target;
  if (!askBlock(ui, state, source, target)) {
    endWithBeep(ui, state);
    return;
  }
  EditorScreen screen(ui, state);
  if (copyMoveBlock(state.puzzle.grid, source, target.row, target.column, move, screen) !=
      BlockEdit::done) {
    endWithBeep(ui, state);
    return;
  }
  state.modified = true;
  hideMessage(ui, state);
}

}  // namespace quiblox::editor
