// The grid of a finished puzzle: border lines, two print lines per row,
// and what each layout puts into a cell. No letter of the solution is
// ever written: a cell prints blanks, a number, a fill, a clue or arrows.
#include <array>
#include <string>

#include "puzzle/definition_wrap.h"
#include "puzzlefiles/finished_layout.h"

namespace quiblox::puzzlefiles {
namespace {

using printer::Control;

constexpr char kTopLeft = '\xDA', kTopMiddle = '\xC2', kTopRight = '\xBF';
constexpr char kMiddleLeft = '\xC3', kCross = '\xC5', kMiddleRight = '\xB4';
constexpr char kBottomLeft = '\xC0', kBottomMiddle = '\xC1', kBottomRight = '\xD9';
constexpr char kHorizontal = '\xC4', kVertical = '\xB3';

// Clue cells hold 8 columns at 20 cpi: four cell columns at 10 cpi.
constexpr size_t kClueWidth = 8;
constexpr int kClueLines = 4;

size_t cellWidth(const FinishedOutput& run) { return run.layout == Layout::ClueInGrid ? 4 : 5; }

void leftMargin(FinishedOutput& run) {
  if (run.layout == Layout::Coordinates) run.out.blanks(3);
}

void drawBorderLine(FinishedOutput& run, char left, char middle, char right) {
  leftMargin(run);
  const std::string stroke(cellWidth(run), kHorizontal);
  run.out.text(std::string_view(&left, 1));
  for (int column = 1; column <= run.columns; ++column) {
    if (column > 1) run.out.text(std::string_view(&middle, 1));
    run.out.text(stroke);
  }
  run.out.text(std::string_view(&right, 1));
  run.out.newline();
}

void drawColumnLabels(FinishedOutput& run) {
  run.out.blanks(3);
  for (int column = 1; column <= run.columns; ++column) {
    const int index = column - 1;
    const char prefix = index < 26 ? ' ' : static_cast<char>('a' + index / 26 - 1);
    const char letter = static_cast<char>('A' + index % 26);
    run.out.text(std::string{' ', ' ', prefix, letter, ' ', ' '});
  }
  run.out.newline();
}

// A clue line as its cell takes it: a break mark at its end becomes a
// hyphen, others go; a line over 8 is reported and cut; then it is
// centred, the odd blank going behind.
ShortText fitClueLine(FinishedOutput& run, std::string_view wrapped) {
  ShortText line;
  for (size_t i = 0; i < wrapped.size(); ++i) {
    if (wrapped[i] != '|') {
      line.push_back(wrapped[i]);
    } else if (i + 1 == wrapped.size()) {
      line.push_back('-');
    }
  }
  if (line.size() > kClueWidth) {
    run.reporter.line("\"" + line + "\" zu lang!");
    run.reporter.beep();
    line.resize(kClueWidth);
  }
  // Even an empty line is padded: the eight backspaces that follow a line
  // must never reach back over the cell's left border.
  bool atEnd = true;
  while (line.size() < kClueWidth) {
    if (atEnd) {
      line.push_back(' ');
    } else {
      line.insert(line.begin(), ' ');
    }
    atEnd = !atEnd;
  }
  return line;
}

// The clue of a clue cell at 20 cpi, its lines spread over the cell's two
// print lines; ends on the cell's first line, four 10-cpi columns on.
void drawClueCell(FinishedOutput& run, const ShortText& clue) {
  const editor::WrappedLines wrapped =
      editor::wrapDefinition(clue, static_cast<int>(kClueWidth), kClueLines, true);
  int count = 1;
  for (int i = kClueLines; i >= 1; --i) {
    if (!wrapped[static_cast<size_t>(i - 1)].empty()) {
      count = i;
      break;
    }
  }
  std::array<ShortText, kClueLines> lines;
  for (size_t i = 0; i < lines.size(); ++i) lines[i] = fitClueLine(run, wrapped[i]);

  printer::PrinterStream& out = run.out;
  out.control(Control::Pitch20);
  switch (count) {
    case 1:
      out.control(Control::HalfLineFeed);
      out.text(lines[0]);
      out.control(Control::ReverseHalfLineFeed);
      break;
    case 2:
      out.text(lines[0]);
      out.control(Control::Backspace, static_cast<int>(kClueWidth));
      out.control(Control::LineFeed);
      out.text(lines[1]);
      out.control(Control::ReverseLineFeed);
      break;
    case 3:
      out.control(Control::ReverseHalfLineFeed);
      out.text(lines[0]);
      for (size_t i = 1; i < 3; ++i) {
        out.control(Control::Backspace, static_cast<int>(kClueWidth));
        out.control(Control::LineFeed);
        out.text(lines[i]);
      }
      out.control(Control::ReverseLineFeed);
      out.control(Control::ReverseHalfLineFeed);
      break;
    default:
      out.control(Control::ReverseHalfLineFeed);
      out.text(lines[0]);
      for (size_t i = 1; i < 4; ++i) {
        out.control(Control::Backspace, static_cast<int>(kClueWidth));
        out.control(Control::QuarterLineFeed);
        out.control(Control::HalfLineFeed);
        out.text(lines[i]);
      }
      out.control(Control::ReverseQuarterLineFeed, 3);
      out.control(Control::ReverseLineFeed);
      break;
  }
  out.control(Control::Pitch10);
}

// The arrows of the words that start in a cell, each over the same four
// columns.
void drawCellArrows(FinishedOutput& run, int d, int c) {
  const auto markAt = [&run](bool inside, int row, int column) {
    return inside ? run.marks.at(row, column) : '\0';
  };
  const std::array<std::pair<bool, Control>, 6> tests = {{
      {markAt(c > 1, d, c - 1) == kMarkAcrossRight, Control::ArrowRight},
      {markAt(d > 1, d - 1, c) == kMarkAcrossBelow, Control::ArrowDownRight},
      {markAt(d < run.rows, d + 1, c) == kMarkAcrossAbove, Control::ArrowUpRight},
      {markAt(c > 1, d, c - 1) == kMarkDownRight, Control::ArrowRightDown},
      {markAt(d > 1, d - 1, c) == kMarkDownBelow, Control::ArrowDown},
      {markAt(c < run.columns, d, c + 1) == kMarkDownLeft, Control::ArrowLeftDown},
  }};
  // An arrow the profile leaves empty counts as none, so the cell still
  // takes its four columns; without a backspace a second arrow cannot be
  // printed over the first and is left out.
  const bool canOverprint = !printer::controlBytes(run.out.profile(), Control::Backspace).empty();
  bool drawn = false;
  for (const auto& [holds, arrow] : tests) {
    if (!holds || printer::controlBytes(run.out.profile(), arrow).empty()) continue;
    if (drawn && !canOverprint) break;
    if (drawn) run.out.control(Control::Backspace, 4);
    run.out.control(arrow);
    drawn = true;
  }
  if (!drawn) run.out.blanks(4);
}

void drawCell(FinishedOutput& run, int d, int c, int line) {
  printer::PrinterStream& out = run.out;
  switch (run.layout) {
    case Layout::Coordinates: out.blanks(5); return;
    case Layout::Numbered:
      if (line == 1 && run.numbers.at(d, c) > 0) {
        out.control(Control::ReverseHalfLineFeed);
        out.numberLeft(run.numbers.at(d, c), 5);
        out.control(Control::HalfLineFeed);
      } else if (line == 1 && run.blocked(d, c) &&
                 !printer::controlBytes(out.profile(), Control::BlockedCellFill).empty()) {
        out.control(Control::BlockedCellFill);
      } else {
        out.blanks(5);
      }
      return;
    case Layout::ClueInGrid:
      if (line == 2) {
        out.blanks(4);
      } else if (run.marks.at(d, c) != 0) {
        drawClueCell(run, run.cellClue.at(d, c));
      } else {
        drawCellArrows(run, d, c);
      }
      return;
  }
}

}  // namespace

void drawFinishedGrid(FinishedOutput& run) {
  printer::PrinterStream& out = run.out;
  const bool coordinates = run.layout == Layout::Coordinates;
  if (coordinates) drawColumnLabels(run);
  drawBorderLine(run, kTopLeft, kTopMiddle, kTopRight);
  for (int d = 1; d <= run.rows; ++d) {
    for (int line = 1; line <= 2; ++line) {
      if (coordinates && line == 1) out.blanks(3);
      if (coordinates && line == 2) {
        // The row number stands half a line up, between the row's lines.
        out.control(Control::ReverseHalfLineFeed);
        out.numberRight(d, 2);
        out.control(Control::HalfLineFeed);
        out.blanks(1);
      }
      out.text(std::string_view(&kVertical, 1));
      for (int c = 1; c <= run.columns; ++c) {
        drawCell(run, d, c, line);
        out.text(std::string_view(&kVertical, 1));
      }
      if (coordinates && line == 2) {
        out.control(Control::ReverseHalfLineFeed);
        out.numberRight(d, 3);
        out.control(Control::HalfLineFeed);
      }
      out.newline();
    }
    if (d < run.rows) drawBorderLine(run, kMiddleLeft, kCross, kMiddleRight);
  }
  drawBorderLine(run, kBottomLeft, kBottomMiddle, kBottomRight);
  if (coordinates) drawColumnLabels(run);
}

}  // namespace quiblox::puzzlefiles
