// Showing a help page with its markup, or taking its first line as a prompt;
// the program's own help text loaded with its messages on the screen.
#include <string>

#include "base/text.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox {
namespace {

using helpformat::kHighlightOff;
using helpformat::kHighlightOn;
using helpformat::kInsertMark;
using helpformat::kLineMax;
using helpformat::kPageBreak;
using helpformat::kPageMark;
constexpr uint8_t kMarkColor = 9;
constexpr uint8_t kTextColor = 15;

class PageWriter {
 public:
  explicit PageWriter(platform::Console& console) : console_(console) {}

  void setHighlight(bool on) { highlight_ = on; }

  // Adds a character to the line, writing out a full piece first.
  void append(char c) {
    if (line_.size() >= kLineMax) {
      writeOut();
      atLineStart_ = false;
    }
    line_.push_back(c);
  }

  void insert(std::string_view text) {
    for (char c : text) append(c);
  }

  void endLine() {
    line_.push_back('\n');
    writeOut();
    atLineStart_ = true;
  }

 private:
  void writeOut() {
    size_t start = 0;
    if (highlight_ && atLineStart_ && !line_.empty() && isHighlightable(byteOf(line_[0]))) {
      console_.setTextColor(kMarkColor);
      console_.write(byteOf(line_[0]));
      console_.setTextColor(kTextColor);
      start = 1;
    }
    std::string_view rest = std::string_view(line_).substr(start);
    if (rest.find('"') == std::string_view::npos) {
      console_.write(rest);
    } else {
      for (char c : rest) {
        if (c == '"') {
          insideQuote_ = !insideQuote_;
          console_.setTextColor(insideQuote_ ? kMarkColor : kTextColor);
        } else {
          console_.write(byteOf(c));
        }
      }
    }
    line_.clear();
  }

  static bool isHighlightable(uint8_t ch) { return (ch >= '0' && ch <= '9') || isAsciiLetter(ch); }

  platform::Console& console_;
  std::string line_;
  bool highlight_ = false;
  bool insideQuote_ = false;
  bool atLineStart_ = true;
};

// The first line of the page, as the callers show it: without its CR, with
// a blank after a closing ':' or '?', at most 60 characters.
void takePrompt(Ui& ui, size_t position, std::string_view inserted) {
  const std::string& text = ui.help.text;
  ShortText line;
  for (; position < text.size(); ++position) {
    uint8_t byte = byteOf(text[position]);
    if (byte == kPageMark) return;  // a page without a line end gives no prompt
    if (byte == '\n') break;
    if (byte == kInsertMark) {
      line += inserted;
    } else if (byte != kHighlightOn && byte != kHighlightOff && byte != kPageBreak) {
      line.push_back(text[position]);
    }
    if (line.size() > kShortTextMax) line.resize(kShortTextMax);
  }
  if (position >= text.size()) return;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!line.empty() && (line.back() == ':' || line.back() == '?')) line.push_back(' ');
  storeCut(ui.help.lastPrompt, line, helpformat::kPromptMax);
}

// False when the user stopped the page at a page break.
bool displayPage(Ui& ui, size_t position, std::string_view inserted) {
  const std::string& text = ui.help.text;
  PageWriter writer(ui.console);
  for (; position < text.size(); ++position) {
    uint8_t byte = byteOf(text[position]);
    switch (byte) {
      case kPageMark: return true;  // an unfinished last line is not shown
      case kHighlightOn: writer.setHighlight(true); break;
      case kHighlightOff: writer.setHighlight(false); break;
      case kPageBreak:
        if (waitForKeyPrompt(ui) == kAbortAnswer) return false;
        ui.console.clearScreen();
        // Whatever the line buffer holds goes on at the top of the new screen.
        break;
      case kInsertMark: writer.insert(inserted); break;
      case '\n': writer.endLine(); break;
      default: writer.append(text[position]); break;
    }
  }
  return true;
}

constexpr size_t kNoPage = static_cast<size_t>(-1);

// Where the page's text starts; a page that does not exist answers "Hilfe?".
size_t pagePosition(Ui& ui, uint8_t letter) {
  int16_t start = 0;
  if (letter >= 'A' && letter <= 'Z') start = ui.help.pageStart[letter - 'A'];
  if (start <= 0) {
    ui.console.writeLine("Hilfe?");
    return kNoPage;
  }
  return static_cast<size_t>(start - 1);  // pageStart is 1-based
}

}  // namespace

int16_t loadHelpFile(Ui& ui, std::string_view path) {
  return loadHelpFile(ui.help, ui.heap, ui.reporter, path);
}

int16_t loadHelpBytes(Ui& ui, std::string_view path, std::string_view bytes) {
  return loadHelpBytes(ui.help, ui.heap, ui.reporter, path, bytes);
}

bool showHelpPage(Ui& ui, uint8_t letter, std::string_view inserted) {
  const size_t position = pagePosition(ui, letter);
  if (position == kNoPage) return true;
  return displayPage(ui, position, inserted);
}

ShortText takeHelpPrompt(Ui& ui, uint8_t letter, std::string_view inserted) {
  const size_t position = pagePosition(ui, letter);
  if (position != kNoPage) takePrompt(ui, position, inserted);
  return ui.help.lastPrompt;
}

}  // namespace quiblox
