// The grid commands that change many cells at once, without their
// questions: each takes the answers, checks them, changes the grid and
// reports the change to a GridObserver. A refused request changes nothing.
// The dialogues that ask for the answers live with the editor screen.
#pragma once

#include <string_view>

#include "puzzle/definition_pairing.h"
#include "puzzle/grid.h"
#include "puzzle/grid_observer.h"
#include "puzzle/puzzle.h"

namespace quiblox::editor {

enum class GridEdit {
  done,       // cells changed
  unchanged,  // allowed, but no cell changed
  refused,    // the request was not carried out
};

// ^C: a grid file line cannot hold LF or Ctrl+Z, so neither may go into a
// cell by replacement.
bool isStorableReplacement(char c);

// ^C: every cell holding `oldChar` gets `newChar`. Refused for a new
// character that is not storable.
GridEdit replaceCharacter(Grid& grid, char oldChar, char newChar, GridObserver& observer);

// ^Z: the four row and column actions at the cursor.
enum class LineAction { insertRow, insertColumn, deleteRow, deleteColumn };
// The action for the two answers ('Z'/'K', then 'E'/'L'); false for any other.
bool lineActionFor(char rowOrColumn, char insertOrDelete, LineAction& action);
GridEdit insertDeleteLine(Grid& grid, LineAction action, int cursorRow, int cursorCol,
                          GridObserver& observer);

// ^I: cell (i, j) and cell (j, i) change places for 1 <= i < j <= 50;
// columns 51..60 stay.
void transposeSquare(Grid& grid);
// ^I as a whole: transposes the grid, exchanges the lists and aligns them.
// Returns what alignment removed.
AlignResult transposeGrid(Puzzle& puzzle, GridObserver& observer);

// ^T: a rectangle of cells.
struct Block {
  int row = 1;
  int column = 1;
  int height = 1;
  int width = 1;
  int lastRow() const { return row + height - 1; }
  int lastColumn() const { return column + width - 1; }
};
bool blockInsideGrid(const Block& block);
// The corner test: whether a corner of `source` lies inside `target`; for
// blocks of the same size, whether they overlap.
bool blocksOverlap(const Block& source, const Block& target);
// The checks of the answers in the order they are asked.
inline bool validBlockHeight(int height) { return height >= 1 && height <= kGridRows; }
inline bool validBlockWidth(int width) { return width >= 1 && width <= kGridColumns; }
inline bool validTargetRow(int row, int height) {
  return row >= 1 && row + height - 1 <= kGridRows;
}
inline bool validTargetColumn(int column, int width) {
  return column >= 1 && column + width - 1 <= kGridColumns;
}

enum class BlockEdit {
  done,
  outsideGrid,  // the source or the target block reaches past the grid
  overlap,      // a copy onto its own source
};
// Copies the block at `source` to (targetRow, targetColumn); a move first
// blanks the source, so it may overlap it, a copy may not.
BlockEdit copyMoveBlock(Grid& grid, const Block& source, int targetRow, int targetColumn, bool move,
                        GridObserver& observer);

// ^D: which part of a text file goes where.
struct TextRegion {
  int originRow = 1;  // target cell of the first taken character
  int originColumn = 1;
  int lines = kGridRows;       // number of file lines taken
  int columns = kGridColumns;  // number of characters taken per line
  int firstLine = 1;           // first file line taken, 1..50
  int firstColumn = 1;         // first character of a line taken, 1..60
};
inline bool validLineCount(int lines, int originRow) {
  return lines >= 1 && originRow + lines - 1 <= kGridRows;
}
inline bool validColumnCount(int columns, int originColumn) {
  return columns >= 1 && originColumn + columns - 1 <= kGridColumns;
}
inline bool validFirstLine(int line) { return line >= 1 && line <= kGridRows; }
inline bool validFirstColumn(int column) { return column >= 1 && column <= kGridColumns; }
bool validTextRegion(const TextRegion& region);

// Reads the file's lines into the region. Every character is written
// outside solve mode; while solving, the letters of the grid are blanked
// first and only letters and blanks go into blank cells. A line is taken as
// its first 60 characters, blank-filled; characters beyond column 60 of a
// line do not exist and are not taken. Refused (nothing written) for an
// invalid region.
struct TextReadResult {
  bool refused = false;
  int cellsWritten = 0;
  bool changed = false;  // some cell written, or letters blanked while solving
};
TextReadResult readTextIntoGrid(Grid& grid, std::string_view fileBytes, const TextRegion& region,
                                bool solving, GridObserver& observer);

}  // namespace quiblox::editor
