// Lines of a text file's bytes, split as the program's text files are read:
// a Ctrl+Z ends the text (as DOS editors mark the end), LF ends a line and a
// CR right before it belongs to the line end, as does a CR that ends the
// text (a file cut after the CR of its last CR LF); a CR anywhere else stays
// in the line. A last line without LF counts; an empty text has no lines.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace quiblox {

class TextLines {
 public:
  explicit TextLines(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\x1a'))) {}

  // The next line without its line end; false when the text is used up.
  bool next(std::string_view& line) {
    if (position_ >= bytes_.size()) return false;
    const char* start = bytes_.data() + position_;
    const size_t left = bytes_.size() - position_;
    const void* lineFeed = std::memchr(start, '\n', left);
    size_t length = lineFeed != nullptr
                        ? static_cast<size_t>(static_cast<const char*>(lineFeed) - start)
                        : left;
    position_ += length + 1;
    if (length > 0 && start[length - 1] == '\r') --length;
    line = std::string_view(start, length);
    return true;
  }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};

}  // namespace quiblox
