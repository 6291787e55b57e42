// The editor's command layer on any puzzle and any keys, with no screen
// but the in-memory console. The fuzzer's bytes are a byte of flags (bit
// 0: a small fill-in word list is set up; bit 1: the puzzle is being
// solved), then the grid file and the definitions file of the puzzle the
// editor starts with, each ended by a 0 byte, then the keys: a 0 byte and
// the byte after it are one extended key, a 1 byte and the byte after it a
// pasted key, every other byte an ordinary key. The current folder is a
// scratch folder, so that saving, loading and ^D work on files there.
//
// Promises, after every turn: the cursor and the view within their ranges
// (view top 0..25, cursor row in the 25 rows shown, column 1..column
// limit, the limit 30 exactly in double width); no cell holding a line
// feed or Ctrl+Z, which no grid file line can carry; the definitions tied
// to the words as a plain reading of the occurrence rule ties them (the
// k-th occurrence of a word text in reading order to the k-th node of that
// text). After leaving the editor its nodes are all given back: the heap
// budget is where it was before the editor was entered.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/editor_loop.h"
#include "dictionary_builder.h"
#include "platform/atomic_file.h"
#include "puzzle/definition_pairing.h"
#include "puzzle/words.h"
#include "puzzlefiles/puzzle_format.h"
#include "support/fuzz_support.h"
#include "ui/editor/editor_state.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;
using editor::EditorState;
using editor::Grid;

constexpr std::string_view kDictionary =
    "[abbreviations]\n"
    "ugs.=umgangssprachlich\n"
    "[entries]\n"
    "HAUS=Geb\xC3\xA4ude\n=Heim\n"
    "HUT=Kopfbedeckung\n"
    "OBST=Fr\xC3\xBC" "chte\n"
    "OB=Fluss in Sibirien\n"
    "TAU=Seil\n"
    "UHU=Eule\n"
    "SAU=Schwein\n";

dictionary::BlockDirectory gDirectory;
std::string gFile1, gFile2;

// Syncing files to the disk only slows the runs down.
int noSync(int) { return 0; }
platform::FileCalls gCalls;

// The checks are not what is fuzzed: their own branches are no coverage
// to steer by, and tracing them would cost most of a run.
#if defined(__clang__)
#define NOT_STEERING __attribute__((no_sanitize("coverage")))
#else
#define NOT_STEERING
#endif

struct Start {
  int row, column;
  std::string text;
};

// Word starts of one direction in reading order, found plainly.
NOT_STEERING std::vector<Start> plainWordStarts(const Grid& grid, Direction direction) {
  const bool across = direction == Direction::Across;
  const char* cells = grid.cells().data();  // row after row, 60 a row
  auto letter = [&](int row, int column) {
    if (row < 1 || row > 50 || column < 1 || column > 60) return false;
    const char c = cells[(row - 1) * 60 + column - 1];
    return c >= 'A' && c <= 'Z';
  };
  std::vector<Start> starts;
  for (int row = 1; row <= 50; ++row) {
    for (int column = 1; column <= 60; ++column) {
      if (!letter(row, column)) continue;
      if (across ? letter(row, column - 1) : letter(row - 1, column)) continue;
      std::string text;
      for (int r = row, c = column; letter(r, c) && text.size() < 30; across ? ++c : ++r)
        text += cells[(r - 1) * 60 + c - 1];
      starts.push_back({row, column, text});
    }
  }
  return starts;
}

NOT_STEERING void checkPairing(const EditorState& state, Direction direction,
                               const std::string& context) {
  const std::vector<Start> starts = plainWordStarts(state.puzzle.wordGrid(), direction);
  const editor::DefinitionList& list = state.puzzle.definitions(direction);
  // The nodes of each word text, in list order.
  std::map<std::string, std::vector<size_t>> nodesOf;
  size_t index = 0;
  for (const editor::Definition& node : list) nodesOf[std::string(node.word)].push_back(index++);
  std::map<std::string, size_t> seen;
  std::vector<bool> describes(index, false);
  const editor::DefinitionPairing pairing = editor::pairDefinitions(state.puzzle, direction);
  FUZZ_PROMISE(pairing.words.size() == starts.size(),
               context + std::to_string(pairing.words.size()) + " word starts, want " +
                   std::to_string(starts.size()));
  for (size_t i = 0; i < starts.size(); ++i) {
    const Start& start = starts[i];
    const size_t k = seen[start.text]++;
    const std::vector<size_t>& candidates = nodesOf[start.text];
    const bool defined = k < candidates.size();
    const size_t node = defined ? candidates[k] : 0;
    if (defined) describes[node] = true;
    const editor::PairedWord& paired = pairing.words[i];
    FUZZ_PROMISE(paired.start.row == start.row && paired.start.column == start.column &&
                     paired.node.has_value() == defined && (!defined || *paired.node == node),
                 context + (direction == Direction::Across ? "across" : "down") + " word " +
                     start.text + " at " + std::to_string(start.row) + "," +
                     std::to_string(start.column) + " paired with node " +
                     (paired.node ? std::to_string(*paired.node) : "none") + ", want " +
                     (defined ? std::to_string(node) : "none"));
    // What the panel shows for the cursor's cell.
    if (start.row == state.cursorRow && start.column == state.cursorCol) {
      const editor::Definition* found =
          editor::definitionAt(state.puzzle, start.column, start.row, direction);
      FUZZ_PROMISE(found == (defined ? list.nodeAt(node) : nullptr),
                   context + "definitionAt " + start.text);
    }
  }
  std::vector<size_t> orphans;
  for (size_t i = 0; i < describes.size(); ++i)
    if (!describes[i]) orphans.push_back(i);
  FUZZ_PROMISE(pairing.orphans == orphans, context + "orphans differ");
}

