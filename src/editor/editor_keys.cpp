#include "editor/editor_keys.h"

#include <array>

#include "dictionary/abbreviation_list_screen.h"
#include "dictionary/search_screen.h"
#include "editor/definition_commands.h"
#include "editor/editor_cursor.h"
#include "editor/editor_operations.h"
#include "editor/editor_screen.h"
#include "editor/grid_commands_screen.h"
#include "editor/read_text_command.h"
#include "fillin/fill_in_check_command.h"
#include "fillin/improver_command.h"
#include "fillin/puzzle_builder_command.h"
#include "puzzlefiles/clear_puzzle_command.h"
#include "puzzlefiles/finished_puzzle_command.h"
#include "puzzlefiles/load_command.h"
#include "puzzlefiles/save_command.h"
#include "puzzlefiles/solution_check_command.h"
#include "shell/input.h"
#include "shell/program.h"

namespace quiblox::editor {
namespace {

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

}  // namespace

const ControlKeyCommand& controlKeyCommand(uint8_t code) {
  return code <= kLastControlKey ? kControlKeys[code] : kNone;
}

}  // namespace quiblox::editor
