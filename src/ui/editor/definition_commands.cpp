#include "ui/editor/definition_commands.h"

#include <optional>
#include <string>

#include "puzzle/definition_pairing.h"
#include "ui/editor/editor_operations.h"
#include "ui/editor/editor_screen.h"
#include "ui/scrolling_line_input.h"
#include "puzzle/words.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::editor {
namespace {

constexpr std::string_view kReplaceTail = " ersetzen (J/N) ? ";

// The direction of the clue: across or down when only one word starts at
// the cursor, otherwise the user's choice; nothing when no word starts
// there or the user chose neither.
std::optional<Direction> chooseDirection(Program& program, EditorState& state, bool hasAcross,
                                         bool hasDown) {
  if (!hasAcross && !hasDown) {
    beep(program);
    return std::nullopt;
  }
  if (hasAcross != hasDown) return hasAcross ? Direction::Across : Direction::Down;
  showMessage(program, state, "Senkrecht oder Waagrecht ? ");
  switch (readLetterKey(program)) {
    case 'W': return Direction::Across;
    case 'S': return Direction::Down;
    default: hideMessage(program, state); return std::nullopt;
  }
}

// Asks whether the clue this occurrence already has gives way to the new
// one. The question holds the old clue; it is shortened so that question
// and answer stay inside the box.
bool confirmReplace(Program& program, EditorState& state, const Definition& node) {
  const std::string old = "\"" + node.word + " = " + node.text + "\"";
  storeCut(state.messageText, fitQuestion(old, kReplaceTail, 1), kMessageTextMax);
  showMessage(program, state, state.messageText);
  return askYesNo(program);
}

}  // namespace

void enterDefinition(Program& program, EditorState& state) {
  const int row = state.cursorRow, column = state.cursorCol;
  const ShortText acrossWord = extractWord(state.puzzle, column, row, Direction::Across);
  const ShortText downWord = extractWord(state.puzzle, column, row, Direction::Down);
  const std::optional<Direction> direction =
      chooseDirection(program, state, !acrossWord.empty(), !downWord.empty());
  if (!direction) return;
  const ShortText& word = *direction == Direction::Across ? acrossWord : downWord;

  storeCut(state.messageText, word + " = ", kMessageTextMax);
  showMessage(program, state, state.messageText);
  // A clue of 50 characters is longer than the room behind a long word:
  // the text scrolls inside the box.
  const ShortText text = readScrollingLine(program, static_cast<int16_t>(kDefinitionTextMax),
                                           messageAnswerRoom(program));
  if (text.empty()) {
    hideMessage(program, state);
    return;
  }

  if (Definition* node = definitionAt(state.puzzle, column, row, *direction)) {
    if (confirmReplace(program, state, *node)) {
      node->text.assign(text);
      state.modified = true;
    }
  } else if (state.puzzle.definitions(*direction).append(word, text)) {
    state.modified = true;
    // The new clue goes to the place of its word in reading order.
    alignDefinitions(program, state);
  } else {
    showMessage(program, state, "Zuwenig Speicher!");
    beepAndPause(program);
  }
  hideMessage(program, state);
  showFreeMemory(program);
}

void showUndefinedCells(Program& program, EditorState& state) {
  alignDefinitions(program, state);
  hideMessage(program, state);
  // On screen only: every cell of a word that has a clue, across and down.
  for (const Direction direction : kDirections) {
    const bool across = direction == Direction::Across;
    for (const PairedWord& paired : pairDefinitions(state.puzzle, direction).words) {
      if (!paired.node) continue;
      const WordStart& start = paired.start;
      for (int i = 0; i < static_cast<int>(start.word.size()); ++i) {
        putScreenCell(program, state, start.column + (across ? i : 0), start.row + (across ? 0 : i),
                      ' ');
      }
    }
  }
  beepAndReadKey(program);
  drawGrid(program, state);
}

}  // namespace quiblox::editor
