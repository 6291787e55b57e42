#include "ui/puzzlefiles/save_command.h"

#include "puzzle/words.h"
#include "puzzlefiles/output_channel.h"
#include "puzzlefiles/puzzle_save.h"
#include "puzzlefiles/solution_key.h"
#include "ui/editor/editor_screen.h"
#include "ui/input.h"
#include "ui/puzzlefiles/output_target_dialog.h"
#include "ui/puzzlefiles/removed_definitions_dialog.h"
#include "ui/ui.h"

namespace quiblox::puzzlefiles {
namespace {

using editor::EditorState;

// The key that hides the solution, or empty for none. Never asked while
// solving: the player's grid is saved as it is.
ShortText askForKey(Ui& ui, EditorState& state) {
  if (state.puzzle.solving) return {};
  editor::showMessage(ui, state, "L\x94sung verschl\x81sseln (J/N) ? ");
  if (!askYesNo(ui)) return {};
  editor::showMessage(ui, state, "Schl\x81ssel (max. 26 Zeichen): ");
  return editor::readMessageLine(ui, static_cast<int16_t>(kKeyMax));
}

// Sends the bytes of both files to the printer, one after the other; the
// job must also end well.
bool printPuzzle(Ui& ui, const printer::Settings& settings, const PuzzleFileBytes& bytes) {
  const std::unique_ptr<platform::PrinterJob> printer = openProgramPrinter(settings);
  OutputChannel channel(*printer, [&ui] { beep(ui); });
  channel.toFile = false;
  emitPuzzle(channel, bytes);
  const bool finished = printer->finish();
  return channel.ok() && finished;
}

}  // namespace

void savePuzzle(Ui& ui, const printer::Settings& settings, EditorState& state) {
  ShortText name = state.puzzle.solving ? ShortText{} : state.fileName;
  const OutputTarget target = chooseOutputTarget(ui, state, name, 'L');
  if (target == OutputTarget::Cancelled) return;
  editor::updateUsedExtent(state);

  const ShortText key = askForKey(ui, state);
  const PuzzleFileBytes bytes = encodePuzzle(state.puzzle, key);
  if (bytes.aligned.removedAny()) warnRemovedDefinitions(ui, state);

  bool saved = false;
  if (target == OutputTarget::File) {
    const SaveOutcome outcome = writePuzzleFiles(bytes, name, [&ui] { beep(ui); });
    saved = outcome.result == SaveResult::saved;
    if (saved) {
      state.modified = false;
      if (!state.puzzle.solving) {
        storeCut(state.fileName, name, editor::kFileNameMax);
        editor::showFileName(ui, state);
      }
    }
  } else {
    // The printer has no name to take, and printing does not save the puzzle.
    saved = printPuzzle(ui, settings, bytes);
  }
  if (!saved) {
    editor::showMessage(ui, state, "Schreibfehler!");
    beepAndPause(ui);
  }
  editor::hideMessage(ui, state);
}

}  // namespace quiblox::puzzlefiles
