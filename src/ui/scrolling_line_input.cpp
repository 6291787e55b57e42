#include "ui/scrolling_line_input.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "platform/keys.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::editor {
namespace {

namespace scan = platform::scan;
namespace ctrl = platform::ctrl;

constexpr uint8_t kCtrlD = 4;   // cursor right, as in readLine
constexpr uint8_t kCtrlS = 19;  // cursor left

class ScrollingField {
 public:
  ScrollingField(Program& program, int16_t maxLength, int width)
      : program_(program),
        console_(program.console),
        column_(program.console.whereX()),
        line_(program.console.whereY()),
        width_(static_cast<size_t>(std::max(1, width))),
        maxLength_(std::min<size_t>(static_cast<size_t>(std::max<int16_t>(0, maxLength)),
                                    kShortTextMax)) {}

  ShortText run() {
    for (;;) {
      const platform::Key key = readKey(program_);
      if (key.extended) {
        extendedKey(key.code);
      } else if (key.code == ctrl::Enter) {
        return cleaned();
      } else {
        plainKey(key.code);
      }
      show();
    }
  }

 private:
  void extendedKey(uint8_t code) {
    switch (code) {
      case scan::Left: if (p_ > 0) --p_; break;
      case scan::Home: p_ = 0; break;
      case scan::Right: if (p_ < text_.size()) ++p_; break;
      case scan::End: p_ = text_.size(); break;
      case scan::Delete: if (p_ < text_.size()) text_.erase(p_, 1); break;
      default: beep(program_);
    }
  }

  void plainKey(uint8_t code) {
    switch (code) {
      case kCtrlS: if (p_ > 0) --p_; return;
      case kCtrlD: if (p_ < text_.size()) ++p_; return;
      case ctrl::Backspace:
        if (p_ > 0) text_.erase(--p_, 1);
        return;
      case ctrl::Escape:
        text_.clear();
        p_ = 0;
        return;
      case ctrl::Tab: code = ' '; break;
      default: break;
    }
    if (code < 32 || text_.size() >= maxLength_) {
      beep(program_);
      return;
    }
    text_.insert(p_++, 1, static_cast<char>(code));
  }

  // Redraws the visible part so that the cursor position lies in it; the
  // cursor may stand behind the last character, which needs a column too.
  void show() {
    if (p_ < first_) first_ = p_;
    if (p_ >= first_ + width_) first_ = p_ - width_ + 1;
    // Scrolling back when the text shrank keeps as much of it in view as fits.
    const size_t end = std::max(text_.size(), p_);
    if (first_ > 0 && end - first_ < width_ - 1) first_ = end >= width_ - 1 ? end - (width_ - 1) : 0;
    std::string visible = text_.substr(std::min(first_, text_.size()), width_);
    visible.resize(width_, ' ');
    console_.gotoXY(column_, line_);
    console_.writeGlyphs(visible);
    console_.gotoXY(column_ + static_cast<int>(p_ - first_), line_);
  }

  ShortText cleaned() const {
    ShortText out = text_;
    trimText(out);
    ShortText collapsed;
    for (char c : out)
      if (!(c == ' ' && !collapsed.empty() && collapsed.back() == ' ')) collapsed.push_back(c);
    return collapsed;
  }

  Program& program_;
  platform::Console& console_;
  const int column_;
  const int line_;
  const size_t width_;
  const size_t maxLength_;
  ShortText text_;
  size_t p_ = 0;      // characters left of the cursor
  size_t first_ = 0;  // the first character shown
};

}  // namespace

ShortText readScrollingLine(Program& program, int16_t maxLength, int width) {
  return ScrollingField(program, maxLength, width).run();
}

}  // namespace quiblox::editor
