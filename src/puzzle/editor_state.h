// The puzzle being edited, with the editor's cursor, view and modes: one
// record, made when the editor is entered and dropped when it is left.
// Every editor command takes it by reference. The fields and their first
// values are those the editor starts with; `resetPuzzle` (editor_rules.h)
// empties the puzzle again.
//
// The commands that read or write a puzzle file open it, use it and close
// it within one command (files are written through a temporary file and
// renamed into place), so the record keeps no open file between commands.
#pragma once

#include <cstdint>

#include "base/short_text.h"
#include "puzzle/definition_list.h"
#include "puzzle/grid.h"
#include "platform/heap_budget.h"

namespace quiblox::editor {

inline constexpr int kViewRows = 25;
inline constexpr int kMaxViewTop = kGridRows - kViewRows;  // 25
inline constexpr size_t kSolutionKeyMax = 80;
inline constexpr size_t kFileNameMax = 80;
inline constexpr size_t kMessageTextMax = 80;

// Values `key` takes for the state of a turn of the editor's loop.
inline constexpr uint8_t kKeyRedrawAll = 0;
inline constexpr uint8_t kKeyHandled = 63;  // '?'
inline constexpr uint8_t kKeyLeave = 86;    // 'V'

// How far the paste being typed has come at the grid's last row.
enum class PasteOverflow : uint8_t {
  None,
  LineEndInLastRow,  // a line end came in row 50: whatever follows is dropped
  Dropping,          // the beep was given; the rest of this paste is dropped
};

struct EditorState {
  EditorState() = default;
  // Definition nodes are counted against `heap`.
  explicit EditorState(platform::HeapBudget& heap)
      : downDefinitions(&heap), acrossDefinitions(&heap) {}

  // Presets of the automatic construction.
  int presetStartCol = 1;
  int presetStartRow = 1;
  int presetMinLength = 0;       // 0 = any length
  char presetDirection = 'Z';    // 'S' down, 'W' across, 'Z' at random
  char presetFirstLetter = 'A';  // 'A'..'Z'
  bool presetKeepBlackCells = false;
  // How long the pattern fill (F5) searches before it asks for more time.
  int fillSeconds = 30;

  DefinitionList downDefinitions;
  DefinitionList acrossDefinitions;

  ShortText solutionKey;  // at most 80; the key of a keyed puzzle being solved
  ShortText fileName;     // at most 80; the puzzle file last loaded or saved
  ShortText messageText;  // at most 80; work text for the message box

  char menuPage = '1';  // '1'..'5'
  // The key just read; afterwards the state of the turn: kKeyHandled,
  // kKeyRedrawAll or kKeyLeave.
  uint8_t key = 0;

  int usedHeight = 0;   // last row with a non-blank cell, 0 for none
  int usedWidth = 0;    // last column with a non-blank cell, 0 for none; -1 = recompute
  int columnLimit = kGridColumns;  // 60, or 30 in double width
  int cursorRow = 1;    // viewTop+1 .. viewTop+25
  int cursorCol = 1;    // 1 .. columnLimit
  int viewTop = 0;      // 0..25; screen line y shows grid row viewTop+y

  bool fillInView = false;
  bool solving = false;
  bool doubleWidth = false;
  bool messageBoxShown = false;
  bool modified = false;
  PasteOverflow pasteOverflow = PasteOverflow::None;

  Grid solutionGrid;  // in solve mode the whole puzzle; blank otherwise
  Grid grid;          // the cells; in solve mode the player's entries

  // The grid that words are read from: the solution while solving.
  const Grid& wordGrid() const { return solving ? solutionGrid : grid; }
  DefinitionList& definitions(bool across) { return across ? acrossDefinitions : downDefinitions; }
  const DefinitionList& definitions(bool across) const {
    return across ? acrossDefinitions : downDefinitions;
  }
};

}  // namespace quiblox::editor
