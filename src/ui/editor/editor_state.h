// The editor's state: the puzzle being edited with the editor's cursor,
// view, modes and construction presets; one record, made when the editor is
// entered and dropped when it is left.
// Every editor command takes it by reference. The fields and their first
// values are those the editor starts with; `resetPuzzleData` (reset_puzzle.h)
// empties the puzzle again.
//
// The commands that read or write a puzzle file open it, use it and close
// it within one command (files are written through a temporary file and
// renamed into place), so the record keeps no open file between commands.
#pragma once

#include "ui/layer.h"

#include <cstdint>
#include <optional>

#include "base/direction.h"
#include "base/short_text.h"
#include "fillin/word_placement.h"
#include "platform/heap_budget.h"
#include "puzzle/puzzle.h"
#include "puzzle/words.h"

namespace quiblox::editor {

inline constexpr int kViewRows = 25;
inline constexpr int kMaxViewTop = kGridRows - kViewRows;  // 25
inline constexpr size_t kFileNameMax = 80;
inline constexpr size_t kMessageTextMax = 80;

// What a command leaves for the rest of the editor's turn.
enum class CommandResult {
  done,       // the key's entry in the key table says what follows (extent, redraw)
  handled,    // nothing more this turn, e.g. a question answered no
  redrawAll,  // the whole screen is drawn again
  leave,      // the editor ends
};

// How far the paste being typed has come at the grid's last row.
enum class PasteOverflow : uint8_t {
  None,
  LineEndInLastRow,  // a line end came in row 50: whatever follows is dropped
  Dropping,          // the beep was given; the rest of this paste is dropped
};

struct EditorState {
  EditorState() = default;
  // Definition nodes are counted against `heap`.
  explicit EditorState(platform::HeapBudget& heap) : puzzle(heap) {}

  Puzzle puzzle;

  // Presets of the automatic construction.
  int presetStartCol = 1;
  int presetStartRow = 1;
  int presetMinLength = 0;                   // 0 = any length
  std::optional<Direction> presetDirection;  // none: drawn at random
  char presetFirstLetter = 'A';              // 'A'..'Z'
  bool presetKeepBlackCells = false;
  // How long the pattern fill (F5) searches before it asks for more time.
  int fillSeconds = 30;

  ShortText fileName;     // at most 80; the puzzle file last loaded or saved
  ShortText messageText;  // at most 80; work text for the message box

  char menuPage = '1';  // '1'..'5'

  int usedHeight = 0;              // last row with a non-blank cell, 0 for none
  int usedWidth = 0;               // last column with a non-blank cell, 0 for none; -1 = recompute
  int columnLimit = kGridColumns;  // 60, or 30 in double width
  int cursorRow = 1;               // viewTop+1 .. viewTop+25
  int cursorCol = 1;               // 1 .. columnLimit
  int viewTop = 0;                 // 0..25; screen line y shows grid row viewTop+y

  bool fillInView = false;
  // The fill-in list's area that the fill-in view shows; the rest of the
  // grid is drawn grey.
  fillin::FillInArea fillInArea{kGridRows, kGridColumns};
  bool doubleWidth = false;
  bool messageBoxShown = false;
  bool modified = false;
  PasteOverflow pasteOverflow = PasteOverflow::None;
};

// Recomputes `usedHeight` and `usedWidth` of the grid when the cursor lies
// outside the extent last shown (always so when `usedWidth` is -1).
inline void updateUsedExtent(EditorState& state) {
  if (state.cursorRow > state.usedHeight || state.cursorCol > state.usedWidth) {
    const UsedExtent extent = measureUsedExtent(state.puzzle.grid);
    state.usedHeight = extent.height;
    state.usedWidth = extent.width;
  }
}

}  // namespace quiblox::editor
