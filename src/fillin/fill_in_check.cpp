#include "fillin/fill_in_check.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/direction.h"

namespace quiblox::fillin {
namespace {

using editor::Grid;
using editor::kGridColumns;
using editor::kGridRows;

struct Area {
  int height;
  int width;
};

Area areaOf(const FillInList& list) {
  return {std::clamp<int>(list.maxHeight, 0, kGridRows),
          std::clamp<int>(list.maxWidth, 0, kGridColumns)};
}

// One word of the grid: where it starts, which way it runs, how many
// letter cells its run has (up to the grid's edge, so possibly more than
// 30) and its text (the first 30 of them).
struct RunInGrid {
  int row;
  int column;
  Direction direction;
  int length;
  ShortText text;

  bool across() const { return direction == Direction::Across; }
  int rowOf(int i) const { return across() ? row : row + i; }
  int columnOf(int i) const { return across() ? column + i : column; }
};

RunInGrid readRun(const Grid& grid, int row, int column, Direction direction) {
  RunInGrid run{row, column, direction, 0, {}};
  while (grid.letterAt(run.rowOf(run.length), run.columnOf(run.length))) {
    if (run.length < kMaxWordLength)
      run.text.push_back(grid.at(run.rowOf(run.length), run.columnOf(run.length)));
    ++run.length;
  }
  return run;
}

ShortText joined(std::string_view a, std::string_view b, std::string_view c = {}) {
  ShortText text(a);
  text.append(b);
  text.append(c);
  return text;
}

// The faults of one word, each told as it is found. False when the user
// stopped the check.
class WordTests {
 public:
  WordTests(const Grid& grid, FillInList& list, Area area, CheckReporter& reporter)
      : grid_(grid), list_(list), area_(area), reporter_(reporter) {}

  bool allRight() const { return allRight_; }

  bool check(const RunInGrid& run) { return lookUp(run) && connection(run) && sideBySide(run); }

 private:
  bool fault(const ShortText& message) {
    allRight_ = false;
    return reporter_.wordFault(message);
  }

  bool lookUp(const RunInGrid& run) {
    // Only the first 30 letters of a longer run form its word, so such a
    // run can never be a word of the list, even when they are one.
    if (run.length > kMaxWordLength)
      return fault(joined(run.text, " ist l\x84nger als 30 Buchstaben!"));
    FillInEntry* entry = list_.find(run.text);
    if (!entry) return fault(joined(run.text, " nicht gefunden!"));
    ++entry->useCount;
    if (list_.eachWordOnce && entry->useCount >= 2)
      return fault(joined(run.text, " mehrmals gebraucht!"));
    return true;
  }

  // The cells beside letter i of the run: above and below an across word
  // (within the area's rows), left and right of a down word.
  bool letterBefore(const RunInGrid& run, int i) const {
    return run.across() ? run.row > 1 && grid_.letterAt(run.row - 1, run.columnOf(i))
                        : run.column > 1 && grid_.letterAt(run.rowOf(i), run.column - 1);
  }
  bool onLastLine(const RunInGrid& run) const {
    return run.across() ? run.row >= area_.height : run.column >= area_.width;
  }
  bool letterAfter(const RunInGrid& run, int i) const {
    if (onLastLine(run)) return false;
    return run.across() ? grid_.letterAt(run.row + 1, run.columnOf(i))
                        : grid_.letterAt(run.rowOf(i), run.column + 1);
  }

  bool connection(const RunInGrid& run) {
    for (int i = 0; i < run.length; ++i)
      if (letterBefore(run, i) || letterAfter(run, i)) return true;
    return fault(joined(run.text, " hat keine Verbindung!"));
  }

  // Only the side below or to the right is looked at, so each pair of
  // touching words is told once, at the upper or left one.
  bool sideBySide(const RunInGrid& run) {
    for (int i = 0; i + 1 < run.length; ++i)
      if (letterAfter(run, i) && letterAfter(run, i + 1))
        return fault(joined("Wort liegt neben ", run.text, "!"));
    return true;
  }

