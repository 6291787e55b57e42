// ^D: any text file read into the grid. The fuzzer's bytes are seven bytes
// of answers (bit 0 of the first: solve mode; then the origin row and
// column, the lines, the columns, the first line and the first column of
// the file, each a signed byte), the grid before as grid-file lines up to
// a 0 byte, and then the text file itself.
//
// Promises: the grid comes out as a plain reading of the rule makes it
// (lines split at LF with one CR before it dropped, as is a CR that ends
// the text, the text ended by Ctrl+Z; each taken line blank-filled to 60 characters; in solve mode
// the letters blanked first and only letters and blanks taken, into blank cells); an invalid region
// changes nothing. The editor's ^D, asked the same through its questions and given the file on
// disk, leaves the same grid and is modified exactly when a cell changed or letters were blanked.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "puzzle/grid_commands.h"
#include "puzzlefiles/puzzle_format.h"
#include "support/fuzz_support.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/read_text_command.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;
using editor::Grid;

constexpr size_t kHeader = 7;

std::vector<std::string_view> plainLines(std::string_view text) {
  text = text.substr(0, text.find('\x1a'));
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The CR of a line end, or the one that ends the text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

bool regionValid(const editor::TextRegion& r) {
  return r.originRow >= 1 && r.originRow <= 50 && r.originColumn >= 1 && r.originColumn <= 60 &&
         r.lines >= 1 && r.originRow + r.lines - 1 <= 50 && r.columns >= 1 &&
         r.originColumn + r.columns - 1 <= 60 && r.firstLine >= 1 && r.firstLine <= 50 &&
         r.firstColumn >= 1 && r.firstColumn <= 60;
}

struct Expected {
  Grid grid;
  int writes = 0;
  bool blanked = false;  // letters blanked in solve mode
};

Expected expectedGrid(Grid grid, std::string_view text, const editor::TextRegion& r, bool solving) {
  Expected out{grid};
  if (!regionValid(r)) return out;
  auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (solving) {
    for (int row = 1; row <= 50; ++row)
      for (int column = 1; column <= 60; ++column)
        if (letter(grid.at(row, column))) {
          grid.set(row, column, ' ');
          out.blanked = true;
        }
  }
  const std::vector<std::string_view> lines = plainLines(text);
  for (int number = r.firstLine; number < r.firstLine + r.lines; ++number) {
    if (static_cast<size_t>(number) > lines.size()) break;
    std::string line(lines[static_cast<size_t>(number - 1)].substr(0, 60));
    line.resize(60, ' ');
    for (int k = 0; k < r.columns && r.firstColumn + k <= 60; ++k) {
      const char c = line[static_cast<size_t>(r.firstColumn + k - 1)];
      const int row = r.originRow + number - r.firstLine;
      const int column = r.originColumn + k;
      if (solving && !((letter(c) || c == ' ') && grid.at(row, column) == ' ')) continue;
      grid.set(row, column, c);
      ++out.writes;
    }
  }
  out.grid = grid;
  return out;
}

std::string difference(const Grid& got, const Grid& want) {
  for (int row = 1; row <= 50; ++row)
    for (int column = 1; column <= 60; ++column)
      if (got.at(row, column) != want.at(row, column))
        return "cell " + std::to_string(row) + "," + std::to_string(column) + ": got " +
               escaped(std::string(1, got.at(row, column))) + ", want " +
               escaped(std::string(1, want.at(row, column)));
  return "none";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::current_path(scratchDirectory());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader) return 0;
  const std::string_view input = asText(data, size);
  auto number = [&](size_t i) { return static_cast<int>(static_cast<int8_t>(data[i])); };
  const bool solving = (data[0] & 1) != 0;
  editor::TextRegion region;
  region.originRow = number(1);
  region.originColumn = number(2);
  region.lines = number(3);
  region.columns = number(4);
  region.firstLine = number(5);
  region.firstColumn = number(6);
  const std::string_view rest = input.substr(kHeader);
  const size_t split = rest.find('\0');
  const Grid before = puzzlefiles::decodeGridFile(rest.substr(0, split));
  const std::string_view text =
      split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);

  Grid grid = before;
  editor::NoGridObserver observer;
  const editor::TextReadResult result =
      editor::readTextIntoGrid(grid, text, region, solving, observer);
  const Expected expected = expectedGrid(before, text, region, solving);
  FUZZ_PROMISE(grid == expected.grid, "first difference: " + difference(grid, expected.grid));
  FUZZ_PROMISE(result.refused == !regionValid(region), "refused " + std::to_string(result.refused));
  FUZZ_PROMISE(result.cellsWritten == expected.writes,
               "written " + std::to_string(result.cellsWritten) + ", want " +
                   std::to_string(expected.writes));

  // The same through the command. Outside solve mode the region starts at
  // the cursor, so the origin must be a cell the cursor can reach.
  if (!solving && !Grid::contains(region.originRow, region.originColumn)) return 0;
  {
    std::ofstream file("FUZZTEXT.KXL", std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  FuzzProgram fuzz;
  editor::EditorState state(fuzz.heap);
  state.puzzle.grid = before;
  state.puzzle.solving = solving;
  if (!solving) {
    state.cursorRow = region.originRow;
    state.cursorCol = region.originColumn;
    state.viewTop = std::min(region.originRow - 1, editor::kMaxViewTop);
  } else {
    region.originRow = region.originColumn = 1;
    region.lines = 50;
    region.columns = 60;
    region.firstLine = region.firstColumn = 1;
  }
  fuzz.console.type("fuzztext.txt\r");
  for (int answer : {region.lines, region.columns, region.firstLine, region.firstColumn})
    fuzz.console.type(std::to_string(answer) + "\r");
  editor::readTextIntoGrid(fuzz.program, state);
  const Expected wanted = expectedGrid(before, text, region, solving);
  FUZZ_PROMISE(state.puzzle.grid == wanted.grid,
               "the command: first difference: " + difference(state.puzzle.grid, wanted.grid));
  FUZZ_PROMISE(state.modified == (wanted.writes > 0 || wanted.blanked),
               "modified " + std::to_string(state.modified));
  return 0;
}
