#include "app/editor_keys.h"

#include <array>

#include "app/program.h"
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
#include "ui/input.h"
#include "ui/puzzlefiles/clear_puzzle_command.h"
#include "ui/puzzlefiles/finished_puzzle_command.h"
#include "ui/puzzlefiles/load_command.h"
#include "ui/puzzlefiles/save_command.h"
#include "ui/puzzlefiles/solution_check_command.h"

namespace quiblox::editor {
namespace {

namespace scan = platform::scan;

// Each command gets the screens' handle and the one subsystem it works
// with; the program holds them all.

// The dictionary screens take the whole screen; the table's redraw flag
// brings the editor back.
void listAbbreviations(Program& program, EditorState&) {
  dictionary::listAbbreviationsByLetter(program, program.dictionary);
}
void searchTermOrDefinition(Program& program, EditorState&) {
  dictionary::runSearch(program, program.lookup(), true);
}
void searchWordPattern(Program& program, EditorState&) {
  dictionary::runSearch(program, program.lookup(), false);
}

void writeFinishedPuzzle(Program& program, EditorState& state) {
  puzzlefiles::writeFinishedPuzzleCommand(program, program.settings, state);
}
void savePuzzle(Program& program, EditorState& state) {
  puzzlefiles::savePuzzle(program, program.settings, state);
}

void improveWithDictionary(Program& program, EditorState& state) {
  fillin::improveWithDictionary(program, program.fillIn, program.lookup(), state);
}
CommandResult improveFillIn(Program& program, EditorState& state) {
  return fillin::improveFillIn(program, program.fillIn, state);
}
CommandResult showFillInData(Program& program, EditorState& state) {
  return fillin::showFillInDataCommand(program, program.fillIn, state);
}
CommandResult showFillInScore(Program& program, EditorState& state) {
  return fillin::showFillInScore(program, program.fillIn, state);
}
CommandResult buildDensePuzzle(Program& program, EditorState& state) {
  return fillin::buildDensePuzzle(program, program.fillIn, state);
}
CommandResult buildOpenPuzzle(Program& program, EditorState& state) {
  return fillin::buildOpenPuzzle(program, program.fillIn, state);
}

void nextCommandPage(Ui& ui, EditorState& state) {
  state.menuPage = state.menuPage >= '5' ? '1' : static_cast<char>(state.menuPage + 1);
  drawCommandPanel(ui, state);
}

void cursorDownKey(Ui&, EditorState& state) { cursorDown(state); }

void enterKey(Ui&, EditorState& state) {
  cursorDown(state);
  state.cursorCol = 1;
}

void doubleWidthKey(Ui& ui, EditorState& state) { toggleDoubleWidth(ui, state); }

CommandResult leaveEditor(Ui& ui, EditorState& state) {
  return confirmDiscard(ui, state) ? CommandResult::leave : CommandResult::handled;
}

// A command that always leaves the rest of the turn to its table entry.
template <auto command>
CommandResult done(Program& program, EditorState& state) {
  command(program, state);
  return CommandResult::done;
}

// A command of the screens that answers for itself.
template <auto command>
CommandResult answer(Program& program, EditorState& state) {
  return command(program, state);
}

constexpr ControlKeyCommand kNone{};

// Indexed by key code. Flags: refused in solve mode, fill-in view, extent,
// redraw all.
// clang-format off
constexpr std::array<ControlKeyCommand, kLastControlKey + 1> kControlKeys = {{
    /*  0      */ kNone,
    /*  1 ^A   */ {.run = done<listAbbreviations>, .redrawAll = true},
    /*  2 ^B   */ {.run = done<searchTermOrDefinition>, .redrawAll = true},
    /*  3 ^C   */ {.run = done<replaceCharacter>, .refusedWhenSolving = true, .recomputeExtent = true},
    /*  4 ^D   */ {.run = done<readTextIntoGrid>, .recomputeExtent = true},
    /*  5 ^E   */ {.run = done<enterDefinition>, .refusedWhenSolving = true},
    /*  6 ^F   */ {.run = done<writeFinishedPuzzle>, .refusedWhenSolving = true},
    /*  7 ^G   */ {.run = done<puzzlefiles::checkSolution>, .recomputeExtent = true},
    /*  8 ^H   */ {.run = done<nextCommandPage>},
    /*  9 ^I   */ {.run = done<transposeGrid>, .refusedWhenSolving = true, .recomputeExtent = true},
    /* 10 ^J   */ {.run = done<cursorDownKey>},
    /* 11 ^K   */ {.run = done<improveWithDictionary>, .refusedWhenSolving = true,
                   .fillInView = true, .recomputeExtent = true},
    /* 12 ^L   */ {.run = done<puzzlefiles::loadPuzzleCommand>},
    /* 13 Enter*/ {.run = done<enterKey>},
    /* 14 ^N   */ {.run = done<newStartRow>},
    /* 15 ^O   */ {.run = showFillInData},
    /* 16 ^P   */ {.run = showFillInScore, .refusedWhenSolving = true, .fillInView = true},
    /* 17 ^Q   */ {.run = buildDensePuzzle, .refusedWhenSolving = true, .fillInView = true,
                   .recomputeExtent = true},
    /* 18 ^R   */ {.run = answer<puzzlefiles::clearPuzzleCommand>, .recomputeExtent = true,
                   .redrawAll = true},
    /* 19 ^S   */ {.run = done<savePuzzle>},
    /* 20 ^T   */ {.run = done<copyMoveBlock>, .refusedWhenSolving = true, .recomputeExtent = true},
    /* 21 ^U   */ {.run = done<showUndefinedCells>, .refusedWhenSolving = true},
    /* 22 ^V   */ {.run = improveFillIn, .refusedWhenSolving = true, .fillInView = true,
                   .recomputeExtent = true},
    /* 23 ^W   */ {.run = done<searchWordPattern>, .redrawAll = true},
    /* 24 ^X   */ {.run = buildOpenPuzzle, .refusedWhenSolving = true, .fillInView = true,
                   .recomputeExtent = true},
    /* 25 ^Y   */ {.run = done<doubleWidthKey>},
    /* 26 ^Z   */ {.run = done<insertDeleteLine>, .refusedWhenSolving = true, .recomputeExtent = true},
    /* 27 Esc  */ {.run = answer<leaveEditor>},
}};
// clang-format on

// PgUp and PgDn: the view jumps to the top or the bottom half of the grid.
void showViewFrom(Ui& ui, EditorState& state, int viewTop) {
  if (state.viewTop == viewTop) return;
  state.viewTop = viewTop;
  clampCursorToView(state);
  drawGrid(ui, state);
  showStartRow(ui, state);
}

}  // namespace

const ControlKeyCommand& controlKeyCommand(uint8_t code) {
  return code <= kLastControlKey ? kControlKeys[code] : kNone;
}

CommandResult runExtendedKey(Program& program, EditorState& state, uint8_t scanCode) {
  switch (scanCode) {
    case scan::F1: showEditorHelp(program); return CommandResult::redrawAll;
    case scan::F5:
      autofill::fillPatternCommand(program, program.dictionary, program.fillIn, state);
      state.usedWidth = -1;
      updateUsedExtent(state);
      showUsedExtent(program, state);
      break;
    case scan::F6: autofill::completeDefinitionsCommand(program, program.dictionary, state); break;
    case scan::Home:
      state.cursorCol = 1;
      state.cursorRow = firstViewRow(state);
      break;
    case scan::Up:
      state.cursorRow =
          state.cursorRow > firstViewRow(state) ? state.cursorRow - 1 : lastViewRow(state);
      break;
    case scan::PageUp: showViewFrom(program, state, 0); break;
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
    case scan::Down: cursorDown(state); break;
    case scan::PageDown: showViewFrom(program, state, kMaxViewTop); break;
    default: beep(program);
  }
  return CommandResult::done;
}

}  // namespace quiblox::editor
