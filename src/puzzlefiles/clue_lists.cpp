// The lists under the grid of the coordinate and numbered layouts, within
// 90 columns, with a page fed where the page would run over 66 lines.
#include <string>
#include <vector>

#include "puzzlefiles/finished_layout.h"

namespace quiblox::puzzlefiles {
namespace {

using printer::Control;

constexpr int kLineWidth = 90;
constexpr int kPageLines = 66;

struct ListWriter {
  FinishedOutput& run;
  int lineLength = 0;  // columns used on the current line
  ShortText pending;   // numbered: the last entry, not yet written;
                       // coordinates: what goes in front of the count

  void text(std::string_view bytes) {
    run.out.text(bytes);
    lineLength += static_cast<int>(bytes.size());
  }
  void newline(std::string_view prefix) {
    run.out.newline();
    lineLength = 0;
    text(prefix);
  }

  // The text at the end of the line, broken at its last blank that still
  // fits; with keepFirstBlank the blanks of the text's first run of blanks
  // do not count when no later blank fits (they tie an entry's number to
  // its first word, also when the clue begins with a blank or with a
  // control character printed as one). Whatever does not fit goes whole
  // onto a new line after `prefix`.
  void writeWrapped(std::string_view prefix, std::string_view textIn, bool keepFirstBlank) {
    std::string rest(textIn);
    if (lineLength + static_cast<int>(rest.size()) > kLineWidth) {
      size_t first = std::string::npos, last = std::string::npos;
      for (size_t i = 0; i < rest.size() && lineLength + static_cast<int>(i) + 1 <= kLineWidth;
           ++i) {
        if (rest[i] != ' ') continue;
        if (first == std::string::npos) first = i;
        last = i;
      }
      if (keepFirstBlank && first != std::string::npos) {
        size_t firstRunEnd = first;
        while (firstRunEnd + 1 < rest.size() && rest[firstRunEnd + 1] == ' ') ++firstRunEnd;
        if (last <= firstRunEnd) last = std::string::npos;
      }
      if (last != std::string::npos) {
        text(std::string_view(rest).substr(0, last));
        rest.erase(0, last + 1);
      }
      newline(prefix);
    }
    text(rest);
  }

  // After a coordinate entry: the separator, or a new line that starts
  // with it.
  void separator() {
    if (lineLength + 3 > kLineWidth) {
      newline("   - ");
    } else {
      text(" - ");
    }
    pending.clear();
  }

  // The count that closes a coordinate line.
  void closeWithCount(int blockedCells) {
    const ShortText count = pending + "(" + std::to_string(blockedCells) + ")";
    if (static_cast<int>(count.size()) + lineLength > kLineWidth) newline("   ");
    text(count);
    newline("");
  }
};

void writeNumberedPass(FinishedOutput& run, ListWriter& writer, Direction direction) {
  for (int d = 1; d <= run.rows; ++d) {
    for (int c = 1; c <= run.columns; ++c) {
      const ShortText& clue = run.cluesAt(direction).at(d, c);
      const uint16_t number = run.numbers.at(d, c);
      if (clue.empty() || number == 0) continue;
      if (!writer.pending.empty()) writer.writeWrapped("", writer.pending, true);
      writer.pending = std::to_string(number) + " " + clueWithoutMarks(clue) + "; ";
    }
  }
  if (!writer.pending.empty()) {
    ShortText& last = writer.pending;
    last.pop_back();  // the blank of "; "
    last.pop_back();  // the ';'
    // A clue that ends in a full stop gets no second one.
    if (last.empty() || last.back() != '.') last.push_back('.');
    writer.writeWrapped("", last, true);
  }
  writer.newline("");
}

int blockedInRow(const FinishedOutput& run, int d) {
  int count = 0;
  for (int c = 1; c <= run.columns; ++c) count += run.blocked(d, c) ? 1 : 0;
  return count;
}

int blockedInColumn(const FinishedOutput& run, int c) {
  int count = 0;
  for (int d = 1; d <= run.rows; ++d) count += run.blocked(d, c) ? 1 : 0;
  return count;
}

void writeCoordinateRows(FinishedOutput& run, ListWriter& writer) {
  for (int d = 1; d <= run.rows; ++d) {
    run.out.numberRight(d, 2);
    run.out.blanks(1);
    writer.lineLength = 3;
    writer.pending = "- ";
    for (int c = 1; c <= run.columns; ++c) {
      const ShortText& clue = run.acrossClue.at(d, c);
      if (clue.empty()) continue;
      writer.writeWrapped("   ", clueWithoutMarks(clue), false);
      writer.separator();
    }
    writer.closeWithCount(blockedInRow(run, d));
  }
}

// Every down clue of a column, however many the column holds.
void writeCoordinateColumns(FinishedOutput& run, ListWriter& writer) {
  for (int c = 1; c <= run.columns; ++c) {
    const int index = c - 1;
    const char prefix = index < 26 ? ' ' : static_cast<char>('a' + index / 26 - 1);
    run.out.text(std::string{prefix, static_cast<char>('A' + index % 26), ' '});
    writer.lineLength = 3;
    writer.pending = "- ";
    for (int d = 1; d <= run.rows; ++d) {
      const ShortText& clue = run.downClue.at(d, c);
      if (clue.empty()) continue;
      writer.writeWrapped("   ", clueWithoutMarks(clue), false);
      writer.separator();
    }
    writer.closeWithCount(blockedInColumn(run, c));
  }
}

void twoNewlines(FinishedOutput& run) {
  run.out.newline();
  run.out.newline();
}

}  // namespace

void writeClueLists(FinishedOutput& run) {
  const bool numbered = run.layout == Layout::Numbered;
  const int estimate = numbered ? 6 * run.rows + 10 : 4 * run.rows + run.columns + 12;
  if (estimate > kPageLines) {
    run.out.control(Control::FormFeed);
  } else {
    twoNewlines(run);
  }
  ListWriter writer{run, 0, {}};

  run.out.text("Waagrecht:");
  twoNewlines(run);
  writer.lineLength = 0;
  writer.pending.clear();
  if (numbered) {
    writeNumberedPass(run, writer, Direction::Across);
  } else {
    writeCoordinateRows(run, writer);
  }

  if (2 * run.rows + 6 > kPageLines) {
    run.out.control(Control::FormFeed);
  } else {
    twoNewlines(run);
  }
  run.out.text("Senkrecht:");
  twoNewlines(run);
  writer.lineLength = 0;
  writer.pending.clear();
  if (numbered) {
    writeNumberedPass(run, writer, Direction::Down);
  } else {
    writeCoordinateColumns(run, writer);
  }
}

}  // namespace quiblox::puzzlefiles
