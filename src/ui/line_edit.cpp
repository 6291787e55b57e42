#include "ui/line_edit.h"

#include <algorithm>

#include "base/text.h"

namespace quiblox {
namespace {

namespace scan = platform::scan;
namespace ctrl = platform::ctrl;

constexpr uint8_t kCtrlD = 4;   // cursor right, as in the old editors
constexpr uint8_t kCtrlS = 19;  // cursor left

}  // namespace

LineEdit::LineEdit(int16_t maxLength)
    : maxLength_(maxLength < 0 ? 0
                               : std::min<size_t>(static_cast<size_t>(maxLength), kShortTextMax)) {}

LineEdit::Step LineEdit::press(platform::Key key) {
  if (key.extended) return extended(key.code);
  if (key.code == ctrl::Enter) return Step::entered;
  return plain(key.code);
}

LineEdit::Step LineEdit::extended(uint8_t code) {
  switch (code) {
    case scan::Left:
      if (cursor_ > 0) --cursor_;
      break;
    case scan::Home: cursor_ = 0; break;
    case scan::Right:
      if (cursor_ < text_.size()) ++cursor_;
      break;
    case scan::End: cursor_ = text_.size(); break;
    case scan::Delete:
      if (cursor_ < text_.size()) text_.erase(cursor_, 1);
      break;
    default: return Step::refused;
  }
  return Step::edited;
}

LineEdit::Step LineEdit::plain(uint8_t code) {
  switch (code) {
    case kCtrlS:
      if (cursor_ > 0) --cursor_;
      return Step::edited;
    case kCtrlD:
      if (cursor_ < text_.size()) ++cursor_;
      return Step::edited;
    case ctrl::Backspace:
      if (cursor_ > 0) text_.erase(--cursor_, 1);
      return Step::edited;
    case ctrl::Escape:
      text_.clear();
      cursor_ = 0;
      return Step::edited;
    case ctrl::Tab: code = ' '; break;
    default: break;
  }
  if (code < 32 || text_.size() >= maxLength_) return Step::refused;
  text_.insert(cursor_++, 1, static_cast<char>(code));
  return Step::edited;
}

ShortText LineEdit::result() const {
  ShortText out = text_;
  trimText(out);
  ShortText collapsed;
  for (char c : out)
    if (!(c == ' ' && !collapsed.empty() && collapsed.back() == ' ')) collapsed.push_back(c);
  return collapsed;
}

}  // namespace quiblox
