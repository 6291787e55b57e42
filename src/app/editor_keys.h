// The editor's control keys as data: for each code 0..27 the command it
// runs and how the loop treats it. A command takes the program and the
// editor's state and returns what is left to do: CommandResult::done lets
// the flags below apply after it ran; handled (nothing more to do, e.g. a
// question answered no), redrawAll (redraw the whole screen) and leave (end
// the editor) do not.
//
// A command is plugged in by naming its function in the table in
// editor_keys.cpp (a command that always ends `done` as done<command>); an
// entry without a function beeps.
#pragma once

#include "app/layer.h"

#include <cstdint>

#include "ui/editor/editor_state.h"

namespace quiblox {
struct Program;
}

namespace quiblox::editor {

using EditorCommand = CommandResult (*)(Program& program, EditorState& state);

struct ControlKeyCommand {
  EditorCommand run = nullptr;      // none: the key beeps and changes nothing
  bool refusedWhenSolving = false;  // answered with "Sie lösen doch jetzt das Rätsel!"
  bool fillInView = false;          // the grid is shown in fill-in view while it runs
  bool recomputeExtent = false;     // the used extent is recomputed afterwards
  bool redrawAll = false;           // the whole screen is redrawn afterwards
};

inline constexpr uint8_t kLastControlKey = 27;  // Esc

// The entry of a key code; codes above 27 have an empty entry.
const ControlKeyCommand& controlKeyCommand(uint8_t code);

// An extended key (its scan code). F1 shows the editor's help and answers
// redrawAll; F5 and F6 fill the grid and complete the definitions; an
// unknown key beeps.
CommandResult runExtendedKey(Program& program, EditorState& state, uint8_t scanCode);

}  // namespace quiblox::editor
