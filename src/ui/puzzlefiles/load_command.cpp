#include "ui/puzzlefiles/load_command.h"

#include <optional>
#include <string>

#include "base/text.h"
#include "platform/dos_files.h"
#include "puzzle/words.h"
#include "puzzlefiles/puzzle_format.h"
#include "puzzlefiles/puzzle_load.h"
#include "ui/editor/editor_cursor.h"
#include "ui/editor/editor_operations.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/reset_puzzle.h"
#include "ui/file_list.h"
#include "ui/input.h"
#include "ui/puzzlefiles/removed_definitions_dialog.h"
#include "ui/ui.h"

namespace quiblox::puzzlefiles {
namespace {

using editor::EditorState;

constexpr int16_t kFileNameMax = 60;
constexpr int kFileListWidth = 60;
// Puzzle files are small; this bound only keeps a wrong file (a disk image
// named like a puzzle) from filling the memory.
constexpr size_t kMaxPuzzleFile = 64u << 20;
constexpr int kDoubleWidthColumns = editor::kGridColumns / 2;

// What the load says and asks while it reads the definitions.
class ScreenLoadListener final : public PuzzleLoadListener {
 public:
  ScreenLoadListener(Ui& ui, EditorState& state) : ui_(ui), state_(state) {}

  void keyedSolution() override {
    // Shown long enough to be read: until a key, or about four seconds.
    editor::showMessage(ui_, state_,
                        "L\x94sung ist verschl\x81sselt! Sie m\x81ssen das R\x84tsel l\x94sen!");
    beepAndPause(ui_);
  }
  void malformedLine(int) override { beep(ui_); }
  bool askToSolve() override {
    editor::showMessage(ui_, state_, "R\x84tsel am Bildschirm l\x94sen (J/N) ? ");
    return askYesNo(ui_);
  }

 private:
  Ui& ui_;
  EditorState& state_;
};

// A message that stays until a key, or about four seconds.
void tell(Ui& ui, EditorState& state, std::string_view message) {
  editor::showMessage(ui, state, message);
  beepAndPause(ui);
}

enum class FileRead { ok, notFound, readError };

FileRead readPuzzleFile(std::string_view name, platform::FileBytes& bytes) {
  const int status = platform::readFilePrefix(name, kMaxPuzzleFile, bytes);
  if (status == 0) return FileRead::ok;
  // A file that opened but could not be read is a read error; every other
  // failure (no such file or directory, no right to open it, not a file)
  // means there is no such puzzle file to read.
  return status == platform::ioerr::kDiskReadError ? FileRead::readError : FileRead::notFound;
}

}  // namespace

bool loadPuzzle(Ui& ui, EditorState& state) {
  if (!editor::confirmDiscard(ui, state)) return false;
  platform::FileBytes gridBytes;
  platform::FileBytes definitionsBytes;
  ShortText name;
  FileRead definitions = FileRead::notFound;
  for (;;) {
    editor::showHelpPrompt(ui, state, 'W');
    name = editor::readMessageLine(ui, kFileNameMax);
    if (name.empty()) {
      editor::hideMessage(ui, state);
      return false;
    }
    upperCaseText(name);
    setFileExtension(name, 'L');
    const FileRead grid = readPuzzleFile(name, gridBytes);
    if (grid == FileRead::ok) break;
    if (grid == FileRead::readError) {
      tell(ui, state, "Lesefehler!");
      editor::hideMessage(ui, state);
      return false;
    }
    beep(ui);
    editor::hideMessage(ui, state);
    listMatchingFiles(ui, true, kFileListWidth, name);
    editor::drawGrid(ui, state);
  }
  setFileExtension(name, 'D');
  definitions = readPuzzleFile(name, definitionsBytes);
  if (definitions == FileRead::readError) {
    tell(ui, state, "Lesefehler!");
    editor::hideMessage(ui, state);
    return false;
  }

  // From here on the loaded puzzle replaces the one on screen.
  storeCut(state.fileName, name, editor::kFileNameMax);
  editor::showFileName(ui, state);
  ScreenLoadListener listener(ui, state);
  std::optional<std::string_view> definitionsFile;
  if (definitions == FileRead::ok) definitionsFile = definitionsBytes.view();
  editor::resetPuzzleData(state);
  const PuzzleLoadResult result =
      loadPuzzleData(state.puzzle, gridBytes.view(), definitionsFile, listener);
  state.modified = false;
  state.usedWidth = -1;
  editor::updateUsedExtent(state);
  if (result.definitionsMissing) {
    tell(ui, state, editor::fitQuestion(state.fileName, " fehlt.", 0, true));
  } else if (result.outOfMemory()) {
    // What was read of the definitions is dropped with the rest: the load
    // leaves an empty puzzle, under no name that a save could overwrite.
    tell(ui, state, "Zuwenig Speicher!");
    editor::resetPuzzleData(state);
    state.fileName.clear();
    editor::showFileName(ui, state);
  } else if (result.aligned.removedAny()) {
    warnRemovedDefinitions(ui, state);
  }
  editor::showFreeMemory(ui);
  editor::showUsedExtent(ui, state);
  editor::showStartRow(ui, state);
  editor::drawGrid(ui, state);
  editor::hideMessage(ui, state);
  return true;
}

void loadPuzzleCommand(Ui& ui, EditorState& state) {
  if (!loadPuzzle(ui, state)) return;
  // While solving, the grid shows only the black cells: the width of the
  // puzzle is that of its solution.
  const int width = state.puzzle.solving
                        ? editor::measureUsedExtent(state.puzzle.solutionGrid).width
                        : state.usedWidth;
  if (!state.doubleWidth && width <= kDoubleWidthColumns) editor::toggleDoubleWidth(ui, state);
}

}  // namespace quiblox::puzzlefiles
