#include "ui/scrolling_line_input.h"

#include <algorithm>
#include <string>

#include "ui/input.h"
#include "ui/line_edit.h"
#include "ui/ui.h"

namespace quiblox::editor {
namespace {

class ScrollingField {
 public:
  ScrollingField(Ui& ui, int16_t maxLength, int width)
      : ui_(ui),
        console_(ui.console),
        edit_(maxLength),
        column_(ui.console.whereX()),
        line_(ui.console.whereY()),
        width_(static_cast<size_t>(std::max(1, width))) {}

  ShortText run() {
    for (;;) {
      switch (edit_.press(readKey(ui_))) {
        case LineEdit::Step::entered: return edit_.result();
        case LineEdit::Step::refused: beep(ui_); break;
        case LineEdit::Step::edited: break;
      }
      show();
    }
  }

 private:
  // Redraws the visible part so that the cursor position lies in it; the
  // cursor may stand behind the last character, which needs a column too.
  void show() {
    const ShortText& text = edit_.text();
    const size_t p = edit_.cursor();
    if (p < first_) first_ = p;
    if (p >= first_ + width_) first_ = p - width_ + 1;
    // Scrolling back when the text shrank keeps as much of it in view as fits.
    const size_t end = std::max(text.size(), p);
    if (first_ > 0 && end - first_ < width_ - 1)
      first_ = end >= width_ - 1 ? end - (width_ - 1) : 0;
    std::string visible = text.substr(std::min(first_, text.size()), width_);
    visible.resize(width_, ' ');
    console_.gotoXY(column_, line_);
    console_.writeGlyphs(visible);
    console_.gotoXY(column_ + static_cast<int>(p - first_), line_);
  }

  Ui& ui_;
  platform::Console& console_;
  LineEdit edit_;
  const int column_;
  const int line_;
  const size_t width_;
  size_t first_ = 0;  // the first character shown
};

}  // namespace

ShortText readScrollingLine(Ui& ui, int16_t maxLength, int width) {
  return ScrollingField(ui, maxLength, width).run();
}

}  // namespace quiblox::editor
