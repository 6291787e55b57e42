// The finished-puzzle output of any puzzle, and the splitting of any
// recorded printer stream. The fuzzer's bytes are a grid file, then a 0
// byte, then a definitions file (the two files of a puzzle from someone
// else); the whole input is also taken as a recorded ".KXF" stream.
//
// Promises: a recorded stream split into control strings and text gives
// back every byte; with every control string empty each layout is plain
// text (no byte below 32 but the line ends, none 127), whatever the clues
// carry, and in layouts S and Z every line of the grid is as long as the
// top border; with the default strings every run ends with the end string
// and a form feed.
#include <string>
#include <vector>

#include "platform/heap_budget.h"
#include "printer/printer_stream.h"
#include "puzzle/definition_list.h"
#include "puzzlefiles/finished_output.h"
#include "puzzlefiles/puzzle_format.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;

class NoMessages final : public Reporter {
 public:
  void line(std::string_view) override {}
  void beep() override {}
};

std::string run(const editor::Grid& grid, const editor::DefinitionList& across,
                const editor::DefinitionList& down, puzzlefiles::Layout layout,
                const printer::PrinterProfile& profile) {
  platform::MemorySink sink;
  printer::PrinterStream stream(profile, sink);
  NoMessages messages;
  const puzzlefiles::FinishedPuzzle puzzle{grid, across, down, "FUZZ.KXF"};
  puzzlefiles::writeFinishedPuzzle(puzzle, layout, stream, messages);
  return sink.bytes();
}

std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
    out.push_back(bytes.substr(at, end - at));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = asText(data, size);
  printer::Settings settings;
  printer::setDefaultSettings(settings);
  std::string joined;
  for (const printer::StreamPiece& piece : printer::splitStream(input, settings.profile)) {
    FUZZ_PROMISE(!piece.bytes.empty(), "an empty piece");
    joined += piece.bytes;
  }
  FUZZ_PROMISE(joined == input, "split and joined:\n" + escaped(joined));

  const size_t split = input.find('\0');
  const std::string_view gridFile = input.substr(0, split);
  const std::string_view definitionsFile =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  const editor::Grid grid = puzzlefiles::decodeGridFile(gridFile);
  platform::HeapBudget heap(64 * editor::kDefinitionNodeCost);
  editor::DefinitionList across(&heap), down(&heap);
  puzzlefiles::decodeDefinitionsFile(definitionsFile, across, down);

  for (auto layout : {puzzlefiles::Layout::Coordinates, puzzlefiles::Layout::ClueInGrid,
                      puzzlefiles::Layout::Numbered}) {
    const std::string plain = run(grid, across, down, layout, printer::PrinterProfile{});
    for (char c : plain) {
      const auto b = static_cast<uint8_t>(c);
      FUZZ_PROMISE((b >= 32 && b != 127) || c == '\r' || c == '\n',
                   "control byte " + std::to_string(b) + " in:\n" + escaped(plain));
    }
    if (layout != puzzlefiles::Layout::Coordinates) {
      const std::vector<std::string> text = lines(plain);
      // Title, empty line, then the grid from its top border to its bottom.
      size_t last = 2;
      while (last < text.size() && text[last].rfind("\xC0", 0) != 0) ++last;
      for (size_t i = 2; i <= last && i < text.size(); ++i) {
        FUZZ_PROMISE(text[i].size() == text[2].size(),
                     "grid line " + std::to_string(i) + " out of line:\n" + escaped(plain));
      }
    }
    const std::string printed = run(grid, across, down, layout, settings.profile);
    FUZZ_PROMISE(printed.ends_with(settings.profile.endCode + settings.profile.formFeed),
                 "end:\n" + escaped(printed.substr(printed.size() > 40 ? printed.size() - 40 : 0)));
  }
  return 0;
}
