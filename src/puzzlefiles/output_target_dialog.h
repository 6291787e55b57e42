// Where a save or a finished puzzle goes: asks for a file name in the
// editor's message box (help page W), gives it the extension of its kind,
// asks before an existing file is replaced, and takes the reserved name
// "PRN" for the printer (after help page X has asked to make it ready).
#pragma once

#include "base/short_text.h"
#include "editor/editor_state.h"
#include "platform/byte_sink.h"

namespace quiblox {
struct Program;
}

namespace quiblox::puzzlefiles {

enum class OutputTarget { Cancelled, File, Printer };

// `name` comes in preset (possibly empty; then it is asked for) and leaves
// as the name used: upper-cased with the extension of `letter` ('L' a
// puzzle, 'F' a finished puzzle), or "PRN". Nothing is created or opened
// here; a file's name is only taken when a file could be written there.
OutputTarget chooseOutputTarget(Program& program, editor::EditorState& state, ShortText& name,
                                char letter);

// The printer behind "PRN" until the program drives one: its first byte
// fails, so a run sent there ends in "Schreibfehler!" instead of claiming
// it printed.
class UnavailablePrinter final : public platform::ByteSink {
 public:
  bool write(std::string_view bytes) override { return bytes.empty(); }
};

// The question before an existing file is replaced, shortened at the
// front when needed so that it and the answer fit in the message box.
ShortText overwriteQuestion(const ShortText& name);

}  // namespace quiblox::puzzlefiles
