#include "ui/fillin/puzzle_builder_command.h"

#include <optional>
#include <string>
#include <string_view>

#include "fillin/fill_in_check.h"
#include "fillin/fill_in_list.h"
#include "ui/editor/editor_screen.h"
#include "ui/fillin/builder_screen.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::fillin {
namespace {

using editor::EditorState;
using editor::hideMessage;
using editor::showMessage;
using platform::ctrl::Enter;
using platform::ctrl::Escape;

constexpr std::string_view kChangePresets = "Vorgaben oder Werte von vorhin \x84ndern (J/N) ? ";
constexpr std::string_view kStartCellQuestion = "Startfeld f\x81r 1. Wort (\"Zeile,Kolonne\"): ";
constexpr std::string_view kDirectionQuestion =
    "Richtung 1. Wort (senkrecht, waagrecht, zuf\x84llig): ";
constexpr std::string_view kMinLengthQuestion = "Minimale L\x84nge f\x81r 1. Wort (0 = egal): ";
constexpr std::string_view kFirstLetterQuestion = "Ab welchem 1. Buchstaben im 1. Wort (A..Z): ";
constexpr std::string_view kBlackCellsQuestion = "Schwarzfelder \x81" "bernehmen (J/N) ? ";
constexpr std::string_view kImpossibleStart = "Unm\x94gliche Startbedingungen! Nehme Vorgaben.";
constexpr std::string_view kBetterScore = "Bessere Gesamtpunktzahl: ";
constexpr std::string_view kTakeOver = "Neues R\x84tsel \x81" "bernehmen (J/N) ? ";

// A decimal number with blanks before it and nothing after; -1 otherwise.
int parseNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size() || text.size() - i > 4) return -1;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The start conditions, each taken from its preset or asked in the message
// box. A preset or an answer that is not valid beeps, and from then on
// every question is asked, beginning with that one, until it is answered
// validly.
class StartDialogue {
 public:
  StartDialogue(Ui& ui, EditorState& state, const FillInList& list)
      : ui_(ui), state_(state), list_(list) {}

  StartConditions run() {
    showMessage(ui_, state_, kChangePresets);
    askAll_ = askYesNo(ui_);
    settle([&] { return validCell(state_.presetStartRow, state_.presetStartCol); },
           [&] { return askStartCell(); });
    // Every direction preset is valid: it is asked only with the others.
    settle([] { return true; }, [&] { return askDirection(); });
    settle([&] { return validMinLength(state_.presetMinLength); }, [&] { return askMinLength(); });
    settle([&] { return editor::isGridLetter(state_.presetFirstLetter); },
           [&] { return askFirstLetter(); });
    if (askAll_) {
      showMessage(ui_, state_, kBlackCellsQuestion);
      state_.presetKeepBlackCells = askYesNo(ui_);
    }
    StartConditions conditions;
    conditions.startCell = {state_.presetStartRow, state_.presetStartCol};
    conditions.direction = state_.presetDirection;
    conditions.minLength = state_.presetMinLength;
    conditions.firstLetter = state_.presetFirstLetter;
    conditions.keepBlackCells = state_.presetKeepBlackCells;
    return conditions;
  }

 private:
  template <class Valid, class Ask>
  void settle(Valid presetValid, Ask ask) {
    if (!askAll_) {
      if (presetValid()) return;
      beep(ui_);
      askAll_ = true;
    }
    while (!ask()) beep(ui_);
  }

  bool validCell(int row, int column) const {
    return row >= 1 && row <= list_.maxHeight && column >= 1 && column <= list_.maxWidth;
  }
  bool validMinLength(int length) const {
    return length >= 0 && (length <= list_.maxHeight || length <= list_.maxWidth);
  }

  bool askStartCell() {
    showMessage(ui_, state_, kStartCellQuestion);
    ShortText answer = editor::readMessageLine(ui_, 20);
    if (answer.empty()) answer = "1,1";
    const size_t comma = answer.find(',');
    if (comma == std::string::npos) return false;
    const int row = parseNumber(std::string_view(answer).substr(0, comma));
    const int column = parseNumber(std::string_view(answer).substr(comma + 1));
    if (!validCell(row, column)) return false;
    state_.presetStartRow = row;
    state_.presetStartCol = column;
    return true;
  }

  bool askDirection() {
    showMessage(ui_, state_, kDirectionQuestion);
    switch (readCommandKey(ui_)) {
      case 'S': state_.presetDirection = Direction::Down; return true;
      case 'W': state_.presetDirection = Direction::Across; return true;
      case 'Z':
      case Enter: state_.presetDirection = std::nullopt; return true;
      default: return false;
    }
  }

