#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/memory_console.h"

namespace quiblox::platform {
namespace {

TEST(TextScreen, CharacterInColumn80WrapsToNextRow) {
  TextScreen screen;
  screen.gotoXY(80, 3);
  screen.put('X');
  EXPECT_EQ(screen.at(80, 3).ch, 'X');
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.cursorRow(), 4);
}

TEST(TextScreen, LineEndOnLastRowScrollsUp) {
  TextScreen screen;
  screen.gotoXY(1, 2);
  screen.put('A');
  screen.gotoXY(1, 25);
  screen.put('Z');
  screen.put('\r');
  screen.put('\n');
  EXPECT_EQ(screen.at(1, 1).ch, 'A');
  EXPECT_EQ(screen.at(1, 24).ch, 'Z');
  EXPECT_EQ(screen.at(1, 25).ch, ' ');
  EXPECT_EQ(screen.cursorRow(), 25);
}

TEST(TextScreen, WrapOnLastCellScrolls) {
  TextScreen screen;
  screen.gotoXY(80, 25);
  screen.put('Q');
  EXPECT_EQ(screen.at(80, 24).ch, 'Q');
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.cursorRow(), 25);
}

TEST(TextScreen, BackspaceMovesLeftWithoutErasing) {
  TextScreen screen;
  screen.put('a');
  screen.put('b');
  screen.put(8);
  EXPECT_EQ(screen.cursorColumn(), 2);
  EXPECT_EQ(screen.at(2, 1).ch, 'b');
  screen.gotoXY(1, 1);
  screen.put(8);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreen, BellIsCountedNotDrawn) {
  TextScreen screen;
  EXPECT_TRUE(screen.put(7));
  EXPECT_EQ(screen.bellCount(), 1);
  EXPECT_EQ(screen.at(1, 1).ch, ' ');
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreen, GlyphsOfControlBytesAreDrawnAndActOnNothing) {
  TextScreen screen;
  screen.gotoXY(5, 3);
  for (uint8_t byte :
       {uint8_t{7}, uint8_t{8}, uint8_t{10}, uint8_t{13}, uint8_t{26}, uint8_t{27}, uint8_t{0}})
    screen.putGlyph(byte);
  EXPECT_EQ(screen.bellCount(), 0);
  EXPECT_EQ(screen.cursorColumn(), 12);
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.at(5, 3).ch, 7);
  EXPECT_EQ(screen.at(6, 3).ch, 8);
  EXPECT_EQ(screen.at(7, 3).ch, 10);
  EXPECT_EQ(screen.at(8, 3).ch, 13);
}

TEST(TextScreen, GlyphInTheLastCellNeverScrolls) {
  TextScreen screen;
  screen.gotoXY(1, 1);
  screen.putGlyph('T');
  screen.gotoXY(80, 24);
  screen.putGlyph('a');
  EXPECT_EQ(screen.cursorColumn(), 1) << "column 80 goes on at the next line";
  EXPECT_EQ(screen.cursorRow(), 25);
  screen.gotoXY(80, 25);
  screen.putGlyph('\n');
  EXPECT_EQ(screen.at(80, 25).ch, '\n');
  EXPECT_EQ(screen.at(1, 1).ch, 'T') << "nothing scrolled";
  EXPECT_EQ(screen.cursorColumn(), 80);
  EXPECT_EQ(screen.cursorRow(), 25);
}

TEST(TextScreen, ClearToEndOfLineKeepsTheStartOfTheRow) {
  TextScreen screen;
  for (char c : std::string("abcdef")) screen.put(static_cast<uint8_t>(c));
  screen.gotoXY(3, 1);
  screen.clearToEndOfLine();
  EXPECT_EQ(screen.rowText(1).substr(0, 6), "ab    ");
  EXPECT_EQ(screen.cursorColumn(), 3);
}

TEST(TextScreen, WritingInPlaceNeitherMovesTheCursorNorWraps) {
  TextScreen screen;
  screen.gotoXY(10, 25);
  screen.setColor(9);
  screen.putAt(77, 25, "abcdef");
  EXPECT_EQ(screen.rowText(25).substr(76), "abcd");
  EXPECT_EQ(screen.at(80, 25).color, 9);
  EXPECT_EQ(screen.rowText(24), std::string(80, ' ')) << "nothing scrolled";
  EXPECT_EQ(screen.cursorColumn(), 10);
  EXPECT_EQ(screen.cursorRow(), 25);
  const uint64_t before = screen.version();
  screen.putAt(81, 1, "x");
  screen.putAt(1, 0, "x");
  EXPECT_EQ(screen.version(), before) << "outside the screen nothing is written";
}

TEST(TextScreen, EachRowKnowsWhenItLastChanged) {
  TextScreen screen;
  const uint64_t start = screen.version();
  auto changedRows = [&](uint64_t since) {
    std::vector<int> rows;
    for (int row = 1; row <= TextScreen::kRows; ++row)
      if (screen.rowVersion(row) > since) rows.push_back(row);
    return rows;
  };
  screen.gotoXY(80, 3);
  EXPECT_EQ(changedRows(start), std::vector<int>{}) << "a cursor move changes no row";
  screen.put('x');  // wraps to row 4 without writing there
  screen.put(7);
  screen.put(8);
  EXPECT_EQ(changedRows(start), std::vector<int>{3});
  uint64_t seen = screen.version();
  screen.gotoXY(5, 7);
  screen.clearToEndOfLine();
  screen.putAt(1, 12, "ab");
  EXPECT_EQ(changedRows(seen), (std::vector<int>{7, 12}));
  seen = screen.version();
  screen.gotoXY(1, 25);
  screen.put('\n');  // scrolls: every row moves
  EXPECT_EQ(changedRows(seen).size(), 25u);
  seen = screen.version();
  screen.clear();
  EXPECT_EQ(changedRows(seen).size(), 25u);
}

TEST(TextScreen, OutOfRangeCursorPositionIsIgnored) {
  TextScreen screen;
  screen.gotoXY(5, 5);
  screen.gotoXY(81, 1);
  screen.gotoXY(1, 26);
  screen.gotoXY(0, 3);
  EXPECT_EQ(screen.cursorColumn(), 5);
  EXPECT_EQ(screen.cursorRow(), 5);
}

TEST(MemoryConsole, ReadsBackUtf8AndColours) {
  MemoryConsole console;
  console.setTextColor(9);
  console.write("Gr\x94\xe1" "e");
  EXPECT_EQ(console.row(1), "Größe");
  EXPECT_EQ(console.colorAt(1, 1), 9);
  EXPECT_EQ(console.find("öß"), (std::pair<int, int>{3, 1}));
}

TEST(MemoryConsole, TypedKeysArriveInOrderThenRunOut) {
  MemoryConsole console;
  console.type("ä\r");
  console.typeExtended(scan::F1);
  EXPECT_EQ(console.readKey(), (Key{0x84, false}));
  EXPECT_EQ(console.readKey(), (Key{13, false}));
  EXPECT_EQ(console.readKey(), (Key{scan::F1, true}));
  EXPECT_THROW(console.readKey(), KeysExhausted);
}

}  // namespace
}  // namespace quiblox::platform
