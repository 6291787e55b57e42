#include "ui/puzzlefiles/save_command.h"

#include "ui/editor/editor_screen.h"
#include "puzzle/words.h"
#include "puzzlefiles/output_channel.h"
#include "ui/puzzlefiles/output_target_dialog.h"
#include "puzzlefiles/puzzle_save.h"
#include "ui/puzzlefiles/removed_definitions_dialog.h"
#include "puzzlefiles/solution_key.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::puzzlefiles {
namespace {

using editor::EditorState;

// The key that hides the solution, or empty for none. Never asked while
// solving: the player's grid is saved as it is.
ShortText askForKey(Program& program, EditorState& state) {
  if (state.solving) return {};
  editor::showMessage(program, state, "L\x94sung verschl\x81sseln (J/N) ? ");
  if (!askYesNo(program)) return {};
  editor::showMessage(program, state, "Schl\x81ssel (max. 26 Zeichen): ");
  return editor::readMessageLine(program, static_cast<int16_t>(kKeyMax));
}

// Sends the bytes of both files to the printer, one after the other; the
// job must also end well.
bool printPuzzle(Program& program, const PuzzleFileBytes& bytes) {
  const std::unique_ptr<platform::PrinterJob> printer = openProgramPrinter(program);
  OutputChannel channel(*printer, [&program] { beep(program); });
  channel.toFile = false;
  emitPuzzle(channel, bytes);
  const bool finished = printer->finish();
  return channel.ok() && finished;
}

}  // namespace

void savePuzzle(Program& program, EditorState& state) {
  ShortText name = state.solving ? ShortText{} : state.fileName;
  const OutputTarget target = chooseOutputTarget(program, state, name, 'L');
  if (target == OutputTarget::Cancelled) return;
  editor::updateUsedExtent(state);

  const ShortText key = askForKey(program, state);
  const PuzzleFileBytes bytes = encodePuzzle(state, key);
  if (bytes.aligned.removedAny()) warnRemovedDefinitions(program, state);

  bool saved = false;
  if (target == OutputTarget::File) {
    const SaveOutcome outcome = writePuzzleFiles(bytes, name, [&program] { beep(program); });
    saved = outcome.result == SaveResult::saved;
    if (saved) {
      state.modified = false;
      if (!state.solving) {
        storeCut(state.fileName, name, editor::kFileNameMax);
        editor::showFileName(program, state);
      }
    }
  } else {
    // The printer has no name to take, and printing does not save the puzzle.
    saved = printPuzzle(program, bytes);
  }
  if (!saved) {
    editor::showMessage(program, state, "Schreibfehler!");
    beepAndPause(program);
  }
  editor::hideMessage(program, state);
}

}  // namespace quiblox::puzzlefiles
