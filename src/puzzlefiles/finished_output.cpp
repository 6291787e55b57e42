#include "puzzlefiles/finished_output.h"

#include "puzzlefiles/finished_layout.h"

namespace quiblox::puzzlefiles {
namespace {

using printer::Control;

// Clue text stands at 20 cpi, and a clue of several lines backs up over
// its cell between them: a profile without these strings cannot place a
// clue inside a cell without pushing the rest of the row out of line.
bool canDrawClueCells(const printer::PrinterProfile& profile) {
  return !printer::controlBytes(profile, Control::Pitch20).empty() &&
         !printer::controlBytes(profile, Control::Backspace).empty();
}

// The title is a file name the user typed: printable bytes only.
ShortText printableTitle(std::string_view title) {
  ShortText printable(title);
  for (char& c : printable) {
    if (byteOf(c) < 32 || byteOf(c) == 127) c = ' ';
  }
  return printable;
}

}  // namespace

void prepareFinishedOutput(FinishedOutput& run) {
  prepareFinishedModel(run, run.puzzle, canDrawClueCells(run.out.profile()));
}

FinishedOutputResult writeFinishedPuzzle(const FinishedPuzzle& puzzle, Layout layout,
                                         printer::PrinterStream& out, Reporter& reporter) {
  FinishedOutput run(puzzle, layout, out, reporter);
  prepareFinishedOutput(run);

  out.control(Control::Init);
  out.control(layout == Layout::ClueInGrid ? Control::Pitch10 : Control::Pitch12);
  out.text(printableTitle(puzzle.title));
  out.newline();
  out.newline();
  drawFinishedGrid(run);
  if (layout != Layout::ClueInGrid) writeClueLists(run);
  out.control(Control::End);
  out.control(Control::FormFeed);
  return FinishedOutputResult{run.cluesWithoutPlace};
}

}  // namespace quiblox::puzzlefiles
