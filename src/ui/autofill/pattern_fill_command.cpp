#include "ui/autofill/pattern_fill_command.h"

#include <chrono>
#include <string>

#include "autofill/clue_completion.h"
#include "autofill/dictionary_words.h"
#include "autofill/pattern_fill.h"
#include "puzzle/words.h"
#include "ui/editor/editor_screen.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::autofill {

using editor::EditorState;

namespace {

constexpr std::string_view kSolvingRefused = "Sie l\x94sen doch jetzt das R\x84tsel!";
constexpr std::string_view kListQuestion = "W\x94rter aus der Einbau-Liste (J/N) ? ";
constexpr std::string_view kTakeQuestion = "F\x81llung \x81" "bernehmen (J/N) ? ";
constexpr std::string_view kMoreTime = "Weitersuchen: Sekunden (Enter = Ende): ";
// The failed slot is drawn in this colour while its message is shown.
constexpr uint8_t kFailedSlotColor = 12;

bool refusedWhileSolving(Ui& ui, EditorState& state) {
  if (!state.puzzle.solving) return false;
  editor::showMessage(ui, state, kSolvingRefused);
  beepAndReadKey(ui);
  editor::hideMessage(ui, state);
  return true;
}

// Progress in the message box every few milliseconds; Esc or A stops.
class FillScreen final : public FillObserver {
 public:
  FillScreen(Ui& ui, EditorState& state, fillin::AbortCheck& stop)
      : ui_(ui), state_(state), stop_(stop) {}
  bool progress(const FillStatus& status) override {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown_ >= kShowInterval) {
      lastShown_ = now;
      editor::showMessage(ui_, state_,
                          "F\x81llen: " + std::to_string(status.slotsFilled) + " von " +
                              std::to_string(status.slots) + " Pl\x84tzen (bisher " +
                              std::to_string(status.bestSlotsFilled) + "), " +
                              std::to_string(status.restarts) + " Neustarts");
      ui_.console.gotoXY(ui_.console.whereX(), ui_.console.whereY());
    }
    // The report before any work only shows: a key typed ahead stays for
    // the questions.
    return status.wordsTried > 0 && stop_.abortRequested();
  }

 private:
  static constexpr auto kShowInterval = std::chrono::milliseconds(40);
  Ui& ui_;
  EditorState& state_;
  fillin::AbortCheck& stop_;
  std::chrono::steady_clock::time_point lastShown_{};
};

std::string slotPlace(const Slot& slot) {
  return "Zeile " + std::to_string(slot.row) + ", Kol. " + std::to_string(slot.column) + " " +
         (slot.across() ? "waagrecht" : "senkrecht");
}

// Draws the slot's cells in the warning colour (or, with `on` false, as
// they are) and puts the cursor on its first cell when that is on screen.
void markSlot(Ui& ui, EditorState& state, const Slot& slot, bool on) {
  const uint8_t old = ui.console.textColor();
  if (on) ui.console.setTextColor(kFailedSlotColor);
  for (int place = 0; place < slot.length; ++place) {
    const int row = slot.rowAt(place);
    const int column = slot.columnAt(place);
    const char c = state.puzzle.grid.at(row, column);
    editor::putScreenCell(ui, state, column, row, on && c == ' ' ? '\xB0' : c);
  }
  ui.console.setTextColor(old);
}

// Tells why there is no fill and where it failed most often.
void tellNoFill(Ui& ui, EditorState& state, const FillResult& result, std::string_view why) {
  std::string text(why);
  const Slot* hardest =
      result.hardestSlot >= 0 ? &result.slots[static_cast<size_t>(result.hardestSlot)] : nullptr;
  if (hardest != nullptr) {
    text += " Engpa\xE1: " + slotPlace(*hardest);
    markSlot(ui, state, *hardest, true);
  }
  editor::showMessage(ui, state, text);
}

void putBack(Ui& ui, EditorState& state, const editor::Grid& saved) {
  state.puzzle.grid = saved;
  editor::drawGrid(ui, state);
}

// Esc or A at the keyboard.
class KeyboardStop final : public fillin::AbortCheck {
 public:
  explicit KeyboardStop(Ui& ui) : ui_(ui) {}
  bool abortRequested() override { return quiblox::abortRequested(ui_); }

 private:
  Ui& ui_;
};

}  // namespace

void fillPatternCommand(Ui& ui, dictionary::Dictionary& dictionary, const fillin::FillInList& list,
                        EditorState& state) {
  KeyboardStop stop(ui);
  fillPatternCommand(ui, dictionary, list, state, stop);
}

