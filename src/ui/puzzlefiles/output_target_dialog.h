// Where a save or a finished puzzle goes: asks for a file name in the
// editor's message box (help page W), gives it the extension of its kind,
// asks before an existing file is replaced, and takes the reserved name
// "PRN" for the printer (after help page X has asked to make it ready).
#pragma once

#include <memory>
#include "base/short_text.h"
#include "ui/editor/editor_state.h"
#include "ui/layer.h"

#include "platform/byte_sink.h"
#include "platform/printer_port.h"
#include "printer/settings.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::puzzlefiles {

enum class OutputTarget { Cancelled, File, Printer };

// `name` comes in preset (possibly empty; then it is asked for) and leaves
// as the name used: upper-cased with the extension of `letter` ('L' a
// puzzle, 'F' a finished puzzle), or "PRN". Nothing is created or opened
// here; a file's name is only taken when a file could be written there.
OutputTarget chooseOutputTarget(Ui& ui, editor::EditorState& state, ShortText& name, char letter);

// A target that takes no byte: a run whose file could not be made goes
// here and ends in "Schreibfehler!" instead of claiming it wrote.
class RefusingSink final : public platform::ByteSink {
 public:
  bool write(std::string_view bytes) override { return bytes.empty(); }
};

// The job behind "PRN", as QUIBLOX_PRN names it. Without it the stream is
// rendered to PDF with the control strings now in effect, saved or not.
std::unique_ptr<platform::PrinterJob> openProgramPrinter(const printer::Settings& settings);
// Where "PRN" goes, with the control strings now in effect.
platform::PrinterSetup programPrinterSetup(const printer::Settings& settings);

// The question before an existing file is replaced, shortened at the
// front when needed so that it and the answer fit in the message box.
ShortText overwriteQuestion(const ShortText& name);

}  // namespace quiblox::puzzlefiles
