#include "puzzlefiles/ipuz_export.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/grid_fixture.h"

namespace quiblox::puzzlefiles {
namespace {

using editor::gridOf;
using editor::Puzzle;

// The text of one top-level field up to the next field.
std::string field(const std::string& json, const std::string& name) {
  const size_t start = json.find("\"" + name + "\": ");
  if (start == std::string::npos) return {};
  const size_t end = json.find(",\n  \"", start);
  return json.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string squeezed(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\n' && c != ' ') out += c;
  return out;
}

TEST(IpuzText, EscapesForHtmlAndJsonAndConvertsToUtf8) {
  struct Case {
    const char* name;
    std::string cp437;
    std::string expected;
  };
  const Case cases[] = {
      {"umlauts", "Gew\x84sser gro\xe1", "Gewässer groß"},
      {"HTML specials", "a & b < c > d", "a &amp; b &lt; c &gt; d"},
      {"JSON specials", "\"x\" \\ y", "\\\"x\\\" \\\\ y"},
      {"break marks dropped", "Haupt|stadt|", "Hauptstadt"},
      {"control bytes as blanks", std::string("a\x1b\x0c\r\n\x7f" "b"), "a     b"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ipuzText(c.cp437), c.expected) << c.name;
}

class IpuzExportTest : public ::testing::Test {
 protected:
  // HUT#
  // A#OB
  // SEE#
  void SetUp() override {
    state.grid = gridOf({"HUT#", "A#OB", "SEE#"});
    state.acrossDefinitions.append("HUT", "Kopfbedeckung");
    state.acrossDefinitions.append("OB", "Fluss");
    state.acrossDefinitions.append("SEE", "Gew\x84sser");
    state.downDefinitions.append("HAS", "Hase");
    state.downDefinitions.append("TOE", "Zeh");
  }
  Puzzle state;
};

TEST_F(IpuzExportTest, NumberedLayoutNumbersDefinedWordStartsInReadingOrder) {
  const IpuzExport e = exportIpuz(state, "TITEL", IpuzLayout::kNumbered, true);
  EXPECT_EQ(squeezed(field(e.json, "puzzle")),
            "\"puzzle\":[[1,0,2,\"#\"],[0,\"#\",3,0],[4,0,0,\"#\"]]");
  EXPECT_EQ(squeezed(field(e.json, "solution")),
            "\"solution\":[[\"H\",\"U\",\"T\",\"#\"],[\"A\",\"#\",\"O\",\"B\"],[\"S\",\"E\",\"E\","
            "\"#\"]]");
  EXPECT_NE(
      e.json.find(
          "\"Across\": [\n      [1, \"Kopfbedeckung\"],\n      [3, \"Fluss\"],\n" "      [4, "
                                                                                  "\"Gewässer\"]\n "
                                                                                  "   ]"),
      std::string::npos)
      << e.json;
  EXPECT_NE(e.json.find("\"Down\": [\n      [1, \"Hase\"],\n      [2, \"Zeh\"]\n    ]"),
            std::string::npos)
      << e.json;
  EXPECT_EQ(field(e.json, "clueplacement"), "");
  EXPECT_EQ(e.cluesWithoutPlace, 0);
}

TEST_F(IpuzExportTest, WordsWithoutDefinitionGetNoNumberAndNoClue) {
  state.downDefinitions.clear();
  const IpuzExport e = exportIpuz(state, "T", IpuzLayout::kNumbered, false);
  EXPECT_EQ(squeezed(field(e.json, "puzzle")),
            "\"puzzle\":[[1,0,0,\"#\"],[0,\"#\",2,0],[3,0,0,\"#\"]]");
  EXPECT_NE(e.json.find("\"Down\": []"), std::string::npos) << e.json;
}

TEST_F(IpuzExportTest, WithoutSolutionNoLetterLeavesTheExport) {
  const IpuzExport e = exportIpuz(state, "T", IpuzLayout::kNumbered, false);
  EXPECT_EQ(field(e.json, "solution"), "");
  for (const char* word : {"\"H\"", "\"HUT\"", "\"SEE\"", "\"TOE\""})
    EXPECT_EQ(e.json.find(word), std::string::npos) << word;
}

TEST_F(IpuzExportTest, CluesInGridStandInTheBlockTheLayoutGivesThem) {
  const IpuzExport e = exportIpuz(state, "T", IpuzLayout::kCluesInGrid, true);
  EXPECT_NE(e.json.find("\"kind\": [\"http://ipuz.org/crossword#1\", " "\"http://ipuz.org/"
                                                                       "crossword/arrowword#1\"]"),
            std::string::npos);
  EXPECT_NE(e.json.find("\"clueplacement\": \"blocks\""), std::string::npos);
  // OB's clue stands left of it in (2,2), TOE's right of its start in (1,4);
  // HUT, SEE and HAS have no blocked neighbour where a clue may stand. Every
  // clue has its number and its word's cells, placed or not.
  for (const char* entry :
       {"{\"number\": 3, \"clue\": \"Fluss\", \"cells\": [[2, 1], [3, 1]], \"location\": [1, 1]}",
        "{\"number\": 2, \"clue\": \"Zeh\", \"cells\": [[2, 0], [2, 1], [2, 2]], \"location\": [3, "
        "0]}",
        "{\"number\": 1, \"clue\": \"Kopfbedeckung\", \"cells\": [[0, 0], [1, 0], [2, 0]]}"}) {
    EXPECT_NE(e.json.find(entry), std::string::npos) << entry << "\n" << e.json;
  }
  EXPECT_EQ(e.cluesWithoutPlace, 3);
  EXPECT_EQ(squeezed(field(e.json, "puzzle")),
            "\"puzzle\":[[1,0,2,\"#\"],[0,\"#\",3,0],[4,0,0,\"#\"]]");
}

TEST_F(IpuzExportTest, CoordinateCluesAreLabelledWithTheirStartCell) {
  const IpuzExport e = exportIpuz(state, "T", IpuzLayout::kCoordinates, true);
  EXPECT_NE(e.json.find("\"kind\": [\"http://ipuz.org/crossword#1\"]"), std::string::npos);
  EXPECT_EQ(field(e.json, "clueplacement"), "");
  for (const char* entry :
       {"{\"label\": \"A1\", \"clue\": \"Kopfbedeckung\", \"cells\": [[0, 0], [1, 0], [2, 0]]}",
        "{\"label\": \"C2\", \"clue\": \"Fluss\", \"cells\": [[2, 1], [3, 1]]}",
        "{\"label\": \"C1\", \"clue\": \"Zeh\", \"cells\": [[2, 0], [2, 1], [2, 2]]}"}) {
    EXPECT_NE(e.json.find(entry), std::string::npos) << entry << "\n" << e.json;
  }
  EXPECT_EQ(squeezed(field(e.json, "puzzle")),
            "\"puzzle\":[[0,0,0,\"#\"],[0,\"#\",0,0],[0,0,0,\"#\"]]");
}

TEST_F(IpuzExportTest, ABlockTakesOneClueInReadingOrderAcrossBeforeDown) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> rows;
    std::vector<std::string> expected;  // clue entries in the export
    int withoutPlace;
  };
  const Case cases[] = {
      // AB and CD stand left of their words; AC would stand left of its
      // start too, but that block is taken and B on its right is a letter.
      {"left blocks",
       {"#AB", "#CD"},
       {"{\"number\": 1, \"clue\": \"eins\", \"cells\": [[1, 0], [2, 0]], \"location\": [0, 0]}",
        "{\"number\": 2, \"clue\": \"zwei\", \"cells\": [[1, 1], [2, 1]], \"location\": [0, 1]}",
        "{\"number\": 1, \"clue\": \"drei\", \"cells\": [[1, 0], [1, 1]]}"},
       1},
      // The down word AC starts in (1,1), before the across word BD in
      // (1,3): it takes the block between them, and BD has no place.
      {"earlier cell first",
       {"A#BD", "C"},
       {"{\"number\": 1, \"clue\": \"drei\", \"cells\": [[0, 0], [0, 1]], \"location\": [1, 0]}",
        "{\"number\": 2, \"clue\": \"vier\", \"cells\": [[2, 0], [3, 0]]}"},
       1},
  };
  for (const Case& c : cases) {
    Puzzle s;
    s.grid = gridOf(c.rows);
    s.acrossDefinitions.append("AB", "eins");
    s.acrossDefinitions.append("CD", "zwei");
    s.acrossDefinitions.append("BD", "vier");
    s.downDefinitions.append("AC", "drei");
    const IpuzExport e = exportIpuz(s, "T", IpuzLayout::kCluesInGrid, false);
    for (const std::string& entry : c.expected)
      EXPECT_NE(e.json.find(entry), std::string::npos) << c.name << "\n" << e.json;
    EXPECT_EQ(e.cluesWithoutPlace, c.withoutPlace) << c.name;
  }
}

TEST_F(IpuzExportTest, RepeatedWordsTakeTheirDefinitionsInListOrder) {
  Puzzle s;
  s.grid = gridOf({"AB#AB"});
  s.acrossDefinitions.append("AB", "erstes");
  s.acrossDefinitions.append("AB", "zweites");
  const IpuzExport e = exportIpuz(s, "T", IpuzLayout::kNumbered, false);
  EXPECT_NE(e.json.find("[1, \"erstes\"],\n      [2, \"zweites\"]"), std::string::npos) << e.json;
}

TEST_F(IpuzExportTest, EmptyGridGivesNothing) {
  Puzzle s;
  EXPECT_TRUE(exportIpuz(s, "T", IpuzLayout::kNumbered, true).json.empty());
}

// A blank cell is no part of the puzzle's shape: omitted (null) in both
// grids, so that no open cell lacks its letter.
TEST_F(IpuzExportTest, BlankCellsAreOmittedCells) {
  Puzzle s;
  s.grid = gridOf({"A B"});
  const IpuzExport e = exportIpuz(s, "T", IpuzLayout::kNumbered, true);
  EXPECT_EQ(squeezed(field(e.json, "puzzle")), "\"puzzle\":[[0,null,0]]");
  EXPECT_EQ(squeezed(field(e.json, "solution")), "\"solution\":[[\"A\",null,\"B\"]]");
}

}  // namespace
}  // namespace quiblox::puzzlefiles
