// The emergency copy of an unsaved puzzle, for any puzzle the editor can
// hold. The fuzzer's bytes are a byte of flags (bit 0: solve mode; bits 1
// to 4: NOTKOP01.KXL, NOTKOP01.KXD, NOTKOP02.KXL, NOTKOP02.KXD are taken by
// the user's files; bit 5: a folder is named NOTKOP03.KXL), then the grid,
// the across and the down definitions, separated by 0 bytes: the grid a row
// a line (any byte but the line feed and Ctrl+Z, which no cell can hold),
// the definitions a node a line, its word before the first "=".
//
// Promises: the copy goes under the first number whose names are free; no
// file that was there is changed; its grid file loads back as the grid
// saved (the player's grid in solve mode, with no definitions file then),
// and its definitions file reads back node for node as the lists saved.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "puzzlefiles/puzzle_format.h"
#include "puzzlefiles/puzzle_load.h"
#include "support/fuzz_support.h"
#include "ui/editor/editor_state.h"
#include "ui/puzzlefiles/emergency_copy_command.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;
namespace fs = std::filesystem;

std::optional<std::string> contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a cell or a definition can hold: no line feed, no Ctrl+Z.
std::string storable(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out)
    if (c == '\x1a') c = '#';
  return out;
}

void fillList(editor::DefinitionList& list, std::string_view lines) {
  if (lines.empty()) return;
  for (std::string_view line : splitAt(lines, '\n')) {
    const size_t equals = line.find('=');
    const std::string word = storable(line.substr(0, equals));
    const std::string text =
        equals == std::string_view::npos ? std::string() : storable(line.substr(equals + 1));
    list.append(word, text);
  }
}

std::vector<std::pair<std::string, std::string>> nodesOf(const editor::DefinitionList& list) {
  std::vector<std::pair<std::string, std::string>> nodes;
  for (const editor::Definition& node : list)
    nodes.emplace_back(std::string(node.word), std::string(node.text));
  return nodes;
}

std::string copyName(int number, const char* extension) {
  return "NOTKOP0" + std::to_string(number) + extension;  // numbers 1 to 9 here
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  const std::vector<std::string_view> parts = splitAt(asText(data + 1, size - 1), '\0');
  auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string_view(); };

  const fs::path directory = scratchDirectory() / "emergency";
  fs::remove_all(directory);
  fs::create_directory(directory);
  // The user's files, which the copy must leave alone.
  std::vector<std::pair<fs::path, std::string>> userFiles;
  for (int bit = 0; bit < 4; ++bit) {
    if ((flags & (2 << bit)) == 0) continue;
    const fs::path path = directory / copyName(1 + bit / 2, bit % 2 == 0 ? ".KXL" : ".KXD");
    const std::string content = "user file " + std::to_string(bit) + "\r\n";
    std::ofstream(path, std::ios::binary) << content;
    userFiles.emplace_back(path, content);
  }
  if ((flags & 0x20) != 0) fs::create_directory(directory / copyName(3, ".KXL"));

  platform::HeapBudget heap;
  editor::EditorState state(heap);
  state.puzzle.solving = (flags & 1) != 0;
  state.modified = true;
  state.fileName = (directory / "RAETSEL.KXD").string();
  int row = 1;
  if (!part(0).empty()) {
    for (std::string_view line : splitAt(part(0), '\n')) {
      if (row > editor::kGridRows) break;
      state.puzzle.grid.setRowStart(row++, storable(line));
    }
  }
  if (state.puzzle.solving) state.puzzle.solutionGrid = state.puzzle.grid;
  fillList(state.puzzle.acrossDefinitions, part(1));
  fillList(state.puzzle.downDefinitions, part(2));

  // The first number whose names (the grid's alone in solve mode) are free.
  int expected = 0;
  for (int number = 1; number <= 4 && expected == 0; ++number) {
    const bool gridTaken = fs::exists(fs::symlink_status(directory / copyName(number, ".KXL")));
    const bool definitionsTaken =
        fs::exists(fs::symlink_status(directory / copyName(number, ".KXD")));
    if (!gridTaken && (state.puzzle.solving || !definitionsTaken)) expected = number;
  }

  const std::optional<puzzlefiles::EmergencyCopy> copy = puzzlefiles::writeEmergencyCopy(state);
  FUZZ_PROMISE(copy.has_value(), "no copy written");
  const fs::path gridPath = directory / copyName(expected, ".KXL");
  FUZZ_PROMISE(fs::path(std::string(copy->gridName)) == gridPath,
               "copy in " + escaped(copy->gridName) + ", want " + escaped(gridPath.string()));
  FUZZ_PROMISE(copy->definitionsName.empty() == state.puzzle.solving,
               "definitions " + escaped(copy->definitionsName));
  for (const auto& [path, content] : userFiles)
    FUZZ_PROMISE(contentOf(path) == content, "the user's " + path.filename().string() + " changed");

  const std::optional<std::string> gridBytes = contentOf(gridPath);
  FUZZ_PROMISE(gridBytes.has_value(), "no grid file");
  FUZZ_PROMISE(puzzlefiles::decodeGridFile(*gridBytes) == state.puzzle.grid,
               "grid file:\n" + escaped(*gridBytes));
  const fs::path definitionsPath = directory / copyName(expected, ".KXD");
  const std::optional<std::string> definitionsBytes =
      state.puzzle.solving ? std::nullopt : contentOf(definitionsPath);
  if (!state.puzzle.solving) {
    FUZZ_PROMISE(definitionsBytes.has_value(), "no definitions file");
    editor::DefinitionList across, down;
    const puzzlefiles::DefinitionsRead read =
        puzzlefiles::decodeDefinitionsFile(*definitionsBytes, across, down);
    FUZZ_PROMISE(!read.keyed && read.malformedLines.empty(),
                 "definitions file:\n" + escaped(*definitionsBytes));
    FUZZ_PROMISE(nodesOf(across) == nodesOf(state.puzzle.acrossDefinitions) &&
                     nodesOf(down) == nodesOf(state.puzzle.downDefinitions),
                 "definitions file:\n" + escaped(*definitionsBytes));
  }

  // Loaded as the editor loads a puzzle: the grid as it was.
  editor::Puzzle loaded(heap);
  puzzlefiles::PuzzleLoadListener noQuestions;
  std::optional<std::string_view> definitionsView;
  if (definitionsBytes) definitionsView = *definitionsBytes;
  puzzlefiles::loadPuzzleData(loaded, *gridBytes, definitionsView, noQuestions);
  FUZZ_PROMISE(loaded.grid == state.puzzle.grid, "loaded grid differs:\n" + escaped(*gridBytes));
  return 0;
}
