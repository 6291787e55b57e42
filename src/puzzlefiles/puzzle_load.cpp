#include "puzzlefiles/puzzle_load.h"

#include "puzzle/reset_puzzle.h"
#include "puzzle/words.h"

namespace quiblox::puzzlefiles {

void startSolving(editor::EditorState& state) {
  state.solving = true;
  state.solutionGrid = state.grid;
  editor::clearLetters(state.grid);
}

void finishSolving(editor::EditorState& state) {
  state.solving = false;
  state.grid = state.solutionGrid;
  state.modified = false;
}

PuzzleLoadResult loadPuzzleData(editor::EditorState& state, std::string_view gridBytes,
                                std::optional<std::string_view> definitionsBytes,
                                PuzzleLoadListener& listener) {
  PuzzleLoadResult result;
  editor::resetPuzzleData(state);
  decodeGridFile(gridBytes, state.grid);
  if (!definitionsBytes) {
    result.definitionsMissing = true;
  } else {
    result.definitions =
        decodeDefinitionsFile(*definitionsBytes, state.acrossDefinitions, state.downDefinitions);
    if (result.definitions.keyed) {
      listener.keyedSolution();
      unscrambleGrid(buildKeyAlphabet(result.definitions.key), state.grid);
    }
    for (int line : result.definitions.malformedLines) listener.malformedLine(line);
    if (result.outOfMemory()) {
      state.acrossDefinitions.clear();
      state.downDefinitions.clear();
    } else {
      result.aligned = editor::alignDefinitionLists(state);
      if (result.definitions.definitions > 0) {
        if (result.definitions.keyed) {
          startSolving(state);
          state.solutionKey = result.definitions.key;
        } else if (listener.askToSolve()) {
          startSolving(state);
        }
      }
    }
  }
  state.modified = false;
  state.usedWidth = -1;
  editor::updateUsedExtent(state);
  return result;
}

}  // namespace quiblox::puzzlefiles
