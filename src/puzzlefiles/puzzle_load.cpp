#include "puzzlefiles/puzzle_load.h"

#include "puzzle/words.h"

namespace quiblox::puzzlefiles {

void startSolving(editor::Puzzle& puzzle) {
  puzzle.solving = true;
  puzzle.solutionGrid = puzzle.grid;
  editor::clearLetters(puzzle.grid);
}

void finishSolving(editor::Puzzle& puzzle) {
  puzzle.solving = false;
  puzzle.grid = puzzle.solutionGrid;
}

PuzzleLoadResult loadPuzzleData(editor::Puzzle& puzzle, std::string_view gridBytes,
                                std::optional<std::string_view> definitionsBytes,
                                PuzzleLoadListener& listener) {
  PuzzleLoadResult result;
  puzzle.clear();
  decodeGridFile(gridBytes, puzzle.grid);
  if (!definitionsBytes) {
    result.definitionsMissing = true;
  } else {
    result.definitions =
        decodeDefinitionsFile(*definitionsBytes, puzzle.acrossDefinitions, puzzle.downDefinitions);
    if (result.definitions.keyed) {
      listener.keyedSolution();
      unscrambleGrid(buildKeyAlphabet(result.definitions.key), puzzle.grid);
    }
    for (int line : result.definitions.malformedLines) listener.malformedLine(line);
    if (result.outOfMemory()) {
      puzzle.acrossDefinitions.clear();
      puzzle.downDefinitions.clear();
    } else {
      result.aligned = editor::alignDefinitionLists(puzzle);
      if (result.definitions.definitions > 0) {
        if (result.definitions.keyed) {
          startSolving(puzzle);
          puzzle.solutionKey = result.definitions.key;
        } else if (listener.askToSolve()) {
          startSolving(puzzle);
        }
      }
    }
  }
  return result;
}

}  // namespace quiblox::puzzlefiles