  bool askMinLength() {
    showMessage(ui_, state_, kMinLengthQuestion);
    ShortText answer = editor::readMessageLine(ui_, 10);
    if (answer.empty()) answer = "0";
    const int length = parseNumber(answer);
    if (!validMinLength(length)) return false;
    state_.presetMinLength = length;
    return true;
  }

  bool askFirstLetter() {
    showMessage(ui_, state_, kFirstLetterQuestion);
    uint8_t key = readCommandKey(ui_);
    if (key == Enter) key = 'A';
    if (!editor::isGridLetter(static_cast<char>(key))) return false;
    state_.presetFirstLetter = static_cast<char>(key);
    return true;
  }

  Ui& ui_;
  EditorState& state_;
  const FillInList& list_;
  bool askAll_ = false;
};

class ScreenBuildReporter final : public BuildReporter {
 public:
  ScreenBuildReporter(Ui& ui, EditorState& state, BuilderScreen& screen)
      : ui_(ui), state_(state), screen_(screen) {}

  bool impossibleStart() override {
    screen_.show();
    showMessage(ui_, state_, kImpossibleStart);
    const platform::Key key = beepAndReadKey(ui_);
    hideMessage(ui_, state_);
    const bool stop = !key.extended && (key.code == Escape || key.code == 'A' || key.code == 'a');
    return !stop;
  }

  void attemptScored(int32_t attempt, int32_t score) override {
    screen_.show();
    auto& console = ui_.console;
    console.setTextColor(editor::kNormalColor);
    console.gotoXY(1, 25);
    console.write(std::to_string(attempt) + ".Versuch: " + std::to_string(score) + " ");
  }

 private:
  Ui& ui_;
  EditorState& state_;
  BuilderScreen& screen_;
};

editor::CommandResult runBuild(Ui& ui, FillInList& list, EditorState& state, BuildVariant variant,
                               BuilderScreen& screen, AbortCheck& abort);

}  // namespace

editor::CommandResult buildPuzzleCommand(Ui& ui, FillInList& list, EditorState& state,
                                         BuildVariant variant) {
  BuilderScreen screen(ui, state);
  return runBuild(ui, list, state, variant, screen, screen);
}

editor::CommandResult buildPuzzleCommand(Ui& ui, FillInList& list, EditorState& state,
                                         BuildVariant variant, AbortCheck& abort) {
  BuilderScreen screen(ui, state);
  return runBuild(ui, list, state, variant, screen, abort);
}

namespace {

editor::CommandResult runBuild(Ui& ui, FillInList& list, EditorState& state, BuildVariant variant,
                               BuilderScreen& screen, AbortCheck& abort) {
  if (const int16_t reason = checkFillInReady(list); reason != 0) {
    editor::showHelpPrompt(ui, state, static_cast<uint8_t>('Q' + reason));
    beepAndReadKey(ui);
    hideMessage(ui, state);
    return editor::CommandResult::handled;
  }
  const int32_t startScore = fillInScore(state.puzzle.grid, list);
  const editor::Grid savedGrid = state.puzzle.grid;
  RandomSource random(ui.clock.timeOfDaySeed());

  const StartConditions conditions = StartDialogue(ui, state, list).run();
  hideMessage(ui, state);

  ScreenBuildReporter reporter(ui, state, screen);
  PuzzleBuilder builder(state.puzzle.grid, list, variant, random, screen, abort, reporter);
  const BuildOutcome outcome = builder.run(conditions, startScore);
  screen.show();

  const bool better = outcome.end == BuildOutcome::End::Finished && outcome.score > startScore;
  if (outcome.end == BuildOutcome::End::Finished) {
    if (better)
      storeCut(state.messageText, std::string(kBetterScore) + std::to_string(outcome.score),
               editor::kMessageTextMax);
    else
      storeCut(state.messageText, takeHelpPrompt(ui, 'M'), editor::kMessageTextMax);
    showMessage(ui, state, state.messageText);
    beepAndReadKey(ui);
  }
  bool takeOver = false;
  if (better) {
    showMessage(ui, state, kTakeOver);
    takeOver = askYesNo(ui);
  }
  if (takeOver)
    state.modified = true;
  else
    state.puzzle.grid = savedGrid;
  editor::drawGrid(ui, state);
  return editor::CommandResult::done;
}

}  // namespace

editor::CommandResult buildDensePuzzle(Ui& ui, FillInList& list, EditorState& state) {
  return buildPuzzleCommand(ui, list, state, BuildVariant::Dense);
}

editor::CommandResult buildOpenPuzzle(Ui& ui, FillInList& list, EditorState& state) {
  return buildPuzzleCommand(ui, list, state, BuildVariant::Open);
}

}  // namespace quiblox::fillin
