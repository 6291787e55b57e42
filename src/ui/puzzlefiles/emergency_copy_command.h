// The emergency copy: when the program is told to end (SIGTERM, SIGHUP) or
// loses its terminal while the puzzle has unsaved changes, the puzzle is
// written, unkeyed, as NOTKOPnn.KXL and NOTKOPnn.KXD (nn from 01) in the
// directory of its file, or in the current directory when it has no file
// yet; when nothing can be written there (a read-only folder), in the
// current directory and then in the home directory ($HOME), named in full.
// The number is the first for which neither name exists, and a file is
// only ever created, never replaced. While solving, only the grid as the
// player has filled it is written, as ^S would.
//
// This runs from the normal way out of the editor, after the signal has
// been noted, never from a signal handler.
#pragma once

#include "ui/layer.h"

#include <optional>

#include "base/short_text.h"
#include "ui/editor/editor_state.h"

namespace quiblox::puzzlefiles {

inline constexpr int kEmergencyCopyNumbers = 99;

struct EmergencyCopy {
  ShortText gridName;         // NOTKOPnn.KXL with the directory
  ShortText definitionsName;  // NOTKOPnn.KXD, empty when only the grid was written
};

// Writes the copy in the first folder that takes it; nothing when none
// does (what it had written of a pair is removed again).
std::optional<EmergencyCopy> writeEmergencyCopy(const editor::EditorState& state);

// For the way out: when the puzzle is modified, writes the copy and answers
// the note for the user (where it went, or that it failed) to be told once
// the terminal is back; empty when nothing was unsaved.
ShortText saveEmergencyCopy(const editor::EditorState& state);

}  // namespace quiblox::puzzlefiles
