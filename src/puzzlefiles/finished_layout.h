// What the parts of one finished-puzzle run share: the printed extent, the
// clue of every word (paired once, in reading order), the numbers of the
// numbered layout and the clue cells of the clue-in-grid layout.
#pragma once

#include <cstdint>
#include <vector>

#include "base/reporter.h"
#include "base/short_text.h"
#include "puzzle/grid.h"
#include "printer/printer_stream.h"
#include "puzzlefiles/finished_output.h"

namespace quiblox::puzzlefiles {

// Values per cell of the printed grid, rows 1..50 and columns 1..60.
template <typename T>
class CellTable {
 public:
  CellTable() : cells_(static_cast<size_t>(editor::kGridRows) * editor::kGridColumns) {}
  T& at(int row, int column) { return cells_[indexOf(row, column)]; }
  const T& at(int row, int column) const { return cells_[indexOf(row, column)]; }

 private:
  static size_t indexOf(int row, int column) {
    return static_cast<size_t>(row - 1) * editor::kGridColumns + static_cast<size_t>(column - 1);
  }
  std::vector<T> cells_;
};

// Where a clue-in-grid clue stands, seen from its clue cell: the mark
// names the direction of the word and the side its first letter lies on.
inline constexpr char kMarkAcrossRight = 'W';  // word starts right of the clue cell
inline constexpr char kMarkAcrossBelow = 'V';  // ... below it
inline constexpr char kMarkAcrossAbove = 'X';  // ... above it
inline constexpr char kMarkDownRight = 'R';
inline constexpr char kMarkDownBelow = 'S';
inline constexpr char kMarkDownLeft = 'T';

struct FinishedOutput {
  FinishedOutput(const FinishedPuzzle& puzzleIn, Layout layoutIn, printer::PrinterStream& outIn,
                 Reporter& reporterIn)
      : puzzle(puzzleIn), layout(layoutIn), out(outIn), reporter(reporterIn) {}

  const FinishedPuzzle& puzzle;
  Layout layout;
  printer::PrinterStream& out;
  Reporter& reporter;

  int rows = 0;     // last row holding anything but blanks
  int columns = 0;  // last column holding anything but blanks, over those rows

  // The clue of the word starting at a cell, made printable; empty for no
  // word, no definition, or a definition with nothing to print.
  CellTable<ShortText> acrossClue;
  CellTable<ShortText> downClue;
  // Numbered layout: the number of a start cell, 0 for none.
  CellTable<uint16_t> numbers;
  // Clue-in-grid layout: the mark of a clue cell (0 for none) and the clue
  // it holds.
  CellTable<char> marks;
  CellTable<ShortText> cellClue;
  int cluesWithoutPlace = 0;

  const editor::Grid& grid() const { return puzzle.grid; }
  const CellTable<ShortText>& clues(bool across) const { return across ? acrossClue : downClue; }
  // Neither a letter nor a blank.
  bool blocked(int row, int column) const;
};

// A clue text as it may reach the printer: bytes below 32 and 127 become
// blanks, so a clue cannot carry printer commands; a text with nothing
// but blanks and break marks counts as none (empty).
ShortText printableClue(std::string_view text);

// Extent and clues of every word; numbers or clue cells for the layout.
void prepareFinishedOutput(FinishedOutput& run);
// The grid with its borders (and, for coordinates, labels).
void drawFinishedGrid(FinishedOutput& run);
// The "Waagrecht:" and "Senkrecht:" lists of the coordinate and numbered
// layouts.
void writeClueLists(FinishedOutput& run);

}  // namespace quiblox::puzzlefiles
