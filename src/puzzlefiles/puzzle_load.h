// Loading a puzzle from the bytes of its two files, without the screen: what the screen must say or
// ask goes through a PuzzleLoadListener.
#pragma once

#include <optional>
#include <string_view>

#include "puzzle/definition_pairing.h"
#include "puzzle/puzzle.h"
#include "puzzlefiles/puzzle_format.h"

namespace quiblox::puzzlefiles {

class PuzzleLoadListener {
 public:
  virtual ~PuzzleLoadListener() = default;
  // The definitions file holds a key: the solution must be solved.
  virtual void keyedSolution() {}
  // A definitions line that is neither entry, header nor key line (beep).
  virtual void malformedLine(int /*lineNumber*/) {}
  // Unkeyed puzzle with definitions: whether to solve it on screen.
  virtual bool askToSolve() { return false; }
};

struct PuzzleLoadResult {
  bool definitionsMissing = false;  // no definitions file: grid only, no solve mode
  DefinitionsRead definitions;      // what the definitions file held
  editor::AlignResult aligned;      // definitions dropped because their word is missing
  // The definitions did not fit the heap budget: the grid is loaded, the
  // definitions are not, and the puzzle is not put into solve mode.
  bool outOfMemory() const { return definitions.outOfMemory; }
};

// Empties the puzzle, loads the grid (unscrambled when the definitions are
// keyed) and the definitions, aligns them, and enters solve mode when the
// key or the listener says so. `definitionsBytes` absent: the definitions
// file is missing.
PuzzleLoadResult loadPuzzleData(editor::Puzzle& puzzle, std::string_view gridBytes,
                                std::optional<std::string_view> definitionsBytes,
                                PuzzleLoadListener& listener);

// Solve mode: the whole puzzle becomes the solution, the grid keeps only
// its non-letter cells.
void startSolving(editor::Puzzle& puzzle);

// The end of a successful solution check: the grid shows the solution and
// solve mode ends.
void finishSolving(editor::Puzzle& puzzle);

}  // namespace quiblox::puzzlefiles
