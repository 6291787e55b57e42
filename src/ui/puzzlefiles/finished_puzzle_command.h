// The editor's ^F: asks for the layout (help page V: I, S or Z) and the
// target (a NAME.KXF file or "PRN"), and writes the finished puzzle there.
// The file is written beside its name and takes the name only when every
// byte and the close succeeded; any failure, at a byte or at the end of
// the job, gives "Schreibfehler!".
#pragma once

#include "ui/layer.h"

#include <memory>

#include "platform/printer_port.h"
#include "printer/settings.h"
#include "ui/editor/editor_state.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::puzzlefiles {

void writeFinishedPuzzleCommand(Ui& ui, const printer::Settings& settings,
                                editor::EditorState& state);

}  // namespace quiblox::puzzlefiles
