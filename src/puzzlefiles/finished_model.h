// The finished puzzle as solvers get it, worked out once from the grid and
// the two definition lists, for whatever draws it: the printer stream of
// ^F, the page renderer and the ipuz export. It holds the printed extent,
// the clue of every word (paired once, in reading order), the numbers of
// the numbered layout and the clue cells of the clue-in-grid layout. No
// screen, no printer and no file is involved.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/direction.h"
#include "base/short_text.h"
#include "puzzle/definition_list.h"
#include "puzzle/grid.h"

namespace quiblox::puzzlefiles {

enum class Layout : char { Coordinates = 'I', ClueInGrid = 'S', Numbered = 'Z' };

// The layout a mode letter names, if any.
std::optional<Layout> layoutOf(char letter);

// What a run reads. The lists are taken as they are: the caller puts them
// into grid order first, so that repeated words take their clues in list
// order.
struct FinishedPuzzle {
  const editor::Grid& grid;
  const editor::DefinitionList& across;
  const editor::DefinitionList& down;
  ShortText title;
};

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

// One defined word of the finished puzzle.
struct FinishedClue {
  Direction direction = Direction::Across;
  int row = 0, column = 0;  // its first letter
  int length = 0;           // its letter cells, from the first on
  int number = 0;           // its start cell's number, in reading order
  ShortText text;           // printable (see printableClue), break marks kept
  // Clue-in-grid layout: the clue cell and its mark; row 0 for a word
  // without a free blocked cell beside it.
  int clueRow = 0, clueColumn = 0;
  char mark = 0;
};

// An arrow in the first letter cell of a clue-in-grid word: the mark of
// the clue cell it comes from.
struct CellArrow {
  char mark = 0;
};

struct FinishedModel {
  FinishedModel(const editor::Grid& gridIn, Layout layoutIn) : grid(gridIn), layout(layoutIn) {}

  const editor::Grid& grid;
  Layout layout;

  int rows = 0;     // last row holding anything but blanks
  int columns = 0;  // last column holding anything but blanks, over those rows

  // Every defined word of each direction, in reading order of its start.
  std::vector<FinishedClue> across;
  std::vector<FinishedClue> down;

  // The clue of the word starting at a cell, made printable; empty for no
  // word, no definition, or a definition with nothing to print.
  CellTable<ShortText> acrossClue;
  CellTable<ShortText> downClue;
  // The number of a start cell of a defined word, 0 for none (printed in
  // the numbered layout only).
  CellTable<uint16_t> numbers;
  // Clue-in-grid layout: the mark of a clue cell (0 for none) and the clue
  // it holds.
  CellTable<char> marks;
  CellTable<ShortText> cellClue;
  int cluesWithoutPlace = 0;

  const std::vector<FinishedClue>& clues(Direction direction) const {
    return direction == Direction::Across ? across : down;
  }
  const CellTable<ShortText>& cluesAt(Direction direction) const {
    return direction == Direction::Across ? acrossClue : downClue;
  }
  // Neither a letter nor a blank.
  bool blocked(int row, int column) const;
  bool letter(int row, int column) const { return editor::isGridLetter(grid.at(row, column)); }
  // Clue-in-grid layout: the marks of the clue cells whose words start in
  // this cell, in the order the printer stream draws their arrows (right,
  // down-right, up-right, right-down, down, left-down).
  std::vector<char> arrowsInto(int row, int column) const;
};

// A clue text as it may reach paper: bytes below 32 and 127 become blanks,
// so a clue cannot carry printer commands; a text with nothing but blanks
// and break marks counts as none (empty).
ShortText printableClue(std::string_view text);

// A clue text without its break marks ("|"), as lists show it.
ShortText clueWithoutMarks(std::string_view text);

// The model of one layout. `clueCellsPlaceable` false places no clue cell
// (a printer that cannot draw them): every defined word counts as without
// a place.
void prepareFinishedModel(FinishedModel& model, const FinishedPuzzle& puzzle,
                          bool clueCellsPlaceable = true);

// Column labels of the coordinate layout: A..Z, aA..aZ, bA..bH.
ShortText columnLabel(int column);

}  // namespace quiblox::puzzlefiles
