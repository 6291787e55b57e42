// Closing what an attempt of the dense build left unfinished.
#include "fillin/fragment_closing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fillin/fill_in_fixture.h"
#include "puzzle/grid_observer.h"

namespace quiblox::fillin {
namespace {

using testing::fillList;

editor::Grid gridOf(const std::vector<std::string>& rows) {
  editor::Grid grid;
  for (size_t row = 0; row < rows.size(); ++row)
    grid.setRowStart(static_cast<int>(row) + 1, rows[row]);
  return grid;
}

std::vector<std::string> rowsOf(const editor::Grid& grid, int height, int width) {
  std::vector<std::string> rows;
  for (int row = 1; row <= height; ++row) {
    std::string text(grid.row(row).substr(0, static_cast<size_t>(width)));
    rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
  }
  return rows;
}

TEST(FragmentClosing, WhatIsNoWordGoesAndWordsStay) {
  struct Case {
    const char* what;
    std::vector<std::string> before;
    bool eachWordOnce;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases = {
      {"a puzzle of words only stays as it is",
       {"HAUS+", "O  E", "F  E"},
       true,
       {"HAUS+", "O  E", "F  E"}},
      // XY across is no word: its Y no crossing word needs goes, its X
      // stays for HOF's sake.
      {"a run begun and never completed is closed",
       {"HAUS", "O  E", "FXYE"},
       true,
       {"HAUS", "O  E", "F  E"}},
      // Counted as the check counts, across first: the SEE down is the
      // second one and is opened (HAUS keeps its S); the SEE across, a
      // piece apart, then goes as well.
      {"a word a second time against 'einmal' is opened",
       {"HAUS+", "O  E+", "F  E+", "", "SEE"},
       true,
       {"HAUS+", "O   +", "F   +"}},
      {"twice is allowed with 'mehrmals'; the piece apart still goes",
       {"HAUS+", "O  E+", "F  E+", "", "SEE"},
       false,
       {"HAUS+", "O  E+", "F  E+"}},
      {"a lone word crossing none leaves nothing", {"HAUS"}, true, {"", "", ""}},
  };
  for (const Case& c : cases) {
    FillInList list;
    fillList(list, {"HAUS", "HOF", "SEE", "OHR"}, 5, 5);
    list.eachWordOnce = c.eachWordOnce;
    editor::Grid grid = gridOf(c.before);
    editor::NoGridObserver none;
    closeFragments(grid, list, FillInArea{5, 5}, none);
    std::vector<std::string> after = rowsOf(grid, static_cast<int>(c.after.size()), 5);
    EXPECT_EQ(after, c.after) << c.what;
  }
}

TEST(FragmentClosing, TwoWordsSideBySideAreParted) {
  FillInList list;
  fillList(list, {"AB", "CD", "AC", "BD"}, 4, 4);
  editor::Grid grid = gridOf({"AB", "CD"});
  editor::NoGridObserver none;
  closeFragments(grid, list, FillInArea{4, 4}, none);
  // The square's last letter goes; what is left is AB across and AC down.
  EXPECT_EQ(rowsOf(grid, 2, 4), (std::vector<std::string>{"AB", "C"}));
  EXPECT_EQ(list.find("AB")->useCount, 1);
  EXPECT_EQ(list.find("CD")->useCount, 0);
}

}  // namespace
}  // namespace quiblox::fillin
