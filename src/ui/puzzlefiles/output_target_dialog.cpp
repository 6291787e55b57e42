#include "ui/puzzlefiles/output_target_dialog.h"

#include "base/text.h"
#include "platform/dos_files.h"
#include "platform/new_file.h"
#include "printer/config_file.h"
#include "puzzlefiles/puzzle_format.h"
#include "ui/editor/editor_screen.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::puzzlefiles {
namespace {

constexpr int16_t kFileNameMax = 60;
constexpr std::string_view kPrinterName = "PRN";
constexpr std::string_view kOverwriteTail = " \x81" "berschreiben (J/N) ? ";

}  // namespace

ShortText overwriteQuestion(const ShortText& name) {
  // The end of a path is the file's own name: that part is kept.
  return editor::fitQuestion(name, kOverwriteTail, 1, true);
}

platform::PrinterSetup programPrinterSetup(const printer::Settings& settings) {
  platform::PrinterSetup setup = platform::printerSetupFromEnvironment();
  setup.settingsText = printer::configurationBytes(settings);
  return setup;
}

std::unique_ptr<platform::PrinterJob> openProgramPrinter(const printer::Settings& settings) {
  return platform::openPrinter(programPrinterSetup(settings));
}

OutputTarget chooseOutputTarget(Ui& ui, editor::EditorState& state, ShortText& name, char letter) {
  for (;;) {
    if (name.empty()) {
      editor::showHelpPrompt(ui, state, 'W');
      name = editor::readMessageLine(ui, kFileNameMax);
    }
    if (name.empty()) {
      editor::hideMessage(ui, state);
      return OutputTarget::Cancelled;
    }
    upperCaseText(name);
    if (name == kPrinterName) {
      editor::showHelpPrompt(ui, state, 'X');
      beepAndReadKey(ui);
      return OutputTarget::Printer;
    }
    setFileExtension(name, letter);
    // An existing file is asked about first, also where it cannot be
    // replaced: the user learns that the name is taken either way.
    if (platform::nameTaken(name) && !platform::isDirectory(name)) {
      editor::showMessage(ui, state, overwriteQuestion(name));
      if (!askYesNo(ui)) {
        name.clear();
        continue;
      }
    }
    if (platform::testCreate(name) != 0) {
      // No file can be written there (no such directory, no right to write,
      // a directory of that name): the name is asked for again.
      beep(ui);
      name.clear();
      continue;
    }
    return OutputTarget::File;
  }
}

}  // namespace quiblox::puzzlefiles
