#include "ui/fillin/fill_in_check_command.h"

#include <string>

#include "fillin/fill_in_check.h"
#include "ui/editor/editor_screen.h"
#include "ui/fillin/fill_in_data_screen.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::fillin {
namespace {

using editor::EditorState;

void showReason(Ui& ui, EditorState& state, int16_t reason) {
  editor::showHelpPrompt(ui, state, static_cast<uint8_t>('Q' + reason));
  beepAndReadKey(ui);
  editor::hideMessage(ui, state);
}

void tell(Ui& ui, EditorState& state, std::string_view text) {
  storeCut(state.messageText, text, editor::kMessageTextMax);
  editor::showMessage(ui, state, state.messageText);
}

// Each fault in the message box until a key is pressed; A or Esc at a
// fault of a word stops the check.
class MessageBoxCheck final : public CheckReporter {
 public:
  MessageBoxCheck(Ui& ui, EditorState& state) : ui_(ui), state_(state) {}

  void listNotReady(int16_t reason) override { showReason(ui_, state_, reason); }

  bool wordFault(std::string_view message) override {
    tell(ui_, state_, message);
    beep(ui_);
    const uint8_t answer = readAnswerKey(ui_);
    editor::hideMessage(ui_, state_);
    return answer != kAbortAnswer;
  }

  void gridFault(std::string_view message) override {
    tell(ui_, state_, message);
    beepAndReadKey(ui_);
    editor::hideMessage(ui_, state_);
  }

 private:
  Ui& ui_;
  EditorState& state_;
};

}  // namespace

bool fillInListReady(Ui& ui, const FillInList& list, EditorState& state) {
  const int16_t reason = checkFillInReady(list);
  if (reason == 0) return true;
  showReason(ui, state, reason);
  return false;
}

bool checkFillInGridInMessageBox(Ui& ui, FillInList& list, EditorState& state) {
  MessageBoxCheck reporter(ui, state);
  return checkFillInGrid(state.puzzle.grid, list, reporter);
}

editor::CommandResult showFillInScore(Ui& ui, FillInList& list, EditorState& state) {
  if (!fillInListReady(ui, list, state)) return editor::CommandResult::handled;
  if (!checkFillInGridInMessageBox(ui, list, state)) return editor::CommandResult::done;
  tell(ui, state, "Gesamtpunktzahl: " + std::to_string(fillInScore(state.puzzle.grid, list)));
  beepAndReadKey(ui);
  editor::hideMessage(ui, state);
  return editor::CommandResult::done;
}

editor::CommandResult showFillInDataCommand(Ui& ui, const FillInList& list, EditorState& state) {
  if (!fillInListReady(ui, list, state)) return editor::CommandResult::handled;
  ui.console.clearScreen();
  showFillInData(ui, list);
  return editor::CommandResult::redrawAll;
}

}  // namespace quiblox::fillin
