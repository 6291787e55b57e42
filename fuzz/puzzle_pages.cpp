// The pages quiblox-print draws from any puzzle's files, in every layout.
// The fuzzer's bytes are a grid file, a 0 byte, then a definitions file.
//
// Promises: every layout plans at least one page and nothing of any page
// reaches into a margin or off the paper, whatever the grid's size and
// the clues' texts; every clue of the model names the letter cells of its
// word, from its number's cell on; a clue-in-grid clue cell is a blocked
// cell beside the word's first letter.
#include <cstdlib>
#include <string>

#include "page_drawing.h"
#include "platform/heap_budget.h"
#include "puzzle/definition_list.h"
#include "puzzlefiles/finished_model.h"
#include "puzzlefiles/puzzle_format.h"
#include "support/fuzz_support.h"

using namespace quiblox;
using namespace quiblox::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = asText(data, size);
  const size_t split = input.find('\0');
  const std::string_view gridFile = input.substr(0, split);
  const std::string_view definitionsFile =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  const editor::Grid grid = puzzlefiles::decodeGridFile(gridFile);
  platform::HeapBudget heap(64 * editor::kDefinitionNodeCost);
  editor::DefinitionList across(&heap), down(&heap);
  puzzlefiles::decodeDefinitionsFile(definitionsFile, across, down);
  const puzzlefiles::FinishedPuzzle puzzle{grid, across, down, ShortText{}};

  for (auto layout : {puzzlefiles::Layout::Coordinates, puzzlefiles::Layout::ClueInGrid,
                      puzzlefiles::Layout::Numbered}) {
    puzzlefiles::FinishedModel model(grid, layout);
    puzzlefiles::prepareFinishedModel(model, puzzle);
    for (const Direction direction : kDirections) {
      const bool isAcross = direction == Direction::Across;
      for (const puzzlefiles::FinishedClue& clue : model.clues(direction)) {
        FUZZ_PROMISE(clue.length >= 1 && clue.number >= 1, "a clue without word or number");
        FUZZ_PROMISE(model.numbers.at(clue.row, clue.column) == clue.number, "number elsewhere");
        for (int i = 0; i < clue.length; ++i) {
          const int r = isAcross ? clue.row : clue.row + i,
                    c = isAcross ? clue.column + i : clue.column;
          FUZZ_PROMISE(model.letter(r, c), "a word cell without a letter");
        }
        if (clue.clueRow != 0) {
          FUZZ_PROMISE(model.blocked(clue.clueRow, clue.clueColumn), "a clue cell that is open");
          FUZZ_PROMISE(
              std::abs(clue.clueRow - clue.row) + std::abs(clue.clueColumn - clue.column) == 1,
              "a clue cell away from its word");
        }
      }
    }
    printtool::PageOptions options;
    options.title = "FUZZ";
    options.solution = true;
    const printtool::PuzzlePages pages(model, options);
    FUZZ_PROMISE(pages.pageCount() >= 1, "no page");
    const std::string outside = pages.outsideMargins();
    FUZZ_PROMISE(outside.empty(), "outside the margins: " + outside);
  }
  return 0;
}
