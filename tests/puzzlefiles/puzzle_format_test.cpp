#include "puzzlefiles/puzzle_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/grid_fixture.h"

namespace quiblox::puzzlefiles {
namespace {

using editor::DefinitionList;
using editor::Grid;
using editor::gridOf;

std::vector<std::string> entries(const DefinitionList& list) {
  std::vector<std::string> out;
  for (const editor::Definition& node : list) out.push_back(node.word + "=" + node.text);
  return out;
}

TEST(SetFileExtension, CutsTheFileNameAtItsFirstDot) {
  const struct {
    const char* name;
    char letter;
    const char* result;
    // clang-format off
  } cases[] = {
      {"PUZZLE", 'L', "PUZZLE.KXL"},       {"PUZZLE.TXT", 'L', "PUZZLE.KXL"},
      {"A.B.C", 'L', "A.KXL"},             {"PUZZLE.KXL", 'D', "PUZZLE.KXD"},
      {"LISTE", 'E', "LISTE.EBR"},         {"R", 'F', "R.KXF"},
      {"R.KXL", 'X', "R"},                 {"PRN.TXT", 'L', "PRN.KXL"},
      // "." and ".." parts are resolved as a shell does, before the name is
      // cut; a dot in a directory's own name is kept.
      {"./X", 'L', "X.KXL"},               {"..\\X", 'L', "..\\X.KXL"},
      {"../P/X", 'D', "../P/X.KXD"},       {"C:X.Y", 'L', "C:X.KXL"},
      {"SUB/../X", 'L', "X.KXL"},          {"SUB\\..\\X.TXT", 'L', "X.KXL"},
      {"A/./B/../../../X", 'L', "../X.KXL"}, {"../../P/./X", 'L', "../../P/X.KXL"},
      {"/../X", 'L', "/X.KXL"},            {"C:\\SUB\\..\\X", 'L', "C:\\X.KXL"},
      {"C:SUB/../X", 'L', "C:X.KXL"},      {"SUB/..", 'L', ".KXL"},
      {"DIR.OLD\\NAME", 'L', "DIR.OLD\\NAME.KXL"}, {"DIR.OLD/../DIR.NEU/X.B", 'E', "DIR.NEU/X.EBR"},
      {"", 'L', ".KXL"},
  };
  // clang-format on
  for (const auto& c : cases) {
    ShortText name = c.name;
    setFileExtension(name, c.letter);
    EXPECT_EQ(name, c.result) << c.name;
  }
  ShortText longName(254, 'N');
  setFileExtension(longName, 'L');
  EXPECT_EQ(longName.size(), 255u);
}

TEST(GridFile, WritesEachUsedRowToItsLastFilledCellWithCrLf) {
  const struct {
    Grid grid;
    std::string bytes;
    // clang-format off
  } cases[] = {
      {Grid(), ""},
      {gridOf({"HAUS"}), "HAUS\r\n"},
      {gridOf({"AB C  ", "", "#D"}), "AB C\r\n\r\n#D\r\n"},
      {gridOf({"   X"}), "   X\r\n"},
      {gridOf({"", "", "\x84?"}), "\r\n\r\n\x84?\r\n"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(encodeGridFile(c.grid), c.bytes);
    EXPECT_EQ(decodeGridFile(c.bytes), c.grid);
  }
}

TEST(GridFile, ReadsOnly50LinesOf60Characters) {
  std::string bytes;
  for (int line = 1; line <= 55; ++line) bytes += std::string(70, char('A' + line % 26)) + "\r\n";
  Grid grid = decodeGridFile(bytes);
  EXPECT_EQ(grid.at(50, 60), char('A' + 50 % 26));
  EXPECT_EQ(grid.at(1, 60), 'B');
  Grid same = decodeGridFile("AB\nCD");  // LF alone and a last line without an end
  EXPECT_EQ(same, gridOf({"AB", "CD"}));
  EXPECT_EQ(decodeGridFile("AB\r\n\x1a" "CD\r\n"), gridOf({"AB"}));
}

TEST(GridFile, SplitsLinesAtLineFeedsAndDropsTheCrBeforeThem) {
  const struct {
    const char* bytes;
    std::vector<std::string> rows;
    // clang-format off
  } cases[] = {
      {"", {}},
      {"\x1a", {}},
      {"AB\r\nCD", {"AB", "CD"}},
      {"A\rB\r\n", {"A\rB"}},
      {"AB\r\r\n", {"AB\r"}},
      {"\n\r\nX", {"", "", "X"}},
      {"AB\r", {"AB"}},
      {"AB\n\x1a" "CD\n", {"AB"}},
  };
  // clang-format on
  for (const auto& c : cases) {
    Grid expected;
    for (size_t row = 0; row < c.rows.size(); ++row)
      expected.setRowStart(static_cast<int>(row) + 1, c.rows[row]);
    EXPECT_EQ(decodeGridFile(c.bytes), expected)
        << "rows " << c.rows.size() << ", first: " << c.bytes[0] + 0;
  }
}

TEST(GridFile, KeyedScramblesLettersOnly) {
  KeyAlphabet alphabet = buildKeyAlphabet("Geheim");
  const std::string bytes = encodeGridFile(gridOf({"A#a "}, 1), &alphabet);
  ASSERT_EQ(bytes.size(), 5u);
  EXPECT_EQ(bytes[0], scrambleLetter(alphabet, 'A', 2));
  EXPECT_EQ(bytes.substr(1), "#a\r\n");
}

TEST(DefinitionsFile, WritesHeadersAndEntriesInListOrder) {
  DefinitionList across, down;
  EXPECT_EQ(encodeDefinitionsFile(across, down), "Waagrecht\r\nSenkrecht\r\n");
  ASSERT_TRUE(across.append("HAUS", "Geb\x84ude"));
  ASSERT_TRUE(across.append("OTTO", "Vorname"));
  ASSERT_TRUE(down.append("HOF", "Bauernhof"));
  EXPECT_EQ(encodeDefinitionsFile(across, down),
            "Waagrecht\r\nHAUS=Geb\x84ude\r\nOTTO=Vorname\r\nSenkrecht\r\nHOF=Bauernhof\r\n");
}

TEST(DefinitionsFile, KeyedWritesTheKeyLineAndScramblesOnlyWords) {
  DefinitionList across, down;
  ASSERT_TRUE(across.append("HAUS", "HAUS Text"));
  const std::string bytes = encodeDefinitionsFile(across, down, "x");
  KeyAlphabet alphabet = buildKeyAlphabet("x");
  EXPECT_EQ(bytes, encodeKeyLine("x") + "\r\nWaagrecht\r\n" + scrambleWord(alphabet, "HAUS") +
                       "=HAUS Text\r\nSenkrecht\r\n");
  DefinitionList readAcross, readDown;
  DefinitionsRead read = decodeDefinitionsFile(bytes, readAcross, readDown);
  EXPECT_TRUE(read.keyed);
  EXPECT_EQ(read.key, "x");
  EXPECT_EQ(entries(readAcross), std::vector<std::string>{"HAUS=HAUS Text"});
}

TEST(DefinitionsFile, SortsLinesByTheFirstRuleThatFits) {
  const std::string key = encodeKeyLine("K");
  const struct {
    std::string bytes;
    std::vector<std::string> across, down;
    std::vector<int> malformed;
    bool keyed;
    // clang-format off
  } cases[] = {
      {"A=1\r\nWaagrecht\r\nB=2\r\nSenkrecht\r\nC=3\r\nWaagrecht\r\nD=4\r\n", {"A=1", "B=2", "D=4"}, {"C=3"}, {}, false},
      {"Waagrecht\r\nmuell\r\n@Az\r\nSenkrecht \r\n=leer\r\nX=\r\n", {"=leer", "X="}, {}, {2, 3, 4}, false},
      // The first "=" splits; a key line counts only as the first line.
      {"Senkrecht\r\nA=B=C\r\n", {}, {"A=B=C"}, {}, false},
      {"@\r\nWaagrecht\r\n", {}, {}, {1}, false},
      {"@AzA\r\nWaagrecht\r\n", {}, {}, {1}, false},
      {"Waagrecht\r\n" + key + "\r\n", {}, {}, {2}, false},
      {key + "\r\nWaagrecht\r\n", {}, {}, {}, true},
      {encodeKeyLine(std::string(27, 'K')) + "\r\n", {}, {}, {1}, false},
  };
  // clang-format on
  for (const auto& c : cases) {
    DefinitionList across, down;
    DefinitionsRead read = decodeDefinitionsFile(c.bytes, across, down);
    EXPECT_EQ(entries(across), c.across) << c.bytes;
    EXPECT_EQ(entries(down), c.down) << c.bytes;
    EXPECT_EQ(read.malformedLines, c.malformed) << c.bytes;
    EXPECT_EQ(read.keyed, c.keyed) << c.bytes;
    EXPECT_EQ(read.definitions, static_cast<int>(c.across.size() + c.down.size()));
  }
}

TEST(DefinitionsFile, CutsWordsTextsAndLines) {
  DefinitionList across, down;
  const std::string line = std::string(40, 'W') + "=" + std::string(300, 't');
  decodeDefinitionsFile(line + "\r\n" + std::string(260, 'x') + "=late\r\n", across, down);
  ASSERT_EQ(across.size(), 1u);  // the second line's "=" lies past 255 characters
  EXPECT_EQ(across.head()->word, std::string(30, 'W'));
  EXPECT_EQ(across.head()->text, std::string(50, 't'));
}

TEST(DefinitionsFile, AHostileFileRunsOutOfBudgetInsteadOfMemory) {
  std::string bytes = "Waagrecht\r\n";
  for (int i = 0; i < 1000000; ++i) bytes += "A=b\n";
  platform::HeapBudget budget(200 * editor::kDefinitionNodeCost);
  DefinitionList across(&budget), down(&budget);
  DefinitionsRead read = decodeDefinitionsFile(bytes, across, down);
  EXPECT_TRUE(read.outOfMemory);
  EXPECT_EQ(read.definitions, 200);
  EXPECT_EQ(across.size(), 200u);
}

}  // namespace
}  // namespace quiblox::puzzlefiles
