#include "ui/fillin/fill_in_check_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/editor/editor_screen.h"
#include "ui/fillin/fill_in_screen_support.h"

namespace quiblox::fillin {
namespace {

using Messages = std::vector<std::string>;

class FillInCommands : public ::testing::Test {
 protected:
  void useList(std::initializer_list<const char*> words) {
    for (const char* word : words) r.program.fillIn.add(word);
    r.program.fillIn.letterPoints.fill(1);
    r.program.fillIn.letterPoints['R' - 'A'] = 5;
    r.program.fillIn.letterPoints['T' - 'A'] = 3;
  }
  // ^P, with `answers` typed at the waits that follow.
  Messages checkAndScore(const std::string& answers) {
    r.control('P');
    r.console.type(answers);
    r.runEditor();
    return r.console.shownMessages();
  }

  testing::FillInRun r;
};

TEST_F(FillInCommands, WithoutAListTheCommandsOnlyTellSoAndChangeNothing) {
  r.putRows({" R ", "TOR", " T "});
  const editor::Grid before = r.state.puzzle.grid;
  r.control('O');
  r.console.type("x");
  r.control('P');
  r.console.type("x");
  r.runEditor();
  EXPECT_EQ(r.console.shownMessages(),
            (Messages{"Keine Wortliste vorhanden!", "Keine Wortliste vorhanden!"}));
  EXPECT_EQ(r.state.puzzle.grid, before);
  EXPECT_EQ(r.console.boxText(), "");
}

TEST_F(FillInCommands, CheckAndScoreTellTheirFindingsInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string_view> rows;
    Messages shown;
  };
  const std::vector<Case> cases = {
      {"3x3 cross", {" R ", "TOR", " T "}, {"Gesamtpunktzahl: 17"}},
      {"lone word", {"TOR"}, {"TOR hat keine Verbindung!"}},
      {"two separate groups",
       {" R   R", "TOR TOR", " T   T"},
       {"TOR mehrmals gebraucht!", "ROT mehrmals gebraucht!"}},
      {"letter below the area",
       {" R ", "TOR", " T ", "", "", "", "", "", "", "", "X"},
       {"W\xC3\xB6rter au\xC3\x9F" "erhalb Raster!"}},
  };
  for (const Case& c : cases) {
    testing::FillInRun run;
    for (const char* word : {"ROT", "TOR"}) run.program.fillIn.add(word);
    run.program.fillIn.letterPoints.fill(1);
    run.program.fillIn.letterPoints['R' - 'A'] = 5;
    run.program.fillIn.letterPoints['T' - 'A'] = 3;
    int row = 1;
    for (std::string_view text : c.rows) {
      for (size_t i = 0; i < text.size(); ++i)
        run.state.puzzle.grid.set(row, static_cast<int>(i) + 1, text[i]);
      ++row;
    }
    const editor::Grid before = run.state.puzzle.grid;
    run.control('P');
    run.console.type(std::string(c.shown.size(), 'x'));
    run.runEditor();
    EXPECT_EQ(run.console.shownMessages(), c.shown) << c.name;
    EXPECT_EQ(run.state.puzzle.grid, before) << c.name;
  }
}

TEST_F(FillInCommands, SeparateGroupsOfDifferentWordsAreNotConnected) {
  useList({"ROT", "TOR", "NOT", "ZOO"});
  r.putRows({" R    Z", "TOR  NOT", " T    O"});
  EXPECT_EQ(checkAndScore("x"), Messages{"Nicht zusammenh\xC3\xA4ngend!"});
}

TEST_F(FillInCommands, AbortAtTheFirstFaultEndsTheCheckWithoutScore) {
  useList({"ROT", "TOR"});
  r.putRows({"TAR", "", "TUR"});
  for (const char* answer : {"A", "\x1B"}) {
    testing::FillInRun run;
    run.program.fillIn.add("TOR");
    run.state.puzzle.grid = r.state.puzzle.grid;
    run.control('P');
    run.console.type(answer);
    run.runEditor();
    EXPECT_EQ(run.console.shownMessages(), Messages{"TAR nicht gefunden!"}) << answer;
  }
  EXPECT_EQ(checkAndScore("xxxx"), (Messages{"TAR nicht gefunden!", "TAR hat keine Verbindung!",
                                             "TUR nicht gefunden!", "TUR hat keine Verbindung!"}));
}

TEST_F(FillInCommands, TheGridIsGreyOutsideTheAreaWhileTheCheckRuns) {
  useList({"ROT", "TOR"});
  r.program.fillIn.maxHeight = 4;
  r.program.fillIn.maxWidth = 6;
  r.putRows({"TOR"});
  r.control('P');
  r.runEditor();
  // Waiting at the first fault: the grid stands in fill-in view.
  EXPECT_EQ(r.console.colorAt(6, 4), editor::kNormalColor);
  EXPECT_EQ(r.console.colorAt(7, 4), editor::kOutsideFillInColor);
  EXPECT_EQ(r.console.colorAt(1, 5), editor::kOutsideFillInColor);
}

TEST_F(FillInCommands, ShowsTheFillInDataOnAScreenOfTheirOwn) {
  useList({"ROT", "TOR"});
  r.program.fillIn.maxHeight = 8;
  r.control('O');
  r.runEditor();
  // Waiting for a key at the end of the data.
  EXPECT_EQ(r.console.row(1), "H\xC3\xB6he x Breite: 8x10");
  EXPECT_EQ(r.console.row(2), "Jedes Wort darf einmal im R\xC3\xA4tsel vorkommen.");
  EXPECT_EQ(r.console.row(25), "Taste dr\xC3\xBC" "cken...");
}

}  // namespace
}  // namespace quiblox::fillin