void fillPatternCommand(Ui& ui, dictionary::Dictionary& dictionary, const fillin::FillInList& list,
                        EditorState& state, fillin::AbortCheck& stop) {
  if (refusedWhileSolving(ui, state)) return;
  editor::updateUsedExtent(state);
  const int height = state.usedHeight;
  const int width = state.usedWidth;
  if (findSlots(state.puzzle.grid, height, width).empty()) {
    editor::showMessage(ui, state, "Keine Pl\x84tze zum F\x81llen!");
    beepAndReadKey(ui);
    editor::hideMessage(ui, state);
    return;
  }
  bool fromList = false;
  if (!list.empty()) {
    editor::showMessage(ui, state, kListQuestion);
    fromList = askYesNo(ui);
  }
  const FillWords dictionaryWords = dictionaryFillWords(dictionary, ui.reporter);
  const FillWords listWords = fromList ? listFillWords(list, &dictionaryWords) : FillWords();
  const FillWords& words = fromList ? listWords : dictionaryWords;

  const editor::Grid saved = state.puzzle.grid;
  FillOptions options;
  options.seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() &
                                       0x7FFFFFFF);
  for (;;) {
    options.timeLimitSeconds = state.fillSeconds;
    FillScreen screen(ui, state, stop);
    const FillResult result = fillPattern(saved, height, width, words, options, screen);
    editor::hideMessage(ui, state);
    if (result.end == FillEnd::Filled ||
        (result.end == FillEnd::Stopped && result.slotsFilled > 0)) {
      state.puzzle.grid = result.grid;
      editor::drawGrid(ui, state);
      if (result.end == FillEnd::Stopped) {
        editor::showMessage(ui, state,
                            "Gestoppt: " + std::to_string(result.slotsFilled) + " von " +
                                std::to_string(result.slots.size()) + " Pl\x84tzen gef\x81llt.");
        beepAndReadKey(ui);
      }
      editor::showMessage(ui, state, kTakeQuestion);
      if (askYesNo(ui)) {
        state.modified = true;
        editor::hideMessage(ui, state);
      } else {
        putBack(ui, state, saved);
      }
      return;
    }
    if (result.end == FillEnd::Stopped) {
      putBack(ui, state, saved);
      return;
    }
    if (result.end == FillEnd::NoFill) {
      tellNoFill(ui, state, result, "Keine F\x81llung m\x94glich!");
      beepAndReadKey(ui);
      putBack(ui, state, saved);
      return;
    }
    // The time is up: the user may give it more, or stop here.
    tellNoFill(ui, state, result, "Nichts in " + std::to_string(state.fillSeconds) + " s!");
    beepAndReadKey(ui);
    editor::showMessage(ui, state, kMoreTime);
    const ShortText answer = editor::readMessageLine(ui, 4);
    int seconds = 0;
    for (const char c : answer) {
      if (c < '0' || c > '9') {
        seconds = 0;
        break;
      }
      seconds = seconds * 10 + (c - '0');
    }
    if (seconds <= 0) {
      putBack(ui, state, saved);
      return;
    }
    state.fillSeconds = seconds;
    ++options.seed;
    editor::drawGrid(ui, state);
  }
}

void completeDefinitionsCommand(Ui& ui, dictionary::Dictionary& dictionary, EditorState& state) {
  if (refusedWhileSolving(ui, state)) return;
  const FillWords words = dictionaryFillWords(dictionary, ui.reporter);
  const ClueCompletion result = completeDefinitions(
      state.puzzle.grid, state.puzzle.acrossDefinitions, state.puzzle.downDefinitions, words);
  if (result.added > 0) state.modified = true;
  if (result.outOfMemory) {
    editor::showMessage(ui, state, "Zuwenig Speicher!");
    beepAndReadKey(ui);
  }
  std::string text = std::to_string(result.added) + " Definitionen erg\x84nzt.";
  if (!result.unclued.empty()) text += " Ohne:";
  for (const std::string& word : result.unclued) {
    if (text.size() + 1 + word.size() > editor::kMessageWidth - 4) {
      text += " ...";
      break;
    }
    text += " " + word;
  }
  editor::showMessage(ui, state, text);
  if (result.unclued.empty()) {
    pauseSeconds(ui, 2);
  } else {
    beepAndReadKey(ui);
  }
  editor::hideMessage(ui, state);
}

}  // namespace quiblox::autofill
