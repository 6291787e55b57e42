#include "ui/puzzlefiles/solution_check_command.h"

#include "ui/editor/editor_screen.h"
#include "puzzlefiles/puzzle_load.h"
#include "puzzlefiles/solution_key.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::puzzlefiles {
namespace {

using editor::EditorState;

constexpr int16_t kKeyAnswerMax = 40;
// Beyond this many wrong cells the check goes on silently.
constexpr int kBeepedWrongCells = 9;

char smallLetter(char capital) { return static_cast<char>(capital - 'A' + 'a'); }

}  // namespace

void checkSolution(Program& program, EditorState& state) {
  if (!state.solving) {
    beep(program);
    return;
  }
  ShortText answer;
  if (!state.solutionKey.empty()) {
    editor::showMessage(program, state, "Schl\x81ssel: ");
    answer = editor::readMessageLine(program, kKeyAnswerMax);
    editor::hideMessage(program, state);
  }
  if (answer != state.solutionKey) {
    beep(program);
    editor::hideMessage(program, state);
    return;
  }

  const SolutionCheck check = checkSolutionCells(state.solutionGrid, state.grid);
  int shown = 0;
  for (const SolutionCheck::Cell& cell : check.wrongCells) {
    editor::putScreenCell(program, state, cell.column, cell.row, smallLetter(cell.letter));
    if (++shown <= kBeepedWrongCells) beep(program);
  }
  const ShortText message = solutionCheckMessage(check);
  finishSolving(state);
  editor::showMessage(program, state, message);
  beepAndReadKey(program);
  editor::drawGrid(program, state);
  editor::hideMessage(program, state);
}

}  // namespace quiblox::puzzlefiles
