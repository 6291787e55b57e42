#include "fillin/fragment_closing.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace quiblox::fillin {

namespace {

using editor::Grid;

struct Run {
  Cell start;
  Direction direction;
  int length;
  std::string text;
  Cell cell(int i) const { return start.moved(direction, i); }
};

bool letterAt(const Grid& grid, FillInArea area, Cell cell) {
  return area.contains(cell) && editor::isGridLetter(grid.at(cell.row, cell.column));
}

// The run of letters through the cell in the direction.
Run runThrough(const Grid& grid, FillInArea area, Cell cell, Direction direction) {
  Cell start = cell;
  while (letterAt(grid, area, start.moved(direction, -1))) start = start.moved(direction, -1);
  Run run{start, direction, 0, {}};
  while (letterAt(grid, area, run.cell(run.length))) {
    run.text += grid.at(run.cell(run.length).row, run.cell(run.length).column);
    ++run.length;
  }
  return run;
}

bool isListWord(const FillInList& list, const std::string& text) {
  return text.size() <= static_cast<size_t>(kMaxWordLength) && list.find(text) != nullptr;
}

// The runs of two letters or more, across in reading order, then down.
std::vector<Run> runsOf(const Grid& grid, FillInArea area) {
  std::vector<Run> runs;
  for (const Direction direction : kDirections) {
    for (int row = 1; row <= area.maxHeight; ++row) {
      for (int column = 1; column <= area.maxWidth; ++column) {
        const Cell cell{row, column};
        if (!letterAt(grid, area, cell) || letterAt(grid, area, cell.moved(direction, -1)))
          continue;
        Run run = runThrough(grid, area, cell, direction);
        if (run.length >= 2) runs.push_back(std::move(run));
      }
    }
  }
  return runs;
}

void empty(Grid& grid, Cell cell, editor::GridObserver& observer, int& taken) {
  grid.set(cell.row, cell.column, editor::kBlankCell);
  observer.cellChanged(cell.row, cell.column);
  ++taken;
}

// One fault closed; false when there is none.
bool closeOneFault(Grid& grid, const FillInList& list, FillInArea area,
                   editor::GridObserver& observer, int& taken) {
  std::set<std::string> seen;
  for (const Run& run : runsOf(grid, area)) {
    const bool word = isListWord(list, run.text);
    const bool twice = word && !seen.insert(run.text).second && list.eachWordOnce;
    if (word && !twice) continue;
    // The run's letters that no crossing word needs go; where all are
    // needed, the first goes, and its crossing word is closed in turn.
    std::vector<Cell> spare;
    for (int i = 0; i < run.length; ++i) {
      const Run crossing = runThrough(grid, area, run.cell(i), perpendicular(run.direction));
      if (crossing.length < 2 || !isListWord(list, crossing.text)) spare.push_back(run.cell(i));
    }
    if (spare.empty()) spare.push_back(run.start);
    for (const Cell cell : spare) empty(grid, cell, observer, taken);
    return true;
  }
  // Two words side by side: four letters in a square.
  for (int row = 1; row < area.maxHeight; ++row) {
    for (int column = 1; column < area.maxWidth; ++column) {
      if (letterAt(grid, area, {row, column}) && letterAt(grid, area, {row, column + 1}) &&
          letterAt(grid, area, {row + 1, column}) && letterAt(grid, area, {row + 1, column + 1})) {
        empty(grid, {row + 1, column + 1}, observer, taken);
        return true;
      }
    }
  }
  return false;
}

// Keeps the largest part of letters that hang together (the first in
// reading order of equally large ones).
void keepLargestPart(Grid& grid, FillInArea area, editor::GridObserver& observer, int& taken) {
  const auto index = [&](Cell cell) {
    return static_cast<size_t>((cell.row - 1) * area.maxWidth + (cell.column - 1));
  };
  std::vector<int> part(static_cast<size_t>(area.maxHeight * area.maxWidth), -1);
  std::vector<int> sizes;
  for (int row = 1; row <= area.maxHeight; ++row) {
    for (int column = 1; column <= area.maxWidth; ++column) {
      const Cell first{row, column};
      if (!letterAt(grid, area, first) || part[index(first)] >= 0) continue;
      const int number = static_cast<int>(sizes.size());
      int size = 0;
      std::vector<Cell> pending{first};
      part[index(first)] = number;
      while (!pending.empty()) {
        const Cell cell = pending.back();
        pending.pop_back();
        ++size;
        for (const Cell next : {cell.moved(Direction::Across, 1), cell.moved(Direction::Across, -1),
                                cell.moved(Direction::Down, 1), cell.moved(Direction::Down, -1)}) {
          if (!letterAt(grid, area, next) || part[index(next)] >= 0) continue;
          part[index(next)] = number;
          pending.push_back(next);
        }
      }
      sizes.push_back(size);
    }
  }
  if (sizes.size() <= 1) return;
  const int largest =
      static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
  for (int row = 1; row <= area.maxHeight; ++row)
    for (int column = 1; column <= area.maxWidth; ++column) {
      const Cell cell{row, column};
      if (letterAt(grid, area, cell) && part[index(cell)] != largest)
        empty(grid, cell, observer, taken);
    }
}

}  // namespace

int closeFragments(Grid& grid, FillInList& list, FillInArea area, editor::GridObserver& observer) {
  int taken = 0;
  while (closeOneFault(grid, list, area, observer, taken)) {
  }
  // Taking a part away leaves the others' words as they are.
  keepLargestPart(grid, area, observer, taken);
  // A word that crosses none is no puzzle: it goes too, and the attempt
  // scores nothing.
  bool crossed = false;
  for (int row = 1; row <= area.maxHeight && !crossed; ++row)
    for (int column = 1; column <= area.maxWidth && !crossed; ++column) {
      const Cell cell{row, column};
      crossed = letterAt(grid, area, cell) &&
                runThrough(grid, area, cell, Direction::Across).length >= 2 &&
                runThrough(grid, area, cell, Direction::Down).length >= 2;
    }
  if (!crossed)
    for (int row = 1; row <= area.maxHeight; ++row)
      for (int column = 1; column <= area.maxWidth; ++column)
        if (letterAt(grid, area, {row, column})) empty(grid, {row, column}, observer, taken);
  // The use counts tell again how often each word stands in the grid.
  list.resetUseCounts();
  for (const Run& run : runsOf(grid, area))
    if (FillInEntry* entry = list.find(run.text)) ++entry->useCount;
  return taken;
}

}  // namespace quiblox::fillin
