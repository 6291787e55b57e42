#include "ui/editor/definition_commands.h"

#include <optional>
#include <string>

#include "puzzle/definition_pairing.h"
#include "puzzle/words.h"
#include "ui/editor/editor_operations.h"
#include "ui/editor/editor_screen.h"
#include "ui/input.h"
#include "ui/scrolling_line_input.h"
#include "ui/ui.h"

namespace quiblox::editor {
namespace {

constexpr std::string_view kReplaceTail = " ersetzen (J/N) ? ";

// The direction of the clue: across or down when only one word starts at
// the cursor, otherwise the user's choice; nothing when no word starts
// there or the user chose neither.
std::optional<Direction> chooseDirection(Ui& ui, EditorState& state, bool hasAcross, bool hasDown) {
  if (!hasAcross && !hasDown) {
    beep(ui);
    return std::nullopt;
  }
  if (hasAcross != hasDown) return hasAcross ? Direction::Across : Direction::Down;
  showMessage(ui, state, "Senkrecht oder Waagrecht ? ");
  switch (readLetterKey(ui)) {
    case 'W': return Direction::Across;
    case 'S': return Direction::Down;
    default: hideMessage(ui, state); return std::nullopt;
  }
}

// Asks whether the clue this occurrence already has gives way to the new
// one. The question holds the old clue; it is shortened so that question
// and answer stay inside the box.
bool confirmReplace(Ui& ui, EditorState& state, const Definition& node) {
  const std::string old = "\"" + node.word + " = " + node.text + "\"";
  storeCut(state.messageText, fitQuestion(old, kReplaceTail, 1), kMessageTextMax);
  showMessage(ui, state, state.messageText);
  return askYesNo(ui);
}

}  // namespace

void enterDefinition(Ui& ui, EditorState& state) {
  const int row = state.cursorRow, column = state.cursorCol;
  const ShortText acrossWord = extractWord(state.puzzle, column, row, Direction::Across);
  const ShortText downWord = extractWord(state.puzzle, column, row, Direction::Down);
  const std::optional<Direction> direction =
      chooseDirection(ui, state, !acrossWord.empty(), !downWord.empty());
  if (!direction) return;
  const ShortText& word = *direction == Direction::Across ? acrossWord : downWord;

  storeCut(state.messageText, word + " = ", kMessageTextMax);
  showMessage(ui, state, state.messageText);
  // A clue of 50 characters is longer than the room behind a long word:
  // the text scrolls inside the box.
  const ShortText text =
      readScrollingLine(ui, static_cast<int16_t>(kDefinitionTextMax), messageAnswerRoom(ui));
  if (text.empty()) {
    hideMessage(ui, state);
    return;
  }

  if (Definition* node = definitionAt(state.puzzle, column, row, *direction)) {
    if (confirmReplace(ui, state, *node)) {
      node->text.assign(text);
      state.modified = true;
    }
  } else if (state.puzzle.definitions(*direction).append(word, text)) {
    state.modified = true;
    // The new clue goes to the place of its word in reading order.
    alignDefinitions(ui, state);
  } else {
    showMessage(ui, state, "Zuwenig Speicher!");
    beepAndPause(ui);
  }
  hideMessage(ui, state);
  showFreeMemory(ui);
}

void showUndefinedCells(Ui& ui, EditorState& state) {
  alignDefinitions(ui, state);
  hideMessage(ui, state);
  // On screen only: every cell of a word that has a clue, across and down.
  for (const Direction direction : kDirections) {
    const bool across = direction == Direction::Across;
    for (const PairedWord& paired : pairDefinitions(state.puzzle, direction).words) {
      if (!paired.node) continue;
      const WordStart& start = paired.start;
      for (int i = 0; i < static_cast<int>(start.word.size()); ++i) {
        putScreenCell(ui, state, start.column + (across ? i : 0), start.row + (across ? 0 : i),
                      ' ');
      }
    }
  }
  beepAndReadKey(ui);
  drawGrid(ui, state);
}

}  // namespace quiblox::editor
