#include "printer/print_page_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quiblox::printer {
namespace {

PrinterProfile defaultProfile() {
  Settings settings;
  setDefaultSettings(settings);
  return settings.profile;
}

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Where the bytes of one value landed, in printing order.
std::vector<PrintedByte> printed(const PrintedDocument& d, uint8_t byte, size_t sheet = 0) {
  std::vector<PrintedByte> found;
  for (const PrintedByte& b : d.sheets.at(sheet).bytes)
    if (b.byte == byte) found.push_back(b);
  return found;
}

TEST(PrintPageModel, EveryArrowAdvancesFourColumnsAndEndsOnItsLine) {
  const PrinterProfile p = defaultProfile();
  const std::string arrows[] = {p.arrowRight,     p.arrowDownRight, p.arrowUpRight,
                                p.arrowRightDown, p.arrowDown,      p.arrowLeftDown};
  for (const std::string& arrow : arrows) {
    const PrintedDocument d = layOutPrintStream(p.initCode + p.pitch10 + "\xb3" + arrow, p);
    EXPECT_EQ(d.head, (PrintHead{kColumnAt10Cpi + 4 * kColumnAt10Cpi, 0, kColumnAt10Cpi}));
    EXPECT_TRUE(d.breaches.empty());
  }
}

TEST(PrintPageModel, ArrowsDrawTheirStrokesWhereTheFiguresSay) {
  const PrinterProfile p = defaultProfile();
  struct Case {
    const char* name;
    const std::string& arrow;
    std::vector<PrintedByte> strokes;  // x, y in quarter lines, width, byte
  };
  const Case cases[] = {
      {"right: a stroke half a line low", p.arrowRight, {{0, 2, 6, 196}}},
      {"down right: a stroke half a line high, a corner under it",
       p.arrowDownRight,
       {{0, -2, 6, 179}, {0, 2, 6, 192}}},
      {"up right: a corner half a line low, a stroke under it",
       p.arrowUpRight,
       {{0, 2, 6, 218}, {0, 6, 6, 179}}},
      {"right down: stroke and corner half a line high",
       p.arrowRightDown,
       {{0, -2, 6, 196}, {6, -2, 6, 191}}},
      {"down: a stroke in column 2 a line higher", p.arrowDown, {{6, -4, 6, 179}}},
      {"left down: corner and stroke in columns 3-4",
       p.arrowLeftDown,
       {{12, -2, 6, 218}, {18, -2, 6, 196}}},
  };
  for (const Case& c : cases) {
    const PrintedDocument d = layOutPrintStream(c.arrow, p);
    EXPECT_EQ(d.sheets.at(0).bytes, c.strokes) << c.name;
  }
}

TEST(PrintPageModel, ClueCellsOfOneToFourLinesTakeEightColumnsAt20Cpi) {
  const PrinterProfile p = defaultProfile();
  const std::string bs8 = repeated(p.backspace, 8);
  struct Case {
    const char* name;
    std::string cell;
    std::vector<int> lineTops;  // where each line's first letter stands
  };
  const Case cases[] = {
      {"one line", p.halfLineFeed + "AAAAAAAA" + p.reverseHalfLineFeed, {2}},
      {"two lines", "AAAAAAAA" + bs8 + p.lineFeed + "BBBBBBBB" + p.reverseLineFeed, {0, 4}},
      {"three lines",
       p.reverseHalfLineFeed + "AAAAAAAA" + bs8 + p.lineFeed + "BBBBBBBB" + bs8 + p.lineFeed +
           "CCCCCCCC" + p.reverseLineFeed + p.reverseHalfLineFeed,
       {-2, 2, 6}},
      {"four lines",
       p.reverseHalfLineFeed + "AAAAAAAA" + bs8 + p.quarterLineFeed + p.halfLineFeed + "BBBBBBBB" +
           bs8 + p.quarterLineFeed + p.halfLineFeed + "CCCCCCCC" + bs8 + p.quarterLineFeed +
           p.halfLineFeed + "DDDDDDDD" + repeated(p.reverseQuarterLineFeed, 3) + p.reverseLineFeed,
       {-2, 1, 4, 7}},
  };
  for (const Case& c : cases) {
    const PrintedDocument d =
        layOutPrintStream(p.initCode + p.pitch10 + p.pitch20 + c.cell + p.pitch10, p);
    EXPECT_EQ(d.head, (PrintHead{4 * kColumnAt10Cpi, 0, kColumnAt10Cpi})) << c.name;
    for (size_t line = 0; line < c.lineTops.size(); ++line) {
      const auto letters = printed(d, static_cast<uint8_t>('A' + line));
      ASSERT_EQ(letters.size(), 8u) << c.name;
      EXPECT_EQ(letters.front(), (PrintedByte{0, c.lineTops[line], kColumnAt20Cpi,
                                              static_cast<uint8_t>('A' + line)}))
          << c.name;
      EXPECT_EQ(letters.back().x, 7 * kColumnAt20Cpi) << c.name;
    }
  }
}

TEST(PrintPageModel, BlockedCellFillsBothLinesAndEndsFiveColumnsOn) {
  const PrinterProfile p = defaultProfile();
  const PrintedDocument d = layOutPrintStream(p.pitch12 + "\xb3" + p.blockedCellFill + "\xb3", p);
  EXPECT_TRUE(d.breaches.empty());
  const auto blocks = printed(d, 219);
  ASSERT_EQ(blocks.size(), 10u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(blocks[static_cast<size_t>(i)], (PrintedByte{5 + 5 * i, 0, 5, 219}));
    EXPECT_EQ(blocks[static_cast<size_t>(5 + i)], (PrintedByte{5 + 5 * i, 4, 5, 219}));
  }
  EXPECT_EQ(printed(d, 179).back(), (PrintedByte{30, 0, 5, 179}));
}

TEST(PrintPageModel, FiguresThatBreakTheirContractAreRecorded) {
  PrinterProfile p = defaultProfile();
  p.arrowRight = p.halfLineFeed + "\xc4   ";   // never comes back up
  p.arrowDown = std::string("\xb3  ");         // one column short
  p.blockedCellFill = std::string(5, '\xdb');  // only the first line: still right
  const PrintedDocument d =
      layOutPrintStream(p.pitch10 + p.arrowRight + p.arrowDown + p.pitch12 + p.blockedCellFill, p);
  ASSERT_EQ(d.breaches.size(), 2u);
  EXPECT_EQ(d.breaches[0].control, PrintControl::kArrowRight);
  EXPECT_EQ(d.breaches[0].movedDown, 2);
  EXPECT_EQ(d.breaches[0].expectedDown, 0);
  EXPECT_EQ(d.breaches[1].control, PrintControl::kArrowDown);
  EXPECT_EQ(d.breaches[1].offset, p.pitch10.size() + p.arrowRight.size());
  EXPECT_EQ(d.breaches[1].movedAcross, 3 * kColumnAt10Cpi);
  EXPECT_EQ(d.breaches[1].expectedAcross, 4 * kColumnAt10Cpi);
}

TEST(PrintPageModel, HeadMovements) {
  const PrinterProfile p = defaultProfile();
  struct Case {
    const char* name;
    std::string stream;
    PrintHead head;
  };
  const Case cases[] = {
      {"three columns at 12 cpi", p.pitch12 + "abc", {15, 0, 5}},
      {"backspace goes back one column at the pitch in force",
       p.pitch20 + "abc" + p.backspace,
       {6, 0, 3}},
      {"backspace stops at the left edge", "a" + repeated(p.backspace, 3), {0, 0, 6}},
      {"carriage return and line feed", "abc\r\n", {0, 4, 6}},
      {"reverse feeds may go above the first line",
       p.reverseLineFeed + p.reverseHalfLineFeed,
       {0, -6, 6}},
      {"quarter feeds",
       p.quarterLineFeed + p.quarterLineFeed + p.reverseQuarterLineFeed,
       {0, 1, 6}},
      {"init goes back to 10 cpi", p.pitch20 + p.initCode, {0, 0, 6}},
      {"a form feed starts the next sheet at its top left",
       "abc\r\n\r\nde" + p.formFeed,
       {0, 0, 6}},
  };
  for (const Case& c : cases) EXPECT_EQ(layOutPrintStream(c.stream, p).head, c.head) << c.name;
}

TEST(PrintPageModel, BackspaceOverprintsTheColumnBefore) {
  const PrinterProfile p = defaultProfile();
  const PrintedDocument d = layOutPrintStream("AB" + p.backspace + "C", p);
  EXPECT_EQ(d.sheets.at(0).bytes,
            (std::vector<PrintedByte>{{0, 0, 6, 'A'}, {6, 0, 6, 'B'}, {6, 0, 6, 'C'}}));
}

TEST(PrintPageModel, RaisedNumberStandsHalfALineHigh) {
  const PrinterProfile p = defaultProfile();
  const PrintedDocument d = layOutPrintStream(
      p.pitch12 + "\xb3" + p.reverseHalfLineFeed + "12   " + p.halfLineFeed + "\xb3", p);
  EXPECT_EQ(printed(d, '1').at(0), (PrintedByte{5, -2, 5, '1'}));
  EXPECT_EQ(printed(d, 179).back(), (PrintedByte{30, 0, 5, 179}));
}

TEST(PrintPageModel, FormFeedsMakeSheets) {
  const PrinterProfile p = defaultProfile();
  struct Case {
    const char* name;
    std::string stream;
    size_t sheets;
  };
  const Case cases[] = {
      {"no form feed", "abc", 1},
      {"the last form feed leaves no empty sheet", "abc" + p.endCode + p.formFeed, 1},
      {"a form feed between texts", "abc" + p.formFeed + "def" + p.formFeed, 2},
      {"two form feeds eject a blank sheet", "abc" + p.formFeed + p.formFeed + "d", 3},
      {"an empty stream", "", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(layOutPrintStream(c.stream, p).sheets.size(), c.sheets) << c.name;

  // A figure is printed by its parts, so a form feed inside one ejects the
  // sheet as well; the figure, ending on another sheet, breaks its contract.
  PrinterProfile q = p;
  q.arrowRight = p.halfLineFeed + "\xc4" + p.formFeed;
  const PrintedDocument d = layOutPrintStream(p.pitch10 + "a" + q.arrowRight + "b", q);
  EXPECT_EQ(d.sheets.size(), 2u);
  EXPECT_EQ(printed(d, 'b', 1).size(), 1u);
  ASSERT_EQ(d.breaches.size(), 1u);
  EXPECT_EQ(d.breaches[0].control, PrintControl::kArrowRight);
}

TEST(PrintPageModel, BytesItDoesNotKnowArePrintedNotDropped) {
  const PrinterProfile p = defaultProfile();
  const PrintedDocument d = layOutPrintStream(std::string("\x1b\x07Z\x7f", 4), p);
  EXPECT_EQ(
      d.sheets.at(0).bytes,
      (std::vector<PrintedByte>{{0, 0, 6, 27}, {6, 0, 6, 7}, {12, 0, 6, 'Z'}, {18, 0, 6, 127}}));
  EXPECT_EQ(d.controlBytesAsText, 3u);
}

TEST(PrintPageModel, EmptyProfileGivesPlainTextLines) {
  const PrinterProfile empty;
  const PrintedDocument d = layOutPrintStream("\xda\xc4\xbf\r\n\xc0\xc4\xd9\r\n\f", empty);
  ASSERT_EQ(d.sheets.size(), 1u);  // 12 is no form feed here: printed as text
  EXPECT_EQ(printed(d, 192).at(0), (PrintedByte{0, 4, 6, 192}));
  EXPECT_EQ(printed(d, 12).at(0), (PrintedByte{0, 8, 6, 12}));
}

}  // namespace
}  // namespace quiblox::printer
