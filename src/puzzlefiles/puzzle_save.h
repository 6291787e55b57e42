// Saving a puzzle: the bytes of both files from the puzzle, and
// writing them so that the old pair survives any failure.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_sink.h"
#include "puzzle/definition_pairing.h"
#include "puzzle/puzzle.h"
#include "puzzlefiles/output_channel.h"

namespace quiblox::puzzlefiles {

struct PuzzleFileBytes {
  std::string grid;
  std::optional<std::string> definitions;  // none in solve mode
  editor::AlignResult aligned;             // definitions dropped because their word is gone
};

// Aligns the lists (the caller warns when alignment removed any) and
// encodes both files, keyed when `key` is not empty. In solve mode only the
// grid as the player has filled it, never keyed, and the lists untouched.
PuzzleFileBytes encodePuzzle(editor::Puzzle& puzzle, std::string_view key);

// Both files' bytes into one channel, grid first (the printer takes a save
// this way).
void emitPuzzle(OutputChannel& channel, const PuzzleFileBytes& bytes);

enum class SaveResult {
  saved,
  notCreated,  // a temporary file could not be made: nothing was written
  writeError,  // a byte, the sync or the close failed: the old files stay
};
struct SaveOutcome {
  SaveResult result = SaveResult::saved;
  int ioStatus = 0;
};

// Lets a test put a sink between the channel and each file (0 = grid,
// 1 = definitions).
using SinkFilter = std::function<platform::ByteSink&(platform::ByteSink& file, int which)>;

// Writes the grid file `gridName` and, when there are definitions, the
// definitions file of the same base name, through temporary files that
// replace the old ones only when both are complete. `onFirstFailure` runs
// at the first byte that fails.
SaveOutcome writePuzzleFiles(const PuzzleFileBytes& bytes, std::string_view gridName,
                             std::function<void()> onFirstFailure = {},
                             const SinkFilter& filter = {});

}  // namespace quiblox::puzzlefiles
