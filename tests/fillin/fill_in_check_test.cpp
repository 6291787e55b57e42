#include "fillin/fill_in_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/grid_fixture.h"

namespace quiblox::fillin {
namespace {

using editor::gridOf;

// Keeps every message in order; answers "stop" at the fault numbered
// `stopAt` (1 for the first), never when 0.
class RecordingCheck : public CheckReporter {
 public:
  explicit RecordingCheck(int stopAt = 0) : stopAt_(stopAt) {}
  void listNotReady(int16_t reason) override { told.push_back("reason " + std::to_string(reason)); }
  bool wordFault(std::string_view message) override {
    told.emplace_back(message);
    return static_cast<int>(told.size()) != stopAt_;
  }
  void gridFault(std::string_view message) override { told.emplace_back(message); }
  std::vector<std::string> told;

 private:
  int stopAt_;
};

FillInList listOf(std::initializer_list<const char*> words, int height = 10, int width = 10) {
  FillInList list;
  for (const char* word : words) list.add(word);
  list.maxHeight = static_cast<int16_t>(height);
  list.maxWidth = static_cast<int16_t>(width);
  return list;
}

editor::Grid gridOfRows(const std::vector<std::string_view>& rows) {
  editor::Grid grid;
  for (size_t row = 0; row < rows.size(); ++row)
    for (size_t i = 0; i < rows[row].size(); ++i)
      grid.set(static_cast<int>(row) + 1, static_cast<int>(i) + 1, rows[row][i]);
  return grid;
}

struct Case {
  const char* name;
  std::vector<std::string_view> rows;
  bool valid;
  std::vector<std::string> told;
};

TEST(CheckFillInGrid, TellsTheFaultsInOrder) {
  const std::vector<Case> cases = {
      {"3x3 cross", {" R ", "TOR", " T "}, true, {}},
      {"lone word", {"TOR"}, false, {"TOR hat keine Verbindung!"}},
      {"empty area", {}, false, {"Feld leer!"}},
      {"two separate groups",
       {" R    Z ", "TOR  NOT", " T    O "},
       false,
       {"Nicht zusammenh\x84ngend!"}},
      {"letter below the area",
       {" R ", "TOR", " T ", "", "", "", "", "", "", "", "X"},
       false,
       {"W\x94rter au\xE1" "erhalb Raster!"}},
      {"letter right of the area",
       {" R ", "TOR", " T         X"},
       false,
       {"W\x94rter au\xE1" "erhalb Raster!"}},
      {"word not in the list",
       {" R ", "TAR", " T "},
       false,
       {"TAR nicht gefunden!", "RAT nicht gefunden!"}},
      {"word used twice",
       {" R ", "TOR", " T ", "TOR", " R "},
       false,
       {"TOR mehrmals gebraucht!", "ROTOR nicht gefunden!"}},
      {"words side by side",
       {"TOR", "TOR"},
       false,
       {"Wort liegt neben TOR!", "TOR mehrmals gebraucht!", "TT nicht gefunden!",
        "Wort liegt neben TT!", "OO nicht gefunden!", "Wort liegt neben OO!",
        "RR nicht gefunden!"}},
      {"words touching in one column only", {"TOR", "  TOT"}, false, {"RT nicht gefunden!"}},
      {"word faults before the letter outside",
       {"TAR", "", "", "", "", "", "", "", "", "", "X"},
       false,
       {"TAR nicht gefunden!", "TAR hat keine Verbindung!"}},
  };
  for (const Case& c : cases) {
    FillInList list = listOf({"OR", "ROT", "TOR", "TOT", "NOT", "ZOO"});
    RecordingCheck reporter;
    EXPECT_EQ(checkFillInGrid(gridOfRows(c.rows), list, reporter), c.valid) << c.name;
    EXPECT_EQ(reporter.told, c.told) << c.name;
  }
}

TEST(CheckFillInGrid, CountsUsesOfEachWord) {
  FillInList list = listOf({"OR", "ROT", "TOR"});
  list.eachWordOnce = false;
  RecordingCheck reporter;
  // TOR three times across, ROT once down through their last letters' column.
  const auto grid = gridOf({"TOR", "  O", "TOT", "", "TOR"});
  checkFillInGrid(grid, list, reporter);
  EXPECT_EQ(list.find("TOR")->useCount, 2);
  EXPECT_EQ(list.find("ROT")->useCount, 1);
  EXPECT_EQ(reporter.told,
            (std::vector<std::string>{"TOT nicht gefunden!", "TOR hat keine Verbindung!"}));
}

TEST(CheckFillInGrid, AWordThreeTimesIsToldTwiceOnlyWhenEachOnce) {
  const auto grid = gridOf({"TOR T", "O   O", "TOR R"});
  for (const bool once : {true, false}) {
    FillInList list = listOf({"TOT", "TOR"});
    list.eachWordOnce = once;
    RecordingCheck reporter;
    checkFillInGrid(grid, list, reporter);
    // The TOR down the right side touches nothing.
    const std::vector<std::string> twice = {"TOR mehrmals gebraucht!", "TOR mehrmals gebraucht!",
                                            "TOR hat keine Verbindung!"};
    const std::vector<std::string> none = {"TOR hat keine Verbindung!"};
    EXPECT_EQ(reporter.told, once ? twice : none) << once;
  }
}

TEST(CheckFillInGrid, StopsWhenTheUserAsks) {
  FillInList list = listOf({"OR"});
  RecordingCheck reporter(1);
  EXPECT_FALSE(checkFillInGrid(gridOf({"TAR", "", "XY"}), list, reporter));
  EXPECT_EQ(reporter.told, std::vector<std::string>{"TAR nicht gefunden!"});
}

TEST(CheckFillInGrid, NamesAListThatIsNotReady) {
  struct ReadyCase {
    bool withWord;
    int height, width;
    const char* told;
  };
  for (const ReadyCase& c : std::vector<ReadyCase>{
           {false, 10, 10, "reason 1"}, {true, 0, 0, "reason 2"}, {true, 10, 3, "reason 3"}}) {
    FillInList list = listOf({}, c.height, c.width);
    if (c.withWord) list.add("TOR");
    RecordingCheck reporter;
    EXPECT_FALSE(checkFillInGrid(gridOf({" O ", "TOR", " R "}), list, reporter));
    EXPECT_EQ(reporter.told, std::vector<std::string>{c.told});
  }
}

TEST(CheckFillInGrid, ARunOfMoreThanThirtyLettersIsAFault) {
  const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";
  const std::string longer = thirty + "E";
  FillInList list = listOf({}, 10, 40);
  list.add(thirty);
  list.add("AB");
  RecordingCheck reporter;
  // The 31-letter run, crossed at its first letter by AB down.
  EXPECT_FALSE(checkFillInGrid(gridOf({longer, "B"}), list, reporter));
  EXPECT_EQ(reporter.told, std::vector<std::string>{thirty + " ist l\x84nger als 30 Buchstaben!"});

  RecordingCheck exactly;
  EXPECT_TRUE(checkFillInGrid(gridOf({thirty, "B"}), list, exactly));
  EXPECT_TRUE(exactly.told.empty());
}

TEST(CheckFillInGrid, TheAreasLastRowLooksNothingBelowIt) {
  // Two across words in rows 4 and 5 of a 4-row area: the upper one is not
  // joined to the lower and lies beside nothing, as only the area counts;
  // the down words TT, OO and RR start inside and are seen as usual.
  FillInList list = listOf({"TOR", "TT", "OO", "RR"}, 4, 10);
  list.eachWordOnce = false;
  RecordingCheck reporter;
  EXPECT_FALSE(checkFillInGrid(gridOf({"", "", "", "TOR", "TOR"}), list, reporter));
  EXPECT_EQ(reporter.told,
            (std::vector<std::string>{"TOR hat keine Verbindung!", "Wort liegt neben TT!",
                                      "Wort liegt neben OO!"}));
}

TEST(FillInScore, CountsEachLetterCellOfTheAreaOnce) {
  struct ScoreCase {
    std::vector<std::string_view> rows;
    int height, width;
    int32_t score;
  };
  const std::vector<ScoreCase> cases = {
      {{" R ", "TOR", " T "}, 10, 10, 5 + 3 + 2 + 5 + 3},
      {{" R ", "TOR", " T "}, 2, 10, 5 + 3 + 2 + 5},
      {{" R ", "TOR", " T "}, 10, 2, 5 + 3 + 2 + 3},
      {{"T#O", "  -"}, 10, 10, 3 + 2},
      {{}, 10, 10, 0},
  };
  for (const ScoreCase& c : cases) {
    FillInList list = listOf({}, c.height, c.width);
    list.letterPoints.fill(1);
    list.letterPoints['O' - 'A'] = 2;
    list.letterPoints['T' - 'A'] = 3;
    list.letterPoints['R' - 'A'] = 5;
    EXPECT_EQ(fillInScore(gridOfRows(c.rows), list), c.score) << c.height << "x" << c.width;
  }
}

}  // namespace
}  // namespace quiblox::fillin
