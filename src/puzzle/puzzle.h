// A puzzle as the files hold it: the grid, the definitions of both
// directions and, while it is being solved, its solution and key. The
// editor holds one (EditorState::puzzle) beside its cursor, view and modes;
// the puzzle files, the ipuz export, the finished puzzle and the print tool
// take only this.
#pragma once

#include "base/direction.h"
#include "base/short_text.h"
#include "platform/heap_budget.h"
#include "puzzle/definition_list.h"
#include "puzzle/grid.h"

namespace quiblox::editor {

inline constexpr size_t kSolutionKeyMax = 80;

struct Puzzle {
  Puzzle() = default;
  // Definition nodes are counted against `heap`.
  explicit Puzzle(platform::HeapBudget& heap) : downDefinitions(&heap), acrossDefinitions(&heap) {}

  Grid grid;          // the cells; in solve mode the player's entries
  Grid solutionGrid;  // in solve mode the whole puzzle; blank otherwise
  DefinitionList downDefinitions;
  DefinitionList acrossDefinitions;
  ShortText solutionKey;  // at most 80; the key of a keyed puzzle being solved
  bool solving = false;

  // The grid that words are read from: the solution while solving.
  const Grid& wordGrid() const { return solving ? solutionGrid : grid; }
  DefinitionList& definitions(Direction direction) {
    return direction == Direction::Across ? acrossDefinitions : downDefinitions;
  }
  const DefinitionList& definitions(Direction direction) const {
    return direction == Direction::Across ? acrossDefinitions : downDefinitions;
  }

  // Frees every definition; blank grid and solution, no key, not solving.
  void clear() {
    acrossDefinitions.clear();
    downDefinitions.clear();
    grid.clear();
    solutionGrid.clear();
    solutionKey.clear();
    solving = false;
  }
};

}  // namespace quiblox::editor
