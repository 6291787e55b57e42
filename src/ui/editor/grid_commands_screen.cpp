#include "ui/editor/grid_commands_screen.h"

#include <string_view>

#include "ui/editor/editor_cursor.h"
#include "ui/editor/editor_operations.h"
#include "ui/editor/editor_screen.h"
#include "puzzle/grid_commands.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::editor {
namespace {

// The question in the box, the answer read behind it.
int16_t askNumber(Program& program, EditorState& state, std::string_view question) {
  showMessage(program, state, question);
  return readInteger(program);
}

uint8_t askKey(Program& program, EditorState& state, std::string_view question) {
  showMessage(program, state, question);
  return readCommandKey(program);
}

void endWithBeep(Program& program, EditorState& state) {
  beep(program);
  hideMessage(program, state);
}

// The block's answers, each checked as soon as it is given; false (after a
// beep) at the first one out of range.
bool askBlock(Program& program, EditorState& state, Block& source, Block& target) {
  source.row = state.cursorRow;
  source.column = state.cursorCol;
  // The source starts at the cursor: a size that would take it past the
  // grid is refused at once, like a target past the grid.
  source.height = askNumber(program, state, "Zeilen ? ");
  if (!validBlockHeight(source.height) || !blockInsideGrid(source)) return false;
  source.width = askNumber(program, state, "Kolonnen ? ");
  if (!validBlockWidth(source.width) || !blockInsideGrid(source)) return false;
  target = source;
  target.row = askNumber(program, state, "zu Zeile ? ");
  if (!validTargetRow(target.row, target.height)) return false;
  target.column = askNumber(program, state, "zu Kolonne ? ");
  return validTargetColumn(target.column, target.width);
}

}  // namespace

void newStartRow(Program& program, EditorState& state) {
  int16_t row = 0;
  // There is no way out but a valid row: the view must be somewhere.
  do {
    row = askNumber(program, state, "Startzeile: ");
  } while (row < 1 || row > kMaxViewTop + 1);
  state.viewTop = row - 1;
  clampCursorToView(state);
  drawGrid(program, state);
  showStartRow(program, state);
  hideMessage(program, state);
}

void replaceCharacter(Program& program, EditorState& state) {
  const uint8_t oldChar = askKey(program, state, "altes Zeichen: ");
  const uint8_t newChar = askKey(program, state, "neues Zeichen: ");
  EditorScreen screen(program, state);
  const GridEdit edit = replaceCharacter(state.grid, static_cast<char>(oldChar),
                                         static_cast<char>(newChar), screen);
  if (edit == GridEdit::refused) beep(program);
  if (edit == GridEdit::done) state.modified = true;
  hideMessage(program, state);
}

void insertDeleteLine(Program& program, EditorState& state) {
  const uint8_t rowOrColumn = askKey(program, state, "Kolonne oder Zeile ? ");
  LineAction action{};
  if (rowOrColumn == 'K' || rowOrColumn == 'Z') {
    const uint8_t insertOrDelete = askKey(program, state, "Einf\x81gen oder L\x94schen ? ");
    if (lineActionFor(static_cast<char>(rowOrColumn), static_cast<char>(insertOrDelete), action)) {
      EditorScreen screen(program, state);
      if (insertDeleteLine(state.grid, action, state.cursorRow, state.cursorCol, screen) ==
          GridEdit::done)
        state.modified = true;
    }
  }
  hideMessage(program, state);
}

void transposeGrid(Program& program, EditorState& state) {
  showMessage(program, state, "Waagrecht und Senkrecht austauschen (J/N) ? ");
  if (askYesNo(program)) {
    transposeSquare(state.grid);
    // The words across are now down and the other way round; clues whose
    // word the square did not carry over (a word reaching past column 50)
    // are removed with the warning.
    state.acrossDefinitions.swap(state.downDefinitions);
    alignDefinitions(program, state);
    drawGrid(program, state);
    state.modified = true;
  }
  hideMessage(program, state);
}

void copyMoveBlock(Program& program, EditorState& state) {
  const uint8_t mode = askKey(program, state, "Kopieren oder Verschieben ? ");
  if (mode != 'K' && mode != 'V') {
    hideMessage(program, state);
    return;
  }
  const bool move = mode == 'V';
  if (!move) {
    showMessage(program, state, "Text darf sich nicht \x81" "berlappen!");
    beepAndPause(program);
  }
  Block source, target;
  if (!askBlock(program, state, source, target)) {
    endWithBeep(program, state);
    return;
  }
  EditorScreen screen(program, state);
  if (copyMoveBlock(state.grid, source, target.row, target.column, move, screen) !=
      BlockEdit::done) {
    endWithBeep(program, state);
    return;
  }
  state.modified = true;
  hideMessage(program, state);
}

}  // namespace quiblox::editor
