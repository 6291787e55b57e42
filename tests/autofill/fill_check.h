// What a fill must be, checked from the grid alone, apart from the filler:
// every run of two or more open cells in the area is a word of the list,
// no word stands twice, and every letter of the frame is where it was.
// Also a plain search that tells whether a small frame has a fill at all.
#pragma once

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "autofill/fill_words.h"
#include "puzzle/grid.h"

namespace quiblox::autofill::testing {

inline bool openCell(char c) { return c == ' ' || (c >= 'A' && c <= 'Z'); }

// The runs of open cells of two or more, read cell by cell from the grid,
// each as the list of its cells (row, column).
inline std::vector<std::vector<std::pair<int, int>>> runsOf(const editor::Grid& grid, int height,
                                                            int width) {
  std::vector<std::vector<std::pair<int, int>>> runs;
  for (int across = 1; across >= 0; --across) {
    const int lines = across ? height : width;
    const int cells = across ? width : height;
    for (int line = 1; line <= lines; ++line) {
      std::vector<std::pair<int, int>> run;
      for (int i = 1; i <= cells + 1; ++i) {
        const int row = across ? line : i;
        const int column = across ? i : line;
        if (i <= cells && openCell(grid.at(row, column))) {
          run.emplace_back(row, column);
          continue;
        }
        if (run.size() >= 2) runs.push_back(run);
        run.clear();
      }
    }
  }
  return runs;
}

// Empty when `filled` is a fill of `frame`; otherwise what is wrong.
inline std::string fillFault(const editor::Grid& frame, const editor::Grid& filled, int height,
                             int width, const FillWords& words) {
  for (int row = 1; row <= editor::kGridRows; ++row) {
    for (int column = 1; column <= editor::kGridColumns; ++column) {
      const char before = frame.at(row, column);
      const char after = filled.at(row, column);
      const bool inside = row <= height && column <= width;
      if (before != ' ' && before != after) return "a cell of the frame changed";
      if (before == ' ' && after != ' ' && (!inside || !(after >= 'A' && after <= 'Z')))
        return "a cell outside the area or not a letter was written";
    }
  }
  std::set<std::string> seen;
  for (const auto& run : runsOf(filled, height, width)) {
    std::string word;
    for (const auto& [row, column] : run) word += filled.at(row, column);
    if (words.find(word) == FillWords::npos) return "no word of the list: '" + word + "'";
    if (!seen.insert(word).second) return "twice: " + word;
  }
  // A run of the frame that is a run of the fill too: the frame's open
  // cells must all have been filled where they lie in a run.
  for (const auto& run : runsOf(frame, height, width))
    for (const auto& [row, column] : run)
      if (filled.at(row, column) == ' ') return "a cell of a slot left blank";
  return {};
}

// How many fills the frame has, counted up to `limit`, by trying every word
// in every run in turn.
inline int countFills(const editor::Grid& frame, int height, int width, const FillWords& words,
                      int limit) {
  int found = 0;
  const auto runs = runsOf(frame, height, width);
  editor::Grid grid = frame;
  std::set<std::string> used;
  std::function<bool(size_t)> tryRun = [&](size_t r) -> bool {
    if (r == runs.size()) return ++found >= limit;
    const auto& run = runs[r];
    for (size_t w = 0; w < words.size(); ++w) {
      const std::string& word = words[w].text;
      if (word.size() != run.size() || used.count(word)) continue;
      bool fits = true;
      for (size_t i = 0; i < run.size() && fits; ++i) {
        const char c = grid.at(run[i].first, run[i].second);
        fits = c == ' ' || c == word[i];
      }
      if (!fits) continue;
      const editor::Grid before = grid;
      for (size_t i = 0; i < run.size(); ++i) grid.set(run[i].first, run[i].second, word[i]);
      used.insert(word);
      if (tryRun(r + 1)) return true;
      used.erase(word);
      grid = before;
    }
    return false;
  };
  tryRun(0);
  return found;
}

inline bool hasFill(const editor::Grid& frame, int height, int width, const FillWords& words) {
  return countFills(frame, height, width, words, 1) == 1;
}

}  // namespace quiblox::autofill::testing
