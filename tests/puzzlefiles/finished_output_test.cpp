#include "puzzlefiles/finished_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "puzzle/grid_fixture.h"
#include "support/printer_page.h"
#include "support/recording_reporter.h"

namespace quiblox::puzzlefiles {
namespace {

using editor::DefinitionList;
using editor::Grid;
using editor::gridOf;
using printer::PrinterProfile;
using quiblox::testing::PrinterPage;
using quiblox::testing::RecordingReporter;

// Every control string a readable tag, so that a stream reads as text.
PrinterProfile tagProfile() {
  PrinterProfile p;
  p.initCode = "<I>";
  p.endCode = "<E>";
  p.pitch10 = "<10>";
  p.pitch12 = "<12>";
  p.pitch20 = "<20>";
  p.lineFeed = "<LF>";
  p.reverseLineFeed = "<-LF>";
  p.halfLineFeed = "<H>";
  p.reverseHalfLineFeed = "<-H>";
  p.quarterLineFeed = "<Q>";
  p.reverseQuarterLineFeed = "<-Q>";
  p.backspace = "<BS>";
  p.formFeed = "<FF>";
  p.blockedCellFill = "<##>";
  p.arrowRight = "<W>";
  p.arrowDownRight = "<V>";
  p.arrowUpRight = "<X>";
  p.arrowRightDown = "<R>";
  p.arrowDown = "<S>";
  p.arrowLeftDown = "<T>";
  return p;
}

PrinterProfile defaultProfile() {
  printer::Settings settings;
  printer::setDefaultSettings(settings);
  return settings.profile;
}

DefinitionList listOf(std::initializer_list<std::pair<std::string_view, std::string_view>> nodes) {
  DefinitionList list;
  for (const auto& [word, text] : nodes) list.append(word, text);
  return list;
}

struct Printed {
  std::string bytes;
  FinishedOutputResult result;
  RecordingReporter reporter;
};

Printed print(const Grid& grid, const DefinitionList& across, const DefinitionList& down, char mode,
              const PrinterProfile& profile = tagProfile()) {
  Printed printed;
  platform::MemorySink sink;
  printer::PrinterStream stream(profile, sink);
  const FinishedPuzzle puzzle{grid, across, down, "TEST.KXF"};
  printed.result = writeFinishedPuzzle(puzzle, *layoutOf(mode), stream, printed.reporter);
  printed.bytes = sink.bytes();
  return printed;
}

// The stream as UTF-8 with plain line ends, to compare with a fixture.
std::string readable(const std::string& bytes) {
  std::string text = cp437::toUtf8(bytes);
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
  return text;
}

// Two blocked cells above and left of a cell where an across and a down
// word start; the down word's clue breaks at its mark.
struct SmallPuzzle {
  Grid grid = gridOf({"##", "#AB", " C"});
  DefinitionList across = listOf({{"AB", "Ende"}});
  DefinitionList down = listOf({{"AC", "Haupt|stadt"}});
};

TEST(FinishedPuzzle, ClueInGridLayout) {
  SmallPuzzle p;
  const Printed printed = print(p.grid, p.across, p.down, 'S');
  EXPECT_EQ(readable(printed.bytes),
            "<I><10>TEST.KXF\n"
            "\n"
            "┌────┬────┬────┐\n"
            "│    │<20> Haupt- <BS><BS><BS><BS><BS><BS><BS><BS><LF> stadt  <-LF><10>│    │\n"
            "│    │    │    │\n"
            "├────┼────┼────┤\n"
            "│<20><H>  Ende  <-H><10>│<W><BS><BS><BS><BS><S>│    │\n"
            "│    │    │    │\n"
            "├────┼────┼────┤\n"
            "│    │    │    │\n"
            "│    │    │    │\n"
            "└────┴────┴────┘\n"
            "<E><FF>");
  EXPECT_EQ(printed.result.cluesWithoutPlace, 0);
  EXPECT_TRUE(printed.reporter.lines.empty());
}

TEST(FinishedPuzzle, NumberedLayout) {
  SmallPuzzle p;
  EXPECT_EQ(readable(print(p.grid, p.across, p.down, 'Z').bytes),
            "<I><12>TEST.KXF\n"
            "\n"
            "┌─────┬─────┬─────┐\n"
            "│<##>│<##>│     │\n"
            "│     │     │     │\n"
            "├─────┼─────┼─────┤\n"
            "│<##>│<-H>1    <H>│     │\n"
            "│     │     │     │\n"
            "├─────┼─────┼─────┤\n"
            "│     │     │     │\n"
            "│     │     │     │\n"
            "└─────┴─────┴─────┘\n"
            "\n"
            "\n"
            "Waagrecht:\n"
            "\n"
            "1 Ende.\n"
            "\n"
            "\n"
            "Senkrecht:\n"
            "\n"
            "1 Hauptstadt.\n"
            "<E><FF>");
}

TEST(FinishedPuzzle, CoordinateLayout) {
  SmallPuzzle p;
  EXPECT_EQ(readable(print(p.grid, p.across, p.down, 'I').bytes),
            "<I><12>TEST.KXF\n"
            "\n"
            "      A     B     C  \n"
            "   ┌─────┬─────┬─────┐\n"
            "   │     │     │     │\n"
            "<-H> 1<H> │     │     │     │<-H>  1<H>\n"
            "   ├─────┼─────┼─────┤\n"
            "   │     │     │     │\n"
            "<-H> 2<H> │     │     │     │<-H>  2<H>\n"
            "   ├─────┼─────┼─────┤\n"
            "   │     │     │     │\n"
            "<-H> 3<H> │     │     │     │<-H>  3<H>\n"
            "   └─────┴─────┴─────┘\n"
            "      A     B     C  \n"
            "\n"
            "\n"
            "Waagrecht:\n"
            "\n"
            " 1 - (2)\n"
            " 2 Ende - (1)\n"
            " 3 - (0)\n"
            "\n"
            "\n"
            "Senkrecht:\n"
            "\n"
            " A - (2)\n"
            " B Hauptstadt - (1)\n"
            " C - (0)\n"
            "<E><FF>");
}

TEST(FinishedPuzzle, AnEmptyGridGivesTitleCornersAndHeadings) {
  const Grid grid;
  const DefinitionList none;
  EXPECT_EQ(readable(print(grid, none, none, 'S').bytes), "<I><10>TEST.KXF\n\n┌┐\n└┘\n<E><FF>");
  EXPECT_EQ(readable(print(grid, none, none, 'Z').bytes),
            "<I><12>TEST.KXF\n\n┌┐\n└┘\n\n\nWaagrecht:\n\n\n\n\nSenkrecht:\n\n\n<E><FF>");
}

// Where each kind of output starts and ends, with the real default strings.
TEST(FinishedPuzzle, StartsWithInitAndPitchAndEndsWithEndAndFormFeed) {
  SmallPuzzle p;
  const PrinterProfile profile = defaultProfile();
  for (char mode : {'I', 'S', 'Z'}) {
    const std::string bytes = print(p.grid, p.across, p.down, mode, profile).bytes;
    const std::string start = profile.initCode + (mode == 'S' ? profile.pitch10 : profile.pitch12);
    EXPECT_TRUE(bytes.starts_with(start + "TEST.KXF\r\n\r\n")) << mode;
    EXPECT_TRUE(bytes.ends_with(profile.endCode + profile.formFeed)) << mode;
  }
}

// The places across the page where box characters stand on a line.
std::set<int> boxPlaces(const PrinterPage& page, int y) {
  std::set<int> places;
  for (const auto& [place, chars] : page.printed()) {
    if (place.sheet == 0 && place.down == y &&
        chars.find_first_of("\xB3\xDA\xC2\xBF\xC3\xC5\xB4\xC0\xC1\xD9") != std::string::npos) {
      places.insert(place.across);
    }
  }
  return places;
}

// A richer puzzle: clues of one to four lines, both arrows in one cell, a
// down word without a free blocked neighbour, numbers and fills.
struct MixedPuzzle {
  Grid grid = gridOf({"#####", "#ABCD", "#E#FG", "#HIJK"});
  DefinitionList across = listOf({{"ABCD", "Eins"},
                                  {"E", " vorne"},
                                  {"FG", "ein Wort zwei drei vier"},
                                  {"HIJK", "lang|lang|lang"}});
  DefinitionList down = listOf({{"AEH", "Kurz"},
                                {"B", "zwei Zeilen"},
                                {"I", "x"},
                                {"CFJ", "eins"},
                                {"DGK", "drei sehr kurze"}});
};

// On the paper every cell border of a column stands at the same place on
// every line, with nothing printed over it, whatever the cells held.
TEST(FinishedPuzzle, GridLinesLineUpOnPaperInEveryLayout) {
  MixedPuzzle p;
  for (const PrinterProfile& profile : {defaultProfile(), PrinterProfile{}}) {
    const std::string which = profile.initCode.empty() ? "empty profile" : "default profile";
    for (char mode : {'I', 'S', 'Z'}) {
      const Printed printed = print(p.grid, p.across, p.down, mode, profile);
      PrinterPage page(profile);
      page.feed(printed.bytes);
      // Title, empty line, (labels,) top border; then three lines a row.
      const int top = (mode == 'I' ? 3 : 2) * PrinterPage::kLine;
      const std::set<int> border = boxPlaces(page, top);
      ASSERT_EQ(border.size(), 6u) << which << ' ' << mode;
      for (int line = 0; line <= 4 * 3; ++line) {
        const int y = top + line * PrinterPage::kLine;
        const bool borderLine = line % 3 == 0;
        if (!borderLine) {
          EXPECT_EQ(boxPlaces(page, y), border) << which << ' ' << mode << line;
        }
        for (int x : border) {
          EXPECT_EQ(page.at(0, y, x).size(), 1u) << which << ' ' << mode << " line " << line;
        }
      }
      EXPECT_EQ(page.page, profile.formFeed.empty() ? 0 : 1) << which << ' ' << mode;
    }
  }
}

TEST(FinishedPuzzle, WithEveryControlStringEmptyTheOutputIsPlainText) {
  MixedPuzzle p;
  for (char mode : {'I', 'S', 'Z'}) {
    const std::string bytes = print(p.grid, p.across, p.down, mode, PrinterProfile{}).bytes;
    for (char c : bytes) {
      const uint8_t b = byteOf(c);
      EXPECT_TRUE(b >= 32 || c == '\r' || c == '\n') << mode << " byte " << int(b);
    }
    EXPECT_NE(bytes.find("TEST.KXF\r\n"), std::string::npos);
  }
}

// No letter of the solution is ever printed in the grid.
TEST(FinishedPuzzle, PrintsNoLetterOfTheSolution) {
  const Grid grid = gridOf({"QXQ", "X#X", "QXQ"});
  const DefinitionList none;
  for (char mode : {'I', 'S', 'Z'}) {
    const std::string bytes = print(grid, none, none, mode).bytes;
    EXPECT_EQ(bytes.find('Q'), std::string::npos) << mode;
  }
}

// Two occurrences of one word keep their clues in reading order even when
// their clue cells come the other way round: the first AB (row 2) has its
// clue cell below it in row 3, the second (row 2 further right) left of it.
TEST(FinishedPuzzle, ClueCellsTakeTheCluesOfTheirOwnWords) {
  const Grid grid = gridOf({"     ", " AB#AB", " ##"});
  const DefinitionList across = listOf({{"AB", "erstes"}, {"AB", "zweites"}});
  const DefinitionList down;
  const std::string text = readable(print(grid, across, down, 'S').bytes);
  const size_t row2 = text.find("├");
  const size_t row3 = text.find("├", row2 + 1);
  EXPECT_NE(text.find("zweites", row2), std::string::npos);
  EXPECT_LT(text.find("zweites", row2), row3);
  EXPECT_GT(text.find("erstes"), row3);
}

TEST(FinishedPuzzle, AClueWithNothingToPrintCountsAsNone) {
  const Grid grid = gridOf({"#AB", "#C#"});
  for (std::string_view empty : {"", "   ", "|"}) {
    const DefinitionList across = listOf({{"AB", empty}, {"C", "zweites"}});
    const DefinitionList down;
    const std::string numbered = readable(print(grid, across, down, 'Z').bytes);
    EXPECT_NE(numbered.find("\n1 zweites.\n"), std::string::npos) << '"' << empty << '"';
    EXPECT_EQ(numbered.find("<-H>2"), std::string::npos) << '"' << empty << '"';
    const std::string clues = readable(print(grid, across, down, 'S').bytes);
    EXPECT_EQ(clues.find("<W>"), clues.rfind("<W>")) << '"' << empty << '"';  // one arrow only
    const std::string coordinates = readable(print(grid, across, down, 'I').bytes);
    EXPECT_NE(coordinates.find("\n 1 - (1)\n"), std::string::npos) << '"' << empty << '"';
  }
}

TEST(FinishedPuzzle, EveryClueLineIsPaddedToItsCell) {
  const Grid grid = gridOf({"#AB"});
  const DefinitionList down;
  struct Case {
    std::string_view clue;
    std::string_view expected;
  };
  const Case cases[] = {
      {" ab", "<20><H>   ab   <-H><10>"},
      {"abcde", "<20><H> abcde  <-H><10>"},
      {"Haupt|stadt", "<20> Haupt- <BS><BS><BS><BS><BS><BS><BS><BS><LF> stadt  <-LF><10>"},
  };
  for (const Case& c : cases) {
    const DefinitionList across = listOf({{"AB", c.clue}});
    const std::string text = readable(print(grid, across, down, 'S').bytes);
    EXPECT_NE(text.find(std::string("│") + std::string(c.expected) + "│"), std::string::npos)
        << c.clue << "\n"
        << text;
  }
}

TEST(FinishedPuzzle, ALineTooLongForItsCellIsReportedAndCut) {
  const Grid grid = gridOf({"#AB"});
  const DefinitionList across = listOf({{"AB", "Donaudampfschiff"}});
  const DefinitionList down;
  const Printed printed = print(grid, across, down, 'S');
  EXPECT_EQ(printed.reporter.lines, std::vector<std::string>{"\"Donaudampfschiff\" zu lang!"});
  EXPECT_EQ(printed.reporter.beeps, 1);
  EXPECT_NE(printed.bytes.find("<20><H>Donaudam<-H><10>"), std::string::npos);
}

TEST(FinishedPuzzle, ControlBytesInACluePrintAsBlanks) {
  const Grid grid = gridOf({"#AB"});
  const DefinitionList across = listOf({{"AB", "a\x1b" "b\x0c\x7f" "c\x08\r"}});
  const DefinitionList down;
  for (char mode : {'I', 'S', 'Z'}) {
    const Printed printed = print(grid, across, down, mode);
    EXPECT_NE(printed.bytes.find("a b  c"), std::string::npos) << mode;
    for (char c : {'\x1b', '\x0c', '\x7f', '\x08'}) {
      EXPECT_EQ(printed.bytes.find(c), std::string::npos) << mode << int(c);
    }
  }
}

// Single letters between blocked cells: every letter starts a word across.
TEST(FinishedPuzzle, NumbersGoOnPast255) {
  Grid grid;
  for (int row = 1; row <= 10; ++row) {
    for (int column = 1; column <= 60; ++column) grid.set(row, column, column % 2 == 1 ? 'A' : '#');
  }
  DefinitionList across;
  for (int i = 1; i <= 300; ++i) across.append("A", "w" + std::to_string(i));
  const DefinitionList down;
  const std::string text = readable(print(grid, across, down, 'Z').bytes);
  for (std::string_view entry : {"1 w1; ", "255 w255; ", "256 w256; ", "257 w257; ", "300 w300."}) {
    EXPECT_NE(text.find(entry), std::string::npos) << entry;
  }
  EXPECT_NE(text.find("<-H>300  <H>"), std::string::npos);
}

TEST(FinishedPuzzle, CoordinateColumnsListEveryDownClue) {
  Grid grid;
  for (int row = 1; row <= 50; ++row) grid.set(row, 1, row % 2 == 1 ? 'A' : '#');
  DefinitionList down;
  for (int i = 1; i <= 25; ++i) down.append("A", "d" + std::to_string(i));
  const DefinitionList across;
  const std::string text = readable(print(grid, across, down, 'I').bytes);
  const size_t list = text.find("Senkrecht:");
  ASSERT_NE(list, std::string::npos);
  const std::string all = text.substr(list);
  for (int i = 1; i <= 25; ++i) {
    EXPECT_NE(all.find("d" + std::to_string(i) + " "), std::string::npos) << i;
  }
  EXPECT_NE(all.find("(25)"), std::string::npos);
}

TEST(FinishedPuzzle, CluesWithoutABlockedNeighbourAreCountedAndTheRestPrinted) {
  MixedPuzzle p;
  const Printed printed = print(p.grid, p.across, p.down, 'S');
  EXPECT_EQ(printed.result.cluesWithoutPlace, 1);  // the I of row 4
  for (std::string_view clue : {"Eins", "vorne", "Kurz", "zwei", "eins", "drei", "lang-"}) {
    EXPECT_NE(printed.bytes.find(clue), std::string::npos) << clue;
  }
  EXPECT_EQ(printed.bytes.find("   x    "), std::string::npos);
  // A profile that cannot print clue cells places none and says so.
  EXPECT_EQ(print(p.grid, p.across, p.down, 'S', PrinterProfile{}).result.cluesWithoutPlace, 9);
}

TEST(FinishedPuzzle, ListsWrapAt90Columns) {
  Grid grid;
  for (int column = 1; column <= 60; ++column) grid.set(1, column, column % 3 == 0 ? '#' : 'A');
  DefinitionList across;
  for (int i = 1; i <= 20; ++i) across.append("AA", "Definition Nummer " + std::to_string(i));
  const DefinitionList down;
  for (char mode : {'I', 'Z'}) {
    const std::string bytes = print(grid, across, down, mode, PrinterProfile{}).bytes;
    const std::string lists = bytes.substr(bytes.find("Waagrecht:"));
    size_t longest = 0;
    for (size_t at = 0, end; (end = lists.find("\r\n", at)) != std::string::npos; at = end + 2) {
      longest = std::max(longest, end - at);
    }
    EXPECT_LE(longest, 90u) << mode;
    EXPECT_NE(lists.find("Definition Nummer 20"), std::string::npos) << mode;
  }
}

// An entry that reaches the end of a line breaks after a word of its clue,
// never between its number and its first word, also when the clue begins
// with a blank or a control character (printed as a blank).
TEST(FinishedPuzzle, ANumberStaysWithItsFirstWord) {
  Grid grid;
  for (int column = 1; column <= 60; ++column) grid.set(1, column, column % 3 == 0 ? '#' : 'A');
  for (std::string_view start : {"\x01", " ", "\x01\x02", ""}) {
    SCOPED_TRACE(static_cast<int>(start.empty() ? 0 : start[0]));
    // The first two entries fill 54 + 32 = 86 columns: the third entry's
    // number and its leading blanks reach column 89 or 90.
    DefinitionList across;
    across.append("AA", std::string(20, 'a') + " " + std::string(29, 'b'));
    across.append("AA", std::string(13, 'c') + " " + std::string(14, 'd'));
    across.append("AA", std::string(start) + "Anfang der letzten Definition");
    const DefinitionList down;
    const std::string bytes = print(grid, across, down, 'Z', PrinterProfile{}).bytes;
    const size_t number = bytes.find("3 ", bytes.find("Waagrecht:"));
    ASSERT_NE(number, std::string::npos);
    const size_t word = bytes.find("Anfang", number);
    ASSERT_NE(word, std::string::npos);
    EXPECT_EQ(bytes.substr(number, word - number).find('\n'), std::string::npos) << readable(bytes);
  }
}

}  // namespace
}  // namespace quiblox::puzzlefiles
