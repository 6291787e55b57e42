// ^V and ^K in the editor: the message box, the panel and the grid as the
// user sees them.
#include "ui/fillin/improver_command.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/fixture_dictionary.h"
#include "ui/editor/command_test_support.h"

namespace quiblox::fillin {
namespace {

using quiblox::testing::CommandRun;

// Page M tells that nothing could be added.
const std::string kHelp =
    "\xFE" "DHilfe zum Editor\r\n"
    "\xFE" "MKein Wort mehr einzubauen.\r\n"
    "\xFE" "RKeine Wortliste vorhanden!\r\n"
    "\xFE" "UDefinitionen ohne Wort wurden entfernt.\r\n"
    "\xFE" "Z\r\n";

struct ImproverRun : CommandRun {
  ImproverRun() {
    dir.write("QUIBLOX.HLP", kHelp);
    loadHelpFile(program, dir.prefix() + "QUIBLOX.HLP");
  }
  void words(std::initializer_list<std::string_view> list, int height, int width) {
    for (std::string_view word : list) program.fillIn.add(word);
    program.fillIn.maxHeight = static_cast<int16_t>(height);
    program.fillIn.maxWidth = static_cast<int16_t>(width);
  }
  // Every letter that was in `before` is still in the grid, and every
  // changed cell holds a capital or the end marker.
  void expectOnlyAdded(const editor::Grid& before) const {
    for (int r = 1; r <= editor::kGridRows; ++r)
      for (int c = 1; c <= editor::kGridColumns; ++c) {
        const char was = before.at(r, c);
        const char now = state.puzzle.grid.at(r, c);
        if (editor::isGridLetter(was)) {
          EXPECT_EQ(now, was) << r << "," << c;
        }
        if (now != was) {
          EXPECT_TRUE(editor::isGridLetter(now) || now == '+') << r << "," << c;
        }
      }
  }
};

// HAUS across and HUT down; TOR across from the T adds the most points.
void setUpCross(ImproverRun& r) {
  r.words({"HAUS", "HUT", "SAU", "TOR", "TAL"}, 8, 8);
  r.program.fillIn.letterPoints['O' - 'A'] = 5;
  r.put(1, 1, "HAUS");
  r.putDown(1, 1, "HUT");
}

TEST(ImproveFillIn, AddsTheBestListWordAndShowsTheNewScore) {
  ImproverRun r;
  setUpCross(r);
  const editor::Grid before = r.state.puzzle.grid;
  r.control('V');
  r.runKeys();
  EXPECT_EQ(r.box(), "Bessere Gesamtpunktzahl: 12");
  EXPECT_EQ(r.screenCells(3, 4), "TOR ") << "the word is drawn";
  EXPECT_EQ(r.gridRow(3), "TOR");
  r.expectOnlyAdded(before);
  EXPECT_TRUE(r.state.modified);
}

TEST(ImproveFillIn, AKeyClosesTheMessageAndTheWordStays) {
  ImproverRun r;
  setUpCross(r);
  r.control('V');
  r.type("x");
  r.runKeys();
  EXPECT_EQ(r.box(), "(no box)");
  EXPECT_EQ(r.gridRow(3), "TOR");
  EXPECT_EQ(r.screenCells(3, 4), "TOR ");
  EXPECT_EQ(r.program.fillIn.find("TOR")->useCount, 1);
}

TEST(ImproveFillIn, NothingToAddShowsPageMAndChangesNothing) {
  ImproverRun r;
  r.words({"HAUS", "HUT"}, 8, 8);
  r.put(1, 1, "HAUS");
  r.putDown(1, 1, "HUT");
  const editor::Grid before = r.state.puzzle.grid;
  r.control('V');
  r.runKeys();
  EXPECT_EQ(r.box(), "Kein Wort mehr einzubauen.");
  EXPECT_EQ(r.state.puzzle.grid, before);
  EXPECT_FALSE(r.state.modified);
}

TEST(ImproveFillIn, AGridThatFailsTheCheckGetsOnlyTheCheckMessages) {
  ImproverRun r;
  r.words({"HAUS", "HUT"}, 8, 8);
  r.put(1, 1, "HAUS");
  r.putDown(1, 1, "HOT");
  const editor::Grid before = r.state.puzzle.grid;
  r.control('V');
  r.runKeys();
  EXPECT_EQ(r.box(), "HOT nicht gefunden!");

  ImproverRun again;
  again.words({"HAUS", "HUT"}, 8, 8);
  again.put(1, 1, "HAUS");
  again.putDown(1, 1, "HOT");
  again.control('V');
  again.type("x");
  again.runKeys();
  EXPECT_EQ(again.box(), "(no box)") << "no page M, no score";
  EXPECT_EQ(again.state.puzzle.grid, before);
  EXPECT_FALSE(again.state.modified);
}

const std::string kDictionary =
    "HAUSE=daheim\n"
    "HAUS=Geb\xC3\xA4ude\n"
    "AB=weg\n"
    "UR=Rind\n"
    "SO=also\n"
    "ER=jener\n";

struct DictionaryRun : ImproverRun {
  explicit DictionaryRun(const std::string& source = kDictionary) {
    quiblox::testing::openFixtureDictionary(program, dictionaryDir, source);
    words({}, 5, 5);
    put(1, 1, "HAUS");
  }
  quiblox::testing::TempDir dictionaryDir;
};

TEST(ImproveWithDictionary, AsksHowOftenThenLaysTheWordWithItsProgressInThePanel) {
  {
    DictionaryRun r;
    r.control('K');
    r.runKeys();
    EXPECT_EQ(r.box(), "Wie oft verbessern (0 = unendlich) ?");
  }
  DictionaryRun r;
  const editor::Grid before = r.state.puzzle.grid;
  r.control('K');
  r.type("1\r");
  r.runKeys();
  EXPECT_EQ(r.box(), "Hinzugef\xC3\xBCgtes Wort: HAUSE");
  EXPECT_EQ(r.panel(20), "1. Verbesserung");
  EXPECT_EQ(r.panel(21), "90% gemacht");
  EXPECT_EQ(r.panel(22), "bestes / probiere:");
  for (int line = 1; line <= 5; ++line)
    EXPECT_EQ(r.screenCells(line, 1), std::string(1, "HAUSE"[line - 1])) << line;
  r.expectOnlyAdded(before);
  EXPECT_TRUE(r.state.modified);
}

TEST(ImproveWithDictionary, AKeyAfterTheLastStepClearsBoxAndProgress) {
  DictionaryRun r;
  r.control('K');
  r.type("1\rx");
  r.runKeys();
  EXPECT_EQ(r.box(), "(no box)");
  EXPECT_EQ(r.panel(20), "");
  EXPECT_EQ(r.panel(22), "");
  EXPECT_EQ(r.gridRow(5), "E");
}

TEST(ImproveWithDictionary, ZeroStepsRunUntilAStepFindsNothing) {
  DictionaryRun r(kDictionary + "AHA=Ausruf\nUNS=wir\nSEE=Teich\n");
  const editor::Grid before = r.state.puzzle.grid;
  r.control('K');
  r.type("0\r");
  r.runKeys();
  EXPECT_EQ(r.box(), "Kein Wort mehr einzubauen.");
  // HAUSE down, then HAUSE across (its E now has ER down), then nothing.
  EXPECT_EQ(r.panel(20), "3. Verbesserung");
  EXPECT_EQ(r.gridRow(1), "HAUSE");
  for (int row = 2; row <= 5; ++row) EXPECT_EQ(r.gridRow(row), std::string(1, "HAUSE"[row - 1]));
  r.expectOnlyAdded(before);
}

TEST(ImproveWithDictionary, AnAreaBelowTwoOnlyBeeps) {
  ImproverRun r;
  r.words({}, 1, 5);
  r.put(1, 1, "HAUS");
  const int bells = r.bells();
  r.control('K');
  r.runKeys();
  EXPECT_EQ(r.box(), "(no box)");
  EXPECT_EQ(r.bells(), bells + 1);
  EXPECT_FALSE(r.state.modified);
}

}  // namespace
}  // namespace quiblox::fillin
