#include "puzzlefiles/finished_puzzle_command.h"

#include <string>

#include "editor/editor_operations.h"
#include "editor/editor_screen.h"
#include "editor/words.h"
#include "platform/atomic_file.h"
#include "printer/printer_stream.h"
#include "puzzlefiles/finished_output.h"
#include "puzzlefiles/output_channel.h"
#include "puzzlefiles/output_target_dialog.h"
#include "shell/input.h"
#include "shell/program.h"

namespace quiblox::puzzlefiles {
namespace {

using editor::EditorState;

constexpr std::string_view kPleaseWait = "Bitte etwas Geduld ...";

// A clue line too long for its cell: told in the box, with a beep and a
// pause, then the run goes on under its own message.
class ClueLineMessages final : public Reporter {
 public:
  ClueLineMessages(Program& program, EditorState& state) : program_(program), state_(state) {}
  void line(std::string_view cp437) override { editor::showMessage(program_, state_, cp437); }
  void beep() override {
    beepAndPause(program_);
    editor::showMessage(program_, state_, kPleaseWait);
  }

 private:
  Program& program_;
  EditorState& state_;
};

void tell(Program& program, EditorState& state, std::string_view message) {
  editor::showMessage(program, state, message);
  beepAndPause(program);
}

}  // namespace

void writeFinishedPuzzleCommand(Program& program, EditorState& state) {
  editor::showHelpPrompt(program, state, 'V');
  const std::optional<Layout> layout = layoutOf(static_cast<char>(readLetterKey(program)));
  if (!layout) {
    editor::hideMessage(program, state);
    return;
  }
  ShortText name;
  const OutputTarget target = chooseOutputTarget(program, state, name, 'F');
  if (target == OutputTarget::Cancelled) return;
  editor::updateUsedExtent(state);
  // Repeated words take their clues in list order only when the lists
  // are in grid order.
  editor::alignDefinitions(program, state);
  editor::showMessage(program, state, kPleaseWait);
  // A printer job can take seconds and looks for no key meanwhile.
  program.console.showNow();

  platform::AtomicFile file;
  RefusingSink nowhere;  // a file that could not be made takes no byte
  std::unique_ptr<platform::PrinterJob> printer;
  platform::ByteSink* sink = &nowhere;
  bool opened = true;
  if (target == OutputTarget::File) {
    opened = file.create(name) == 0;
    if (opened) sink = &file;
  } else {
    printer = openProgramPrinter(program);
    sink = printer.get();
  }
  OutputChannel channel(*sink, [&program] { beep(program); });
  channel.toFile = target == OutputTarget::File;

  printer::PrinterStream stream(program.settings.profile, channel);
  ClueLineMessages messages(program, state);
  const FinishedPuzzle puzzle{state.grid, state.acrossDefinitions, state.downDefinitions,
                              target == OutputTarget::File ? name : state.fileName};
  const FinishedOutputResult result = writeFinishedPuzzle(puzzle, *layout, stream, messages);

  bool ok = channel.ok();
  if (target == OutputTarget::File) {
    ok = opened && platform::commitTogether({&file}, ok) == 0 && ok;
  } else {
    ok = printer->finish() && ok;
  }
  if (result.cluesWithoutPlace > 0) {
    tell(program, state, "Definitionen ohne Platz im Gitter: " + std::to_string(result.cluesWithoutPlace));
  }
  if (!ok) tell(program, state, "Schreibfehler!");
  editor::hideMessage(program, state);
}

}  // namespace quiblox::puzzlefiles
