#include "app/editor_keys.h"

#include <array>

#include "platform/keys.h"
#include "puzzle/words.h"
#include "ui/autofill/pattern_fill_command.h"
#include "ui/dictionary/abbreviation_list_screen.h"
#include "ui/dictionary/search_screen.h"
#include "ui/editor/definition_commands.h"
#include "ui/editor/editor_cursor.h"
#include "ui/editor/editor_operations.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/grid_commands_screen.h"
#include "ui/editor/read_text_command.h"
#include "ui/fillin/fill_in_check_command.h"
#include "ui/fillin/improver_command.h"
#include "ui/fillin/puzzle_builder_command.h"
#include "ui/puzzlefiles/clear_puzzle_command.h"
#include "ui/puzzlefiles/finished_puzzle_command.h"
#include "ui/puzzlefiles/load_command.h"
#include "ui/puzzlefiles/save_command.h"
#include "ui/puzzlefiles/solution_check_command.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::editor {
namespace {

namespace scan = platform::scan;

// The dictionary screens take the whole screen; the table's redraw flag
// brings the editor back.
void listAbbreviations(Program& program, EditorState&) {
  dictionary::listAbbreviationsByLetter(program);
}
void searchTermOrDefinition(Program& program, EditorState&) {
  dictionary::runSearch(program, true);
}
void searchWordPattern(Program& program, EditorState&) { dictionary::runSearch(program, false); }

void nextCommandPage(Program& program, EditorState& state) {
  state.menuPage = state.menuPage >= '5' ? '1' : static_cast<char>(state.menuPage + 1);
  drawCommandPanel(program, state);
}

void cursorDownKey(Program&, EditorState& state) { cursorDown(state); }

void enterKey(Program&, EditorState& state) {
  cursorDown(state);
  state.cursorCol = 1;
}

void doubleWidthKey(Program& program, EditorState& state) { toggleDoubleWidth(program, state); }

void leaveEditor(Program& program, EditorState& state) {
  state.key = confirmDiscard(program, state) ? kKeyLeave : kKeyHandled;
}

constexpr ControlKeyCommand kNone{};

// Indexed by key code. Flags: refused in solve mode, fill-in view, extent,
// redraw all.
constexpr std::array<ControlKeyCommand, kLastControlKey + 1> kControlKeys = {{
    /*  0      */ kNone,
    /*  1 ^A   */ {.run = listAbbreviations, .redrawAll = true},
    /*  2 ^B   */ {.run = searchTermOrDefinition, .redrawAll = true},
    /*  3 ^C   */ {.run = replaceCharacter, .refusedWhenSolving = true, .recomputeExtent = true},
    /*  4 ^D   */ {.run = readTextIntoGrid, .recomputeExtent = true},
    /*  5 ^E   */ {.run = enterDefinition, .refusedWhenSolving = true},
    /*  6 ^F   */ {.run = puzzlefiles::writeFinishedPuzzleCommand, .refusedWhenSolving = true},
    /*  7 ^G   */ {.run = puzzlefiles::checkSolution, .recomputeExtent = true},
    /*  8 ^H   */ {.run = nextCommandPage},
    /*  9 ^I   */ {.run = transposeGrid, .refusedWhenSolving = true, .recomputeExtent = true},
    /* 10 ^J   */ {.run = cursorDownKey},
    /* 11 ^K   */ {.run = fillin::improveWithDictionary, .refusedWhenSolving = true,
                   .fillInView = true, .recomputeExtent = true},
    /* 12 ^L   */ {.run = puzzlefiles::loadPuzzleCommand},
    /* 13 Enter*/ {.run = enterKey},
    /* 14 ^N   */ {.run = newStartRow},
    /* 15 ^O   */ {.run = fillin::showFillInDataCommand},
    /* 16 ^P   */ {.run = fillin::showFillInScore, .refusedWhenSolving = true, .fillInView = true},
    /* 17 ^Q   */ {.run = fillin::buildDensePuzzle, .refusedWhenSolving = true, .fillInView = true,
                   .recomputeExtent = true},
    /* 18 ^R   */ {.run = puzzlefiles::clearPuzzleCommand, .recomputeExtent = true,
                   .redrawAll = true},
    /* 19 ^S   */ {.run = puzzlefiles::savePuzzle},
    /* 20 ^T   */ {.run = copyMoveBlock, .refusedWhenSolving = true, .recomputeExtent = true},
    /* 21 ^U   */ {.run = showUndefinedCells, .refusedWhenSolving = true},
    /* 22 ^V   */ {.run = fillin::improveFillIn, .refusedWhenSolving = true, .fillInView = true,
                   .recomputeExtent = true},
    /* 23 ^W   */ {.run = searchWordPattern, .redrawAll = true},
    /* 24 ^X   */ {.run = fillin::buildOpenPuzzle, .refusedWhenSolving = true, .fillInView = true,
                   .recomputeExtent = true},
    /* 25 ^Y   */ {.run = doubleWidthKey},
    /* 26 ^Z   */ {.run = insertDeleteLine, .refusedWhenSolving = true, .recomputeExtent = true},
    /* 27 Esc  */ {.run = leaveEditor},
}};

// PgUp and PgDn: the view jumps to the top or the bottom half of the grid.
void showViewFrom(Program& program, EditorState& state, int viewTop) {
  if (state.viewTop == viewTop) return;
  state.viewTop = viewTop;
  clampCursorToView(state);
  drawGrid(program, state);
  showStartRow(program, state);
}


}  // namespace

const ControlKeyCommand& controlKeyCommand(uint8_t code) {
  return code <= kLastControlKey ? kControlKeys[code] : kNone;
}

void runExtendedKey(Program& program, EditorState& state) {
  switch (state.key) {
    case scan::F1:
      showEditorHelp(program);
      state.key = kKeyRedrawAll;
      break;
    case scan::F5:
      autofill::fillPatternCommand(program, state);
      state.usedWidth = -1;
      updateUsedExtent(state);
      showUsedExtent(program, state);
      break;
    case scan::F6:
      autofill::completeDefinitionsCommand(program, state);
      break;
    case scan::Home:
      state.cursorCol = 1;
      state.cursorRow = firstViewRow(state);
      break;
    case scan::Up:
      state.cursorRow =
          state.cursorRow > firstViewRow(state) ? state.cursorRow - 1 : lastViewRow(state);
      break;
    case scan::PageUp:
      showViewFrom(program, state, 0);
      break;
    case scan::Left:
      state.cursorCol = state.cursorCol > 1 ? state.cursorCol - 1 : state.columnLimit;
      break;
    case scan::Right:
      state.cursorCol = state.cursorCol < state.columnLimit ? state.cursorCol + 1 : 1;
      break;
    case scan::End:
      state.cursorCol = state.columnLimit;
      state.cursorRow = lastViewRow(state);
      break;
    case scan::Down:
      cursorDown(state);
      break;
    case scan::PageDown:
      showViewFrom(program, state, kMaxViewTop);
      break;
    default:
      beep(program);
  }
}

}  // namespace quiblox::editor
