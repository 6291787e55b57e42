#include "puzzle/definition_wrap.h"

#include "base/text.h"

namespace quiblox::editor {

namespace {

constexpr int kUnlimitedWidth = 127;
constexpr size_t kRemainderMax = 80;

// Splits `line` at its last break place within `width`; the rest goes to
// `remainder`. `line` is trimmed afterwards; the remainder is not.
void splitLine(ShortText& line, ShortText& remainder, int width, bool marks) {
  int counter = 0;
  size_t breakAt = 0;  // 1-based position of the last character kept; 0 = none
  for (size_t j = 1; j <= line.size(); ++j) {
    if (counter > width) break;
    char c = line[j - 1];
    if (c == ' ') {
      breakAt = j;
    } else if (counter < width &&
               (c == '-' || c == ':' || c == '|' || (j < line.size() && line[j] == '/'))) {
      breakAt = j;
    }
    if (!(marks && c == '|')) ++counter;
  }
  if (!marks && breakAt == 0 && line.size() > static_cast<size_t>(width)) {
    breakAt = static_cast<size_t>(width);
  }
  if (breakAt > 0) {
    storeCut(remainder, std::string_view(line).substr(breakAt), kRemainderMax);
    line.resize(breakAt);
  }
  trimText(line);
}

}  // namespace

WrappedLines wrapDefinition(std::string_view text, int width, int lineCount, bool marks) {
  WrappedLines lines;
  storeCut(lines[0], text);
  if (lineCount <= 1) width = kUnlimitedWidth;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (static_cast<int>(i) + 1 == lineCount) width = kUnlimitedWidth;
    if (lines[i].size() <= static_cast<size_t>(width)) break;
    splitLine(lines[i], lines[i + 1], width, marks);
  }
  return lines;
}

}  // namespace quiblox::editor
