// The line being typed, apart from how it is shown: the keys of every line
// input of the program (insert mode, cursor left and right, also Ctrl+S and
// Ctrl+D, Home, End, Del, Backspace, Esc empties the line, Tab is a blank,
// Enter ends) act on the text and the cursor here. The views (the line input
// that takes the rest of the row, the editor's fixed-width field) only draw
// the text and ring the bell when a key is refused.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/short_text.h"
#include "platform/keys.h"
#include "ui/layer.h"

namespace quiblox {

class LineEdit {
 public:
  enum class Step : uint8_t {
    edited,   // the key was taken (it may have changed nothing)
    refused,  // a key beyond the maximum, or one without a meaning here
    entered,  // Enter: the line is done
  };

  // At most maxLength characters (a negative maximum takes none, and no
  // line holds more than a ShortText).
  explicit LineEdit(int16_t maxLength);

  Step press(platform::Key key);

  const ShortText& text() const { return text_; }
  // Characters left of the cursor.
  size_t cursor() const { return cursor_; }
  // The text as the caller gets it: trimmed, every run of blanks inside
  // reduced to one.
  ShortText result() const;

 private:
  Step extended(uint8_t code);
  Step plain(uint8_t code);

  const size_t maxLength_;
  ShortText text_;
  size_t cursor_ = 0;
};

}  // namespace quiblox