  const Grid& grid_;
  FillInList& list_;
  Area area_;
  CheckReporter& reporter_;
  bool allRight_ = true;
};

bool startsWord(const Grid& grid, int row, int column, Direction direction) {
  if (!grid.letterAt(row, column)) return false;
  const bool across = direction == Direction::Across;
  const bool continues = across ? grid.letterAt(row, column - 1) : grid.letterAt(row - 1, column);
  if (continues) return false;
  return across ? grid.letterAt(row, column + 1) : grid.letterAt(row + 1, column);
}

bool lettersOutside(const Grid& grid, Area area) {
  for (int row = 1; row <= kGridRows; ++row)
    for (int column = row <= area.height ? area.width + 1 : 1; column <= kGridColumns; ++column)
      if (grid.letterAt(row, column)) return true;
  return false;
}

// The letter cells of the area that the first one does not reach through
// letter cells side by side; -1 when the area holds no letter.
int unreachedLetters(const Grid& grid, Area area) {
  std::vector<char> marked(static_cast<size_t>(area.height * area.width), 0);
  auto index = [&](int row, int column) {
    return static_cast<size_t>((row - 1) * area.width + (column - 1));
  };
  int count = 0;
  int firstRow = 0, firstColumn = 0;
  for (int row = 1; row <= area.height; ++row)
    for (int column = 1; column <= area.width; ++column)
      if (grid.letterAt(row, column)) {
        marked[index(row, column)] = 1;
        if (count++ == 0) firstRow = row, firstColumn = column;
      }
  if (count == 0) return -1;
  // A fill of its own stack, so that no grid can exhaust the call stack.
  std::vector<std::array<int, 2>> pending{{firstRow, firstColumn}};
  marked[index(firstRow, firstColumn)] = 0;
  --count;
  while (!pending.empty()) {
    const auto [row, column] = pending.back();
    pending.pop_back();
    const std::array<std::array<int, 2>, 4> neighbours{
        {{row, column + 1}, {row - 1, column}, {row, column - 1}, {row + 1, column}}};
    for (const auto& [r, c] : neighbours) {
      if (r < 1 || r > area.height || c < 1 || c > area.width || !marked[index(r, c)]) continue;
      marked[index(r, c)] = 0;
      --count;
      pending.push_back({r, c});
    }
  }
  return count;
}

}  // namespace

bool checkFillInGrid(const Grid& grid, FillInList& list, CheckReporter& reporter) {
  if (const int16_t reason = checkFillInReady(list); reason != 0) {
    reporter.listNotReady(reason);
    return false;
  }
  list.resetUseCounts();
  const Area area = areaOf(list);
  WordTests tests(grid, list, area, reporter);
  for (const Direction direction : kDirections)
    for (int row = 1; row <= area.height; ++row)
      for (int column = 1; column <= area.width; ++column)
        if (startsWord(grid, row, column, direction) &&
            !tests.check(readRun(grid, row, column, direction)))
          return false;
  if (!tests.allRight()) return false;
  if (lettersOutside(grid, area)) {
    reporter.gridFault("W\x94rter au\xE1" "erhalb Raster!");
    return false;
  }
  const int unreached = unreachedLetters(grid, area);
  if (unreached < 0) {
    reporter.gridFault("Feld leer!");
    return false;
  }
  if (unreached > 0) {
    reporter.gridFault("Nicht zusammenh\x84ngend!");
    return false;
  }
  return true;
}

int32_t fillInScore(const Grid& grid, const FillInList& list) {
  const Area area = areaOf(list);
  int32_t score = 0;
  for (int row = 1; row <= area.height; ++row) {
    const std::string_view cells = grid.row(row);
    for (int column = 1; column <= area.width; ++column)
      score += list.points(cells[static_cast<size_t>(column - 1)]);
  }
  return score;
}

}  // namespace quiblox::fillin
