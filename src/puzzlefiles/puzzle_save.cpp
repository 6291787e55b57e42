#include "puzzlefiles/puzzle_save.h"

#include "platform/atomic_file.h"
#include "puzzlefiles/puzzle_format.h"

namespace quiblox::puzzlefiles {

PuzzleFileBytes encodePuzzle(editor::Puzzle& puzzle, std::string_view key) {
  PuzzleFileBytes bytes;
  if (puzzle.solving) {
    bytes.grid = encodeGridFile(puzzle.grid);
    return bytes;
  }
  std::optional<KeyAlphabet> alphabet;
  if (!key.empty()) alphabet = buildKeyAlphabet(key.substr(0, kKeyMax));
  bytes.grid = encodeGridFile(puzzle.grid, alphabet ? &*alphabet : nullptr);
  bytes.aligned = editor::alignDefinitionLists(puzzle);
  bytes.definitions = encodeDefinitionsFile(puzzle.acrossDefinitions, puzzle.downDefinitions, key);
  return bytes;
}

void emitPuzzle(OutputChannel& channel, const PuzzleFileBytes& bytes) {
  channel.emitText(bytes.grid);
  if (bytes.definitions) channel.emitText(*bytes.definitions);
}

SaveOutcome writePuzzleFiles(const PuzzleFileBytes& bytes, std::string_view gridName,
                             std::function<void()> onFirstFailure, const SinkFilter& filter) {
  SaveOutcome outcome;
  platform::AtomicFile gridFile;
  platform::AtomicFile definitionsFile;
  outcome.ioStatus = gridFile.create(gridName);
  if (outcome.ioStatus == 0 && bytes.definitions) {
    ShortText definitionsName(gridName);
    setFileExtension(definitionsName, 'D');
    outcome.ioStatus = definitionsFile.create(definitionsName);
  }
  if (outcome.ioStatus != 0) {
    outcome.result = SaveResult::notCreated;
    return outcome;  // both temporaries go with their destructors
  }
  auto through = [&filter](platform::ByteSink& file, int which) -> platform::ByteSink& {
    return filter ? filter(file, which) : file;
  };
  OutputChannel channel(through(gridFile, 0), std::move(onFirstFailure));
  channel.emitText(bytes.grid);
  if (bytes.definitions) {
    channel.switchSink(through(definitionsFile, 1));
    channel.emitText(*bytes.definitions);
  }
  outcome.ioStatus = bytes.definitions
                         ? platform::commitTogether({&gridFile, &definitionsFile}, channel.ok())
                         : platform::commitTogether({&gridFile}, channel.ok());
  if (outcome.ioStatus != 0) outcome.result = SaveResult::writeError;
  return outcome;
}

}  // namespace quiblox::puzzlefiles
