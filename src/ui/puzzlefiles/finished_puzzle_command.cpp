#include "ui/puzzlefiles/finished_puzzle_command.h"

#include <string>

#include "platform/atomic_file.h"
#include "platform/cp437.h"
#include "platform/printer_port.h"
#include "printer/printer_stream.h"
#include "puzzle/words.h"
#include "puzzlefiles/finished_output.h"
#include "puzzlefiles/output_channel.h"
#include "puzzlefiles/puzzle_save.h"
#include "ui/editor/editor_operations.h"
#include "ui/editor/editor_screen.h"
#include "ui/input.h"
#include "ui/puzzlefiles/output_target_dialog.h"
#include "ui/ui.h"

namespace quiblox::puzzlefiles {
namespace {

using editor::EditorState;

constexpr std::string_view kPleaseWait = "Bitte etwas Geduld ...";

// A clue line too long for its cell: told in the box, with a beep and a
// pause, then the run goes on under its own message.
class ClueLineMessages final : public Reporter {
 public:
  ClueLineMessages(Ui& ui, EditorState& state) : ui_(ui), state_(state) {}
  void line(std::string_view cp437) override { editor::showMessage(ui_, state_, cp437); }
  void beep() override {
    beepAndPause(ui_);
    editor::showMessage(ui_, state_, kPleaseWait);
  }

 private:
  Ui& ui_;
  EditorState& state_;
};

void tell(Ui& ui, EditorState& state, std::string_view message) {
  editor::showMessage(ui, state, message);
  beepAndPause(ui);
}

// The title of a printed page: the puzzle's name without its directory and
// extension, "Rätsel" for a puzzle without a name.
std::string pageTitle(std::string_view fileName) {
  const size_t slash = fileName.find_last_of("\\/:");
  std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  return cp437::toUtf8(name.empty() ? std::string_view("R\x84tsel") : name, false);
}

// The default queue takes pages drawn from the puzzle itself, not the
// printer stream: the layout on A4, fitted to the queue's paper.
bool printPages(EditorState& state, Layout layout, const platform::PrinterSetup& setup) {
  const PuzzleFileBytes bytes = encodePuzzle(state.puzzle, "");
  platform::PuzzlePages pages;
  pages.gridFile = bytes.grid;
  pages.definitionsFile = bytes.definitions.value_or("");
  pages.layout = static_cast<char>(layout);
  pages.titleUtf8 = pageTitle(state.fileName);
  return platform::printPuzzlePages(setup, pages);
}

int cluesWithoutPlace(const EditorState& state, Layout layout) {
  if (layout != Layout::ClueInGrid) return 0;
  const FinishedPuzzle puzzle{
      state.puzzle.grid, state.puzzle.acrossDefinitions, state.puzzle.downDefinitions, {}};
  FinishedModel model(state.puzzle.grid, layout);
  prepareFinishedModel(model, puzzle);
  return model.cluesWithoutPlace;
}

}  // namespace

void writeFinishedPuzzleCommand(Ui& ui, const printer::Settings& settings, EditorState& state) {
  editor::showHelpPrompt(ui, state, 'V');
  const std::optional<Layout> layout = layoutOf(static_cast<char>(readLetterKey(ui)));
  if (!layout) {
    editor::hideMessage(ui, state);
    return;
  }
  ShortText name;
  const OutputTarget target = chooseOutputTarget(ui, state, name, 'F');
  if (target == OutputTarget::Cancelled) return;
  editor::updateUsedExtent(state);
  // Repeated words take their clues in list order only when the lists
  // are in grid order.
  editor::alignDefinitions(ui, state);
  editor::showMessage(ui, state, kPleaseWait);
  // A printer job can take seconds and looks for no key meanwhile.
  ui.console.showNow();

  if (target == OutputTarget::Printer) {
    const platform::PrinterSetup setup = programPrinterSetup(settings);
    if (!setup.targetGiven) {
      const bool printed = printPages(state, *layout, setup);
      const int withoutPlace = cluesWithoutPlace(state, *layout);
      if (withoutPlace > 0)
        tell(ui, state, "Definitionen ohne Platz im Gitter: " + std::to_string(withoutPlace));
      if (!printed) tell(ui, state, "Schreibfehler!");
      editor::hideMessage(ui, state);
      return;
    }
  }

  platform::AtomicFile file;
  RefusingSink nowhere;  // a file that could not be made takes no byte
  std::unique_ptr<platform::PrinterJob> printer;
  platform::ByteSink* sink = &nowhere;
  bool opened = true;
  if (target == OutputTarget::File) {
    opened = file.create(name) == 0;
    if (opened) sink = &file;
  } else {
    printer = openProgramPrinter(settings);
    sink = printer.get();
  }
  OutputChannel channel(*sink, [&ui] { beep(ui); });
  channel.toFile = target == OutputTarget::File;

  printer::PrinterStream stream(settings.profile, channel);
  ClueLineMessages messages(ui, state);
  const FinishedPuzzle puzzle{state.puzzle.grid, state.puzzle.acrossDefinitions,
                              state.puzzle.downDefinitions,
                              target == OutputTarget::File ? name : state.fileName};
  const FinishedOutputResult result = writeFinishedPuzzle(puzzle, *layout, stream, messages);

  bool ok = channel.ok();
  if (target == OutputTarget::File) {
    ok = opened && platform::commitTogether({&file}, ok) == 0 && ok;
  } else {
    ok = printer->finish() && ok;
  }
  if (result.cluesWithoutPlace > 0) {
    tell(ui, state,
         "Definitionen ohne Platz im Gitter: " + std::to_string(result.cluesWithoutPlace));
  }
  if (!ok) tell(ui, state, "Schreibfehler!");
  editor::hideMessage(ui, state);
}

}  // namespace quiblox::puzzlefiles
