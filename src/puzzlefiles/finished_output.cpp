#include "puzzlefiles/finished_output.h"

#include "puzzle/definition_pairing.h"
#include "puzzle/words.h"
#include "puzzlefiles/finished_layout.h"

namespace quiblox::puzzlefiles {
namespace {

using printer::Control;

// Every word start of one direction with the clue its node gives, paired
// once for the whole run, in reading order.
void collectClues(FinishedOutput& run, bool across) {
  const editor::DefinitionList& list = across ? run.puzzle.across : run.puzzle.down;
  CellTable<ShortText>& clues = across ? run.acrossClue : run.downClue;
  const editor::DefinitionPairing pairing = editor::pairDefinitions(run.grid(), list, across);
  for (const editor::PairedWord& word : pairing.words) {
    if (!word.node) continue;
    clues.at(word.start.row, word.start.column) = printableClue(list.nodeAt(*word.node)->text);
  }
}

void numberWords(FinishedOutput& run) {
  // Kept in 16 bits: a full grid has far more than 255 numbered words.
  uint16_t next = 0;
  for (int row = 1; row <= run.rows; ++row) {
    for (int column = 1; column <= run.columns; ++column) {
      const bool across = !run.acrossClue.at(row, column).empty();
      const bool down = !run.downClue.at(row, column).empty();
      if (across || down) run.numbers.at(row, column) = ++next;
    }
  }
}

// The first free blocked cell of up to three candidates gets the mark.
struct Candidate {
  bool possible;
  int row;
  int column;
  char mark;
};

bool placeMark(FinishedOutput& run, std::initializer_list<Candidate> candidates,
               const ShortText& clue) {
  for (const Candidate& place : candidates) {
    if (!place.possible || !run.blocked(place.row, place.column)) continue;
    if (run.marks.at(place.row, place.column) != 0) continue;
    run.marks.at(place.row, place.column) = place.mark;
    run.cellClue.at(place.row, place.column) = clue;
    return true;
  }
  return false;
}

// Clue text stands at 20 cpi, and a clue of several lines backs up over
// its cell between them: a profile without these strings cannot place a
// clue inside a cell without pushing the rest of the row out of line.
bool canDrawClueCells(const printer::PrinterProfile& profile) {
  return !printer::controlBytes(profile, Control::Pitch20).empty() &&
         !printer::controlBytes(profile, Control::Backspace).empty();
}

void placeClueMarks(FinishedOutput& run) {
  const bool drawable = canDrawClueCells(run.out.profile());
  for (int d = 1; d <= run.rows; ++d) {
    for (int c = 1; c <= run.columns; ++c) {
      const ShortText& across = run.acrossClue.at(d, c);
      if (!across.empty() && !drawable) ++run.cluesWithoutPlace;
      if (!across.empty() && drawable &&
          !placeMark(run,
                     {{c > 1, d, c - 1, kMarkAcrossRight},
                      {d > 1, d - 1, c, kMarkAcrossBelow},
                      {d < run.rows, d + 1, c, kMarkAcrossAbove}},
                     across)) {
        ++run.cluesWithoutPlace;
      }
      const ShortText& down = run.downClue.at(d, c);
      if (!down.empty() && !drawable) ++run.cluesWithoutPlace;
      if (!down.empty() && drawable &&
          !placeMark(run,
                     {{d > 1, d - 1, c, kMarkDownBelow},
                      {c > 1, d, c - 1, kMarkDownRight},
                      {c < run.columns, d, c + 1, kMarkDownLeft}},
                     down)) {
        ++run.cluesWithoutPlace;
      }
    }
  }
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

std::optional<Layout> layoutOf(char letter) {
  switch (letter) {
    case 'I': return Layout::Coordinates;
    case 'S': return Layout::ClueInGrid;
    case 'Z': return Layout::Numbered;
    default: return std::nullopt;
  }
}

bool FinishedOutput::blocked(int row, int column) const {
  const char c = grid().at(row, column);
  return !editor::isGridLetter(c) && c != editor::kBlankCell;
}

ShortText printableClue(std::string_view text) {
  ShortText printable(text);
  bool anything = false;
  for (char& c : printable) {
    if (byteOf(c) < 32 || byteOf(c) == 127) c = ' ';
    if (c != ' ' && c != '|') anything = true;
  }
  return anything ? printable : ShortText{};
}

void prepareFinishedOutput(FinishedOutput& run) {
  const editor::UsedExtent extent = editor::measureUsedExtent(run.grid());
  run.rows = extent.height;
  run.columns = extent.width;
  collectClues(run, true);
  collectClues(run, false);
  if (run.layout == Layout::Numbered) numberWords(run);
  if (run.layout == Layout::ClueInGrid) placeClueMarks(run);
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
