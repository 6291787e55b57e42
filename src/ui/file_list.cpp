// The paged list of files shown beside a file-name question.
#include "ui/file_list.h"

#include <string>

#include "base/text.h"
#include "platform/dos_files.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox {
namespace {

constexpr int kItemWidth = 15;
constexpr int kLinesPerPage = 24;

// Assembles lines from 15-character items and counts the lines written, so
// that a page never runs past the screen without a key wait.
class ColumnWriter {
 public:
  ColumnWriter(Ui& ui, bool fillPage, int lineWidth)
      : ui_(ui), fillPage_(fillPage), lineWidth_(lineWidth) {}

  void add(std::string_view text, bool endLine = false) {
    // On a filled page every page starts at the top left, overwriting the
    // previous one instead of scrolling it away.
    if (fillPage_ && linesOnPage_ == 0 && line_.empty()) ui_.console.gotoXY(1, 1);
    ShortText item(text.substr(0, kShortTextMax));
    fitLength(item, -kItemWidth);
    line_ += item;
    if (endLine || static_cast<long>(line_.size()) + kItemWidth > lineWidth_) writeLine();
  }

  int linesOnPage() const { return linesOnPage_; }

 private:
  void writeLine() {
    fitLength(line_, -lineWidth_);
    ui_.console.writeLine(line_);
    line_.clear();
    if (++linesOnPage_ == kLinesPerPage) {
      // The answer does not stop the list: it is short, and the caller's
      // question still waits below it.
      waitForKeyPrompt(ui_);
      linesOnPage_ = 0;
      // The next line starts over the prompt rather than behind it.
      ui_.console.write(uint8_t{'\r'});
    }
  }

  Ui& ui_;
  const bool fillPage_;
  const int lineWidth_;
  ShortText line_;
  int linesOnPage_ = 0;
};

}  // namespace

ShortText makeFilePattern(std::string_view name) {
  ShortText pattern(name.substr(0, kShortTextMax));
  const size_t separator = pattern.find_last_of("\\/:");
  // Base name starts just after the last separator (or at the start).
  const size_t baseStart = separator == ShortText::npos ? 0 : separator + 1;
  // The extension begins at the first dot of the file name itself: a dot in
  // a directory's name (".\X", "C:\A.B\X.KXD") is no extension.
  const size_t dot = pattern.find('.', baseStart);
  if (dot != ShortText::npos) pattern.erase(baseStart, dot - baseStart);
  pattern.insert(baseStart, 1, '*');
  if (pattern.size() > kShortTextMax) pattern.resize(kShortTextMax);
  return pattern;
}

void listMatchingFiles(Ui& ui, bool fillPage, int lineWidth, std::string_view name) {
  const ShortText pattern = makeFilePattern(name);
  ColumnWriter out(ui, fillPage, lineWidth);
  out.add(std::string_view(pattern).substr(0, kItemWidth), true);
  out.add("", true);
  for (const std::string& file : platform::findFiles(pattern))
    out.add(std::string_view(file).substr(0, 12));
  out.add("", true);
  if (fillPage) {
    while (out.linesOnPage() != 0) out.add("", true);
  } else {
    beepAndReadKey(ui);
  }
}

}  // namespace quiblox
