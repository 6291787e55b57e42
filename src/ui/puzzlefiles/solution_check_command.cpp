#include "ui/puzzlefiles/solution_check_command.h"

#include "puzzlefiles/puzzle_load.h"
#include "puzzlefiles/solution_key.h"
#include "ui/editor/editor_screen.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::puzzlefiles {
namespace {

using editor::EditorState;

constexpr int16_t kKeyAnswerMax = 40;
// Beyond this many wrong cells the check goes on silently.
constexpr int kBeepedWrongCells = 9;

char smallLetter(char capital) { return static_cast<char>(capital - 'A' + 'a'); }

}  // namespace

void checkSolution(Ui& ui, EditorState& state) {
  if (!state.puzzle.solving) {
    beep(ui);
    return;
  }
  ShortText answer;
  if (!state.puzzle.solutionKey.empty()) {
    editor::showMessage(ui, state, "Schl\x81ssel: ");
    answer = editor::readMessageLine(ui, kKeyAnswerMax);
    editor::hideMessage(ui, state);
  }
  if (answer != state.puzzle.solutionKey) {
    beep(ui);
    editor::hideMessage(ui, state);
    return;
  }

  const SolutionCheck check = checkSolutionCells(state.puzzle.solutionGrid, state.puzzle.grid);
  int shown = 0;
  for (const SolutionCheck::Cell& cell : check.wrongCells) {
    editor::putScreenCell(ui, state, cell.column, cell.row, smallLetter(cell.letter));
    if (++shown <= kBeepedWrongCells) beep(ui);
  }
  const ShortText message = solutionCheckMessage(check);
  finishSolving(state.puzzle);
  state.modified = false;
  editor::showMessage(ui, state, message);
  beepAndReadKey(ui);
  editor::drawGrid(ui, state);
  editor::hideMessage(ui, state);
}

}  // namespace quiblox::puzzlefiles