NOT_STEERING void checkTurn(const EditorState& state, const std::string& context) {
  FUZZ_PROMISE(state.viewTop >= 0 && state.viewTop <= editor::kMaxViewTop,
               context + "view top " + std::to_string(state.viewTop));
  FUZZ_PROMISE(state.columnLimit == (state.doubleWidth ? 30 : 60),
               context + "column limit " + std::to_string(state.columnLimit));
  FUZZ_PROMISE(state.cursorCol >= 1 && state.cursorCol <= state.columnLimit,
               context + "cursor column " + std::to_string(state.cursorCol));
  FUZZ_PROMISE(
      state.cursorRow >= state.viewTop + 1 && state.cursorRow <= state.viewTop + editor::kViewRows,
      context + "cursor row " + std::to_string(state.cursorRow) + " with view top " +
          std::to_string(state.viewTop));
  for (const Grid* grid : {&state.puzzle.grid, &state.puzzle.solutionGrid}) {
    const std::string_view cells = grid->cells();
    FUZZ_PROMISE(
        cells.find('\n') == std::string_view::npos && cells.find('\x1a') == std::string_view::npos,
        context + "a cell holds a line feed or Ctrl+Z");
  }
  checkPairing(state, Direction::Across, context);
  checkPairing(state, Direction::Down, context);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const dictbuild::BuildResult built = dictbuild::buildDictionary(kDictionary);
  gDirectory = built.directory;
  gFile1 = built.file1;
  gFile2 = built.file2;
  gCalls = platform::systemFileCalls();
  gCalls.fsync = noSync;
  platform::useFileCalls(gCalls);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  const std::string_view input = asText(data + 1, size - 1);
  const size_t gridEnd = input.find('\0');
  if (gridEnd == std::string_view::npos) return 0;
  const size_t definitionsEnd = input.find('\0', gridEnd + 1);
  if (definitionsEnd == std::string_view::npos) return 0;
  const std::string_view gridFile = input.substr(0, gridEnd);
  const std::string_view definitionsFile = input.substr(gridEnd + 1, definitionsEnd - gridEnd - 1);
  const std::string_view keys = input.substr(definitionsEnd + 1);

  // Files of an earlier input must not change what this one does.
  const std::filesystem::path folder = scratchDirectory() / "editor";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  std::filesystem::current_path(folder);

  FuzzProgram fuzz(gDirectory);
  Program& program = fuzz.program;
  dictionary::openDictionaryBytes(program.dictionary, gFile1, gFile2);
  if ((flags & 1) != 0) {
    RecordingReporter reporter;
    for (const char* word : {"HAUS", "HUT", "OBST", "TAU", "UHU", "SAU", "AST", "OB"})
      fillin::addOrDeleteWord(program.fillIn, word, false, {}, reporter);
    program.fillIn.maxHeight = 6;
    program.fillIn.maxWidth = 6;
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto code = static_cast<uint8_t>(keys[i]);
    if ((code == 0 || code == 1) && i + 1 < keys.size()) {
      const auto next = static_cast<uint8_t>(keys[++i]);
      fuzz.console.typeKey(platform::Key{next, code == 0, code == 1});
    } else {
      fuzz.console.typeByte(code);
    }
  }

  const size_t heapBefore = fuzz.heap.used();
  {
    EditorState state(fuzz.heap);
    editor::enterEditor(program, state);
    // The puzzle the editor starts with, as a load leaves it.
    state.puzzle.grid = puzzlefiles::decodeGridFile(gridFile);
    puzzlefiles::decodeDefinitionsFile(definitionsFile, state.puzzle.acrossDefinitions,
                                       state.puzzle.downDefinitions);
    if ((flags & 2) != 0) {
      state.puzzle.solving = true;
      state.puzzle.solutionGrid = state.puzzle.grid;
      editor::clearLetters(state.puzzle.grid);
    }
    checkTurn(state, "at the start: ");
    int turn = 0;
    try {
      editor::CommandResult result = editor::CommandResult::handled;
      while (result != editor::CommandResult::leave) {
        result = editor::runEditorTurn(program, state);
        ++turn;
        checkTurn(state, "after turn " + std::to_string(turn) + " (result " +
                             std::to_string(static_cast<int>(result)) + "): ");
      }
    } catch (const platform::KeysExhausted&) {
      // The editor waited for a key that never came: the turn stopped there.
    }
  }
  FUZZ_PROMISE(fuzz.heap.used() == heapBefore,
               std::to_string(fuzz.heap.used()) + " bytes of the budget in use after the editor, " +
                   std::to_string(heapBefore) + " before");
  return 0;
}
