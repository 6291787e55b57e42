#include "ui/fillin/improver_command.h"

#include <string>

#include "base/text.h"
#include "ui/editor/editor_screen.h"
#include "fillin/fill_in_check.h"
#include "ui/fillin/fill_in_check_command.h"
#include "fillin/puzzle_builder.h"
#include "fillin/puzzle_improver.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::fillin {

namespace {

constexpr int kPanelTextWidth = 17;
constexpr int16_t kEndlessSteps = 32767;
constexpr uint8_t kNothingToAddPage = 'M';

// The keyboard as abort check. Asking it costs a look at the terminal, so
// for the many quick evaluations of ^V only every `interval`-th question
// looks; the dictionary search asks only every hundred entries and is
// answered every time.
class KeyboardAbort final : public AbortCheck {
 public:
  KeyboardAbort(Program& program, int interval) : program_(program), interval_(interval) {}
  bool abortRequested() override {
    if (++asked_ < interval_) return false;
    asked_ = 0;
    return quiblox::abortRequested(program_);
  }

 private:
  Program& program_;
  const int interval_;
  int asked_ = 0;
};

class TimeOfDayRandom final : public RandomNumbers {
 public:
  explicit TimeOfDayRandom(uint32_t seed) : source_(seed) {}
  int random(int n) override {
    return n <= 0 ? 0 : static_cast<int>(source_.below(static_cast<uint32_t>(n)));
  }

 private:
  RandomSource source_;
};

// The panel lines from column 63, drawn at once.
class ScreenPanel final : public ImproverPanel {
 public:
  explicit ScreenPanel(Program& program) : program_(program) {}
  void write(int line, std::string_view text) override {
    program_.console.gotoXY(editor::kPanelColumn, line);
    program_.console.write(text);
  }
  void showText(int line, std::string_view text) override {
    ShortText fitted(text);
    fitLength(fitted, -kPanelTextWidth);
    write(line, fitted);
  }
  void clearLine(int line) override { editor::clearPanelLine(program_, line); }

 private:
  Program& program_;
};

void showMessageText(Program& program, editor::EditorState& state, std::string_view text) {
  storeCut(state.messageText, text, editor::kMessageTextMax);
  editor::showMessage(program, state, state.messageText);
}

}  // namespace

void improveFillIn(Program& program, editor::EditorState& state) {
  if (!fillInListReady(program, state)) {
    state.key = editor::kKeyHandled;
    return;
  }
  if (!checkFillInGridInMessageBox(program, state)) return;
  FillInList& list = program.fillIn;

  WordIndex index(list);
  editor::EditorScreen screen(program, state);
  KeyboardAbort abort(program, 64);
  PlacementContext context(state.grid, list, index, screen, abort);
  const ListAddition best = findListAddition(context);
  if (best.entry != nullptr && best.score > 0) {
    layListAddition(context, best);
    showMessageText(program, state,
                    "Bessere Gesamtpunktzahl: " + std::to_string(fillInScore(state.grid, list)));
    state.modified = true;
  } else {
    editor::showHelpPrompt(program, state, kNothingToAddPage);
  }
  beepAndReadKey(program);
  editor::hideMessage(program, state);
}

void improveWithDictionary(Program& program, editor::EditorState& state) {
  TimeOfDayRandom random(program.clock.timeOfDaySeed());
  improveWithDictionary(program, state, random);
}

void improveWithDictionary(Program& program, editor::EditorState& state, RandomNumbers& random) {
  FillInList& list = program.fillIn;
  if (list.maxHeight < 2 || list.maxWidth < 2) {
    beep(program);
    return;
  }
  editor::showMessage(program, state, "Wie oft verbessern (0 = unendlich) ? ");
  int16_t steps = readInteger(program);
  if (steps < 1) steps = kEndlessSteps;
  editor::hideMessage(program, state);

  ScreenPanel panel(program);
  for (int line : {kStepLine, kPercentLine, kCaptionLine}) panel.clearLine(line);
  panel.write(kCaptionLine, "bestes / probiere:");
  for (int line : {kBestWordLine, kCheckedWordLine, kPatternLine}) panel.clearLine(line);

  WordIndex index(list);
  editor::EditorScreen screen(program, state);
  KeyboardAbort abort(program, 1);
  PlacementContext context(state.grid, list, index, screen, abort);
  DictionarySlots slots(program.dictionary, program.options, program.reporter, abort,
                        program.failedSlotPattern);
  DictionaryStep step{context, slots, random, panel};
  for (int number = 1; number <= steps; ++number) {
    const DictionaryAddition best = findDictionaryAddition(step, number);
    bool last = number == steps || context.aborted;
    if (!best.word.empty()) {
      layDictionaryAddition(context, best);
      showMessageText(program, state, std::string("Hinzugef\x81gtes Wort: ") + best.word);
      state.modified = true;
    } else {
      editor::showHelpPrompt(program, state, kNothingToAddPage);
      last = true;
    }
    // A in the pause asks to stop as it does during a search.
    if (!last)
      last = pauseSeconds(program, 1) == kAbortAnswer;
    else
      beepAndReadKey(program);
    editor::hideMessage(program, state);
    if (last) break;
  }
  for (int line : {kStepLine, kPercentLine, kCaptionLine, kBestWordLine}) panel.clearLine(line);
}

}  // namespace quiblox::fillin
