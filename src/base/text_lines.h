// Lines of a text file's bytes, split as the program's text files are read:
// a Ctrl+Z ends the text (as DOS editors mark the end), LF ends a line and a
// CR right before it belongs to the line end; a CR anywhere else stays in
// the line. A last line without LF counts; an empty text has no lines.
#pragma once

#include <cstddef>
#include <string_view>

namespace quiblox {

class TextLines {
 public:
  explicit TextLines(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\x1a'))) {}

  // The next line without its line end; false when the text is used up.
  bool next(std::string_view& line) {
    if (position_ >= bytes_.size()) return false;
    size_t end = bytes_.find('\n', position_);
    if (end == std::string_view::npos) end = bytes_.size();
    line = bytes_.substr(position_, end - position_);
    position_ = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};

}  // namespace quiblox
