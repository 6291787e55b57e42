#include "ui/fillin/improver_command.h"

#include <string>

#include "base/text.h"
#include "fillin/fill_in_check.h"
#include "fillin/puzzle_builder.h"
#include "fillin/puzzle_improver.h"
#include "ui/editor/editor_screen.h"
#include "ui/fillin/fill_in_check_command.h"
#include "ui/input.h"
#include "ui/ui.h"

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
  KeyboardAbort(Ui& ui, int interval) : ui_(ui), interval_(interval) {}
  bool abortRequested() override {
    if (++asked_ < interval_) return false;
    asked_ = 0;
    return quiblox::abortRequested(ui_);
  }

 private:
  Ui& ui_;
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
  explicit ScreenPanel(Ui& ui) : ui_(ui) {}
  void write(int line, std::string_view text) override {
    ui_.console.gotoXY(editor::kPanelColumn, line);
    ui_.console.write(text);
  }
  void showText(int line, std::string_view text) override {
    ShortText fitted(text);
    fitLength(fitted, -kPanelTextWidth);
    write(line, fitted);
  }
  void clearLine(int line) override { editor::clearPanelLine(ui_, line); }

 private:
  Ui& ui_;
};

void showMessageText(Ui& ui, editor::EditorState& state, std::string_view text) {
  storeCut(state.messageText, text, editor::kMessageTextMax);
  editor::showMessage(ui, state, state.messageText);
}

}  // namespace

editor::CommandResult improveFillIn(Ui& ui, FillInList& list, editor::EditorState& state) {
  if (!fillInListReady(ui, list, state)) return editor::CommandResult::handled;
  if (!checkFillInGridInMessageBox(ui, list, state)) return editor::CommandResult::done;

  WordIndex index(list);
  editor::EditorScreen screen(ui, state);
  KeyboardAbort abort(ui, 64);
  PlacementContext context(state.puzzle.grid, list, index, screen, abort);
  const ListAddition best = findListAddition(context);
  if (best.entry != nullptr && best.score > 0) {
    layListAddition(context, best);
    showMessageText(
        ui, state,
        "Bessere Gesamtpunktzahl: " + std::to_string(fillInScore(state.puzzle.grid, list)));
    state.modified = true;
  } else {
    editor::showHelpPrompt(ui, state, kNothingToAddPage);
  }
  beepAndReadKey(ui);
  editor::hideMessage(ui, state);
  return editor::CommandResult::done;
}

void improveWithDictionary(Ui& ui, FillInList& list, const DictionaryLookup& lookup,
                           editor::EditorState& state) {
  TimeOfDayRandom random(ui.clock.timeOfDaySeed());
  improveWithDictionary(ui, list, lookup, state, random);
}

void improveWithDictionary(Ui& ui, FillInList& list, const DictionaryLookup& lookup,
                           editor::EditorState& state, RandomNumbers& random) {
  if (list.maxHeight < 2 || list.maxWidth < 2) {
    beep(ui);
    return;
  }
  editor::showMessage(ui, state, "Wie oft verbessern (0 = unendlich) ? ");
  int16_t steps = readInteger(ui);
  if (steps < 1) steps = kEndlessSteps;
  editor::hideMessage(ui, state);

  ScreenPanel panel(ui);
  for (int line : {kStepLine, kPercentLine, kCaptionLine}) panel.clearLine(line);
  panel.write(kCaptionLine, "bestes / probiere:");
  for (int line : {kBestWordLine, kCheckedWordLine, kPatternLine}) panel.clearLine(line);

  WordIndex index(list);
  editor::EditorScreen screen(ui, state);
  KeyboardAbort abort(ui, 1);
  PlacementContext context(state.puzzle.grid, list, index, screen, abort);
  DictionarySlots slots(lookup.dictionary, lookup.options, ui.reporter, abort,
                        lookup.failedSlotPattern);
  DictionaryStep step{context, slots, random, panel};
  for (int number = 1; number <= steps; ++number) {
    const DictionaryAddition best = findDictionaryAddition(step, number);
    bool last = number == steps || context.aborted;
    if (!best.word.empty()) {
      layDictionaryAddition(context, best);
      showMessageText(ui, state, std::string("Hinzugef\x81gtes Wort: ") + best.word);
      state.modified = true;
    } else {
      editor::showHelpPrompt(ui, state, kNothingToAddPage);
      last = true;
    }
    // A in the pause asks to stop as it does during a search.
    if (!last)
      last = pauseSeconds(ui, 1) == kAbortAnswer;
    else
      beepAndReadKey(ui);
    editor::hideMessage(ui, state);
    if (last) break;
  }
  for (int line : {kStepLine, kPercentLine, kCaptionLine, kBestWordLine}) panel.clearLine(line);
}

}  // namespace quiblox::fillin
