#include "ui/fillin/fill_in_check_command.h"

#include <string>

#include "ui/editor/editor_screen.h"
#include "fillin/fill_in_check.h"
#include "ui/fillin/fill_in_data_screen.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::fillin {
namespace {

using editor::EditorState;

void showReason(Program& program, EditorState& state, int16_t reason) {
  editor::showHelpPrompt(program, state, static_cast<uint8_t>('Q' + reason));
  beepAndReadKey(program);
  editor::hideMessage(program, state);
}

void tell(Program& program, EditorState& state, std::string_view text) {
  storeCut(state.messageText, text, editor::kMessageTextMax);
  editor::showMessage(program, state, state.messageText);
}

// Each fault in the message box until a key is pressed; A or Esc at a
// fault of a word stops the check.
class MessageBoxCheck final : public CheckReporter {
 public:
  MessageBoxCheck(Program& program, EditorState& state) : program_(program), state_(state) {}

  void listNotReady(int16_t reason) override { showReason(program_, state_, reason); }

  bool wordFault(std::string_view message) override {
    tell(program_, state_, message);
    beep(program_);
    const uint8_t answer = readAnswerKey(program_);
    editor::hideMessage(program_, state_);
    return answer != kAbortAnswer;
  }

  void gridFault(std::string_view message) override {
    tell(program_, state_, message);
    beepAndReadKey(program_);
    editor::hideMessage(program_, state_);
  }

 private:
  Program& program_;
  EditorState& state_;
};

}  // namespace

bool fillInListReady(Program& program, EditorState& state) {
  const int16_t reason = checkFillInReady(program.fillIn);
  if (reason == 0) return true;
  showReason(program, state, reason);
  return false;
}

bool checkFillInGridInMessageBox(Program& program, EditorState& state) {
  MessageBoxCheck reporter(program, state);
  return checkFillInGrid(state.grid, program.fillIn, reporter);
}

void showFillInScore(Program& program, EditorState& state) {
  if (!fillInListReady(program, state)) {
    state.key = editor::kKeyHandled;
    return;
  }
  if (!checkFillInGridInMessageBox(program, state)) return;
  tell(program, state, "Gesamtpunktzahl: " + std::to_string(fillInScore(state.grid, program.fillIn)));
  beepAndReadKey(program);
  editor::hideMessage(program, state);
}

void showFillInDataCommand(Program& program, EditorState& state) {
  if (!fillInListReady(program, state)) {
    state.key = editor::kKeyHandled;
    return;
  }
  program.console.clearScreen();
  showFillInData(program);
  state.key = editor::kKeyRedrawAll;
}

}  // namespace quiblox::fillin
