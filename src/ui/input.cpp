// Every key the program reads passes through here, and so do the small
// dialogues built on single keys. Nothing here has a screen layout of its
// own: output goes to the console's current cursor position.
#include "ui/input.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "platform/keys.h"
#include "platform/text_screen.h"
#include "ui/line_edit.h"
#include "ui/ui.h"

namespace quiblox {
namespace {

namespace scan = platform::scan;
namespace ctrl = platform::ctrl;

constexpr int kTicksPerSecond = 18;

bool isLowerAscii(uint8_t ch) { return ch >= 'a' && ch <= 'z'; }

// The on-screen image of the line being edited. The field starts at the
// cursor and stays on its row: it is drawn in place, never written through
// the console's wrapping, so that what is shown is always what is held,
// whatever the prompt before it. The cursor never leaves the last column; a
// text longer than the room left on the row is shown as the window of it
// that holds the cursor.
class LineEditor {
 public:
  LineEditor(Ui& ui, int16_t maxLength)
      : ui_(ui),
        console_(ui.console),
        edit_(maxLength),
        column_(ui.console.whereX()),
        row_(ui.console.whereY()),
        width_(static_cast<size_t>(platform::TextScreen::kColumns - column_ + 1)) {}

  ShortText run() {
    for (;;) {
      switch (edit_.press(readKey(ui_))) {
        case LineEdit::Step::entered: console_.newLine(); return edit_.result();
        case LineEdit::Step::refused: beep(ui_); break;
        case LineEdit::Step::edited: break;
      }
      show();
    }
  }

 private:
  // Chooses the shown window so that it holds the cursor (after the last
  // character only when that still fits the row) and shows as much of the
  // text as the row takes.
  void placeWindow() {
    const size_t n = edit_.text().size();
    const size_t p = edit_.cursor();
    first_ = std::min(first_, n > width_ ? n - width_ : size_t{0});
    if (p < first_) first_ = p;
    const size_t lastShown = p < n ? width_ - 1 : width_;
    if (p - first_ > lastShown) first_ = p - lastShown;
  }

  void show() {
    placeWindow();
    std::string cells = edit_.text().substr(first_, width_);
    const size_t used = cells.size();
    // Blanks over what the field showed before and holds no more.
    if (cells.size() < shown_) cells.append(shown_ - cells.size(), ' ');
    shown_ = used;
    console_.writeAt(column_, row_, cells);
    const int cursor = column_ + static_cast<int>(edit_.cursor() - first_);
    console_.gotoXY(std::min(cursor, platform::TextScreen::kColumns), row_);
  }

  Ui& ui_;
  platform::Console& console_;
  LineEdit edit_;
  const int column_;  // where the field starts
  const int row_;
  const size_t width_;  // columns from the start to the end of the row
  size_t first_ = 0;    // index of the first character shown
  size_t shown_ = 0;    // cells of the row the field has written
};

// A decimal integer that fits 16 bits, the whole text; nothing else converts.
bool convertDecimal(std::string_view text, int16_t& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc{} && ptr == end;
}

}  // namespace

void beep(Ui& ui) { ui.console.write(ctrl::Bell); }

platform::Key readKey(Ui& ui) { return ui.console.readKey(); }

platform::Key beepAndReadKey(Ui& ui) {
  beep(ui);
  return readKey(ui);
}

platform::Key readKeyUpper(Ui& ui) {
  platform::Key key = readKey(ui);
  if (!key.extended && isLowerAscii(key.code)) key.code = static_cast<uint8_t>(key.code - 32);
  return key;
}

uint8_t readCommandKey(Ui& ui) {
  const platform::Key key = readKeyUpper(ui);
  return key.extended ? uint8_t{'?'} : key.code;
}

uint8_t readAnswerKey(Ui& ui) {
  const uint8_t code = readCommandKey(ui);
  return code == ctrl::Escape ? kAbortAnswer : code;
}

uint8_t readLetterKey(Ui& ui) {
  for (;;) {
    const uint8_t code = readCommandKey(ui);
    if (isCapital(code)) return code;
  }
}

bool askYesNo(Ui& ui) {
  for (;;) {
    // Only a key typed for the question answers it: pasted text that
    // happens to hold a J must not discard a puzzle or replace a file.
    const platform::Key key = readKeyUpper(ui);
    if (key.extended || key.pasted) continue;
    uint8_t code = key.code;
    if (code == ctrl::Enter) code = 'N';
    if (code == 'J' || code == 'N') {
      ui.console.write(code);
      return code == 'J';
    }
  }
}

void flushKeyboard(Ui& ui) {
  while (ui.console.keyWaiting()) readKey(ui);
}

uint8_t pauseSeconds(Ui& ui, int16_t seconds) {
  flushKeyboard(ui);
  uint8_t answer = 0;
  // A negative count would otherwise run down through the whole int16 range.
  int16_t remaining = seconds < 0 ? int16_t{0} : seconds;
  if (remaining == 0) return answer;
  uint16_t previous = ui.clock.ticks();
  while (remaining != 0) {
    // Absolute differences: a counter that wraps at midnight or at the end
    // of its word only shortens this second, it never makes it endless.
    int elapsed = 0;
    while (elapsed < kTicksPerSecond) {
      const uint16_t now = ui.clock.ticks();
      elapsed += std::abs(static_cast<int>(now) - static_cast<int>(previous));
      previous = now;
      // Watching for a key on every reading ends the pause as soon as one
      // arrives, not only at the end of the current second.
      if (ui.console.keyWaiting()) break;
    }
    --remaining;
    if (ui.console.keyWaiting()) {
      // Esc answers a pause as it answers a key wait: as the abort 'A', so
      // that a loop pausing between its steps can be stopped with it.
      answer = readAnswerKey(ui);
      remaining = 0;
    }
  }
  return answer;
}

uint8_t beepAndPause(Ui& ui) {
  beep(ui);
  return pauseSeconds(ui, 4);
}

ShortText readLine(Ui& ui, int16_t maxLength) { return LineEditor(ui, maxLength).run(); }

int16_t readInteger(Ui& ui) {
  ShortText text = readLine(ui, 20);
  if (text.empty()) text = "0";
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') text[0] = '0';
  int16_t value = 0;
  if (!convertDecimal(text, value)) return 0;
  return negative ? static_cast<int16_t>(-value) : value;
}

int16_t readIntegerInRange(Ui& ui, std::string_view prompt, int16_t low, int16_t high) {
  for (;;) {
    ui.console.write(prompt);
    ui.console.write(" (" + std::to_string(low) + "-" + std::to_string(high) + "): ");
    const int16_t value = readInteger(ui);
    if (value >= low && value <= high) return value;
  }
}

uint8_t waitForKeyPrompt(Ui& ui) {
  ui.console.gotoXY(1, 25);
  beep(ui);
  ui.console.write("Taste dr\x81" "cken...");
  return readAnswerKey(ui);
}

uint8_t readMenuKey(Ui& ui) {
  auto& console = ui.console;
  console.newLine();
  console.write("Eingabe (erster Buchstabe): ");
  const platform::Key typed = readKeyUpper(ui);
  uint8_t key = typed.code;
  if (typed.extended)
    key = key == scan::F1 ? uint8_t{'H'} : uint8_t{'?'};
  else if (key == ctrl::Enter || key == ctrl::Escape)
    key = 'V';
  console.write(key);
  console.newLine();
  return key;
}

bool abortRequested(Ui& ui) {
  if (!ui.console.keyWaiting()) return false;
  return readAnswerKey(ui) == kAbortAnswer;
}

}  // namespace quiblox
