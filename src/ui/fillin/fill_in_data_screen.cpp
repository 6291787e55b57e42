#include "ui/fillin/fill_in_data_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "fillin/fill_in_list.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::fillin {
namespace {

constexpr int kLinesPerPage = 24;
constexpr int kBandWidth = 79;

std::string rightAligned(int number, size_t width) {
  std::string text = std::to_string(number);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Counts the lines written; a full page waits for a key and starts anew.
class Pager {
 public:
  explicit Pager(Ui& ui) : ui_(ui) {}

  void write(std::string_view text) { ui_.console.write(text); }
  void newLine() {
    ui_.console.newLine();
    countLines(1);
  }
  void countLines(int lines) {
    lines_ += lines;
    if (lines_ < kLinesPerPage) return;
    lines_ = 0;
    if (waitForKeyPrompt(ui_) == kAbortAnswer) stopped_ = true;
    ui_.console.clearScreen();
  }
  bool stopped() const { return stopped_; }
  void finish() {
    if (lines_ > 0) waitForKeyPrompt(ui_);
  }

 private:
  Ui& ui_;
  int lines_ = 0;
  bool stopped_ = false;
};

void showPoints(const FillInList& list, Pager& pager) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    pager.write(std::string(1, letter) + "=" + rightAligned(list.points(letter), 2) + "  ");
    if (letter == 'M' || letter == 'Z') pager.newLine();
  }
  std::array<char, kLetters> byPoints;
  for (int i = 0; i < kLetters; ++i) byPoints[static_cast<size_t>(i)] = static_cast<char>('A' + i);
  std::stable_sort(byPoints.begin(), byPoints.end(),
                   [&](char a, char b) { return list.points(a) > list.points(b); });
  for (size_t i = 0; i < byPoints.size(); ++i) {
    pager.write(rightAligned(list.points(byPoints[i]), 2) + "=" + std::string(1, byPoints[i]) +
                "  ");
    if (i == 12 || i == 25) pager.newLine();
  }
}

void showWords(const FillInList& list, Pager& pager) {
  pager.write("W\x94rterliste (" + std::to_string(list.wordCount()) + "):");
  pager.newLine();
  std::array<std::vector<const FillInEntry*>, kMaxWordLength + 1> byLength;
  list.forEachEntry(
      [&](const FillInEntry& entry) { byLength[entry.word.size()].push_back(&entry); });
  for (const std::vector<int>& band : wordLengthBands(list)) {
    size_t rows = 0;
    for (int length : band) rows = std::max(rows, byLength[static_cast<size_t>(length)].size());
    for (size_t row = 0; row < rows; ++row) {
      if (pager.stopped()) return;
      std::string line;
      for (int length : band) {
        const auto& words = byLength[static_cast<size_t>(length)];
        line +=
            row < words.size() ? words[row]->word : std::string(static_cast<size_t>(length), ' ');
        line += ' ';
      }
      pager.write(line);
      pager.newLine();
    }
  }
}

}  // namespace

std::vector<std::vector<int>> wordLengthBands(const FillInList& list) {
  std::array<bool, kMaxWordLength + 1> present{};
  list.forEachEntry([&](const FillInEntry& entry) { present[entry.word.size()] = true; });
  std::vector<std::vector<int>> bands;
  int width = 0;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    if (!present[static_cast<size_t>(length)]) continue;
    if (bands.empty() || width + length + 1 > kBandWidth) {
      bands.emplace_back();
      width = 0;
    }
    bands.back().push_back(length);
    width += length + 1;
  }
  return bands;
}

void showFillInData(Ui& ui, const FillInList& list) {
  Pager pager(ui);
  pager.write("H\x94he x Breite: " + std::to_string(list.maxHeight) + "x" +
              std::to_string(list.maxWidth));
  pager.newLine();
  pager.write("Jedes Wort darf ");
  pager.write(list.eachWordOnce ? "einmal" : "mehrmals");
  showHelpPage(ui, 'L');
  pager.countLines(2);
  showPoints(list, pager);
  if (!pager.stopped()) showWords(list, pager);
  pager.finish();
}

}  // namespace quiblox::fillin
