#include "platform/terminal_renderer.h"

#include <gtest/gtest.h>

#include "ansi_model.h"
#include "platform/cp437.h"

namespace quiblox::platform {
namespace {

using testing::AnsiModel;

// The ANSI colours the model should hold for a PC attribute.
int ansiForeground(uint8_t attribute) {
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int pc = attribute & 0x0F;
  return (pc < 8 ? 30 : 90) + kAnsi[pc & 7];
}

// Renders into the model and checks that the model shows the frame.
class RendererTest : public ::testing::Test {
 protected:
  std::string render() {
    std::string out;
    renderer.render(screen, out);
    model.resetCounts();
    model.feed(out);
    return out;
  }

  void expectModelShowsFrame() {
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      for (int column = 1; column <= TextScreen::kColumns; ++column) {
        const Cell& cell = screen.at(column, row);
        const testing::ModelCell& shown = model.at(column, row);
        ASSERT_EQ(shown.glyph, cp437::glyph(cell.ch)) << column << "," << row;
        ASSERT_EQ(shown.foreground, ansiForeground(cell.color)) << column << "," << row;
        ASSERT_EQ(shown.background, 40) << column << "," << row;
      }
    }
    EXPECT_EQ(model.cursorColumn(), screen.cursorColumn());
    EXPECT_EQ(model.cursorRow(), screen.cursorRow());
    EXPECT_TRUE(model.cursorVisible());
  }

  void write(int column, int row, std::string_view text, uint8_t color = 15) {
    screen.gotoXY(column, row);
    screen.setColor(color);
    for (char c : text) screen.put(static_cast<uint8_t>(c));
  }

  TextScreen screen;
  TerminalRenderer renderer;
  AnsiModel model;
};

TEST_F(RendererTest, FirstRenderDrawsEveryCell) {
  write(1, 1, "QUIBLOX f\x81r PC/MS-DOS");
  write(5, 10, "Hilfe", 9);
  write(20, 25, "gr\x81n", 2);
  render();
  EXPECT_EQ(model.drawn(), TextScreen::kColumns * TextScreen::kRows);
  expectModelShowsFrame();
}

TEST_F(RendererTest, UnchangedFrameSendsNothing) {
  write(1, 1, "abc");
  render();
  EXPECT_EQ(render(), "");
}

TEST_F(RendererTest, OnlyChangedCellsAreSent) {
  write(1, 1, "Eingabe (erster Buchstabe): ");
  render();
  write(29, 1, "H");
  write(40, 12, "xy", 9);
  write(3, 1, "n");  // same character as before: not a change
  render();
  EXPECT_EQ(model.drawn(), 3);
  expectModelShowsFrame();
}

TEST_F(RendererTest, CursorIsHiddenOnlyWhileALargerUpdateIsDrawn) {
  render();
  write(5, 3, "A");
  write(79, 1, "7");
  std::string small = render();
  EXPECT_EQ(small.find("\x1b[?25"), std::string::npos) << "a keystroke's few cells";
  EXPECT_EQ(model.drawn(), 2);
  write(1, 10, "eine ganze Zeile");
  std::string large = render();
  EXPECT_EQ(large.substr(0, 6), "\x1b[?25l");
  EXPECT_EQ(large.substr(large.size() - 6), "\x1b[?25h");
  EXPECT_TRUE(model.cursorVisible());
  expectModelShowsFrame();
}

TEST_F(RendererTest, CursorMoveAloneSendsOnlyThePosition) {
  render();
  screen.gotoXY(10, 20);
  std::string out = render();
  EXPECT_EQ(out, "\x1b[20;10H");
  EXPECT_EQ(model.drawn(), 0);
}

TEST_F(RendererTest, ColourIsSentOnlyWhereItChanges) {
  // Row 1: 15 15 15 9 9 15 ...; in drawing order that is white, blue,
  // white: three colour sequences for the whole screen.
  write(1, 1, "abc");
  write(4, 1, "de", 9);
  render();
  EXPECT_EQ(model.colorChanges(), 3);
  expectModelShowsFrame();

  // A change in the colour already set needs no colour sequence.
  render();
  write(50, 5, "z");
  render();
  EXPECT_EQ(model.drawn(), 1);
  EXPECT_EQ(model.colorChanges(), 0);
}

TEST_F(RendererTest, LastColumnIsFollowedByAnExplicitMove) {
  // Terminals disagree about the cursor after the last column.
  render();
  write(80, 3, "A");
  write(1, 4, "B");
  render();
  expectModelShowsFrame();
}

TEST_F(RendererTest, TypingOneLetterIntoACellSendsAFewBytes) {
  // As an editor types into a grid: the letter at the cursor, the cursor
  // one cell on. Only the row written is looked at, and little is sent.
  write(1, 1, "Gitter");
  write(1, 12, std::string(60, '.'));
  screen.gotoXY(30, 12);
  render();
  screen.put('K');
  std::string out = render();
  EXPECT_LE(out.size(), 40u) << out;
  EXPECT_EQ(model.drawn(), 1);
  expectModelShowsFrame();
  // Elsewhere, in another colour, with the cursor taken back.
  write(61, 20, "Q", 9);
  screen.gotoXY(31, 12);
  out = render();
  EXPECT_LE(out.size(), 40u) << out;
  expectModelShowsFrame();
}

TEST_F(RendererTest, AnotherFrameIsComparedWhole) {
  write(1, 1, "abc");
  render();
  TextScreen other;
  other.putAt(1, 9, "neu");
  std::string out;
  renderer.render(other, out);
  model.feed(out);
  screen = other;
  expectModelShowsFrame();
  EXPECT_EQ(model.at(1, 1).glyph, U' ');
}

TEST_F(RendererTest, InvalidateRedrawsEverything) {
  write(1, 1, "abc");
  render();
  renderer.invalidate();
  std::string out = render();
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(model.drawn(), TextScreen::kColumns * TextScreen::kRows);
  expectModelShowsFrame();
}

TEST_F(RendererTest, ScrollingScreenStaysInStep) {
  render();
  screen.gotoXY(1, 25);
  for (int i = 0; i < 30; ++i) {
    for (char c : std::string("Zeile ") + std::to_string(i)) screen.put(static_cast<uint8_t>(c));
    screen.put('\r');
    screen.put('\n');
    render();
    expectModelShowsFrame();
  }
}

TEST_F(RendererTest, EveryCp437ByteIsDrawnAsItsGlyph) {
  for (int b = 0; b < 256; ++b) {
    screen.gotoXY(1 + b % 64, 1 + b / 64);
    screen.put(b == 7 || b == 8 || b == 10 || b == 13 ? ' ' : static_cast<uint8_t>(b));
  }
  // The control codes that the screen acts on are drawn through the cells.
  render();
  expectModelShowsFrame();

  struct {
    uint8_t byte;
    char32_t glyph;
  } const known[] = {{0x00, U' '},      {0x01, U'\u263A'}, {0x1B, U'\u2190'}, {0x7F, U'\u2302'},
                     {0x81, U'\u00FC'}, {0xC4, U'\u2500'}, {0xCD, U'\u2550'}, {0xF4, U'\u2320'},
                     {0xF5, U'\u2321'}, {0xF8, U'\u00B0'}, {0xF9, U'\u2219'}, {0xFE, U'\u25A0'}};
  for (const auto& k : known) {
    EXPECT_EQ(model.at(1 + k.byte % 64, 1 + k.byte / 64).glyph, k.glyph)
        << static_cast<int>(k.byte);
  }
}

TEST(RendererColours, PcAttributesToAnsi) {
  struct {
    uint8_t attribute;
    const char* sequence;
  } const cases[] = {
      {15, "\x1b[97;40m"},    // white
      {9, "\x1b[94;40m"},     // light blue
      {2, "\x1b[32;40m"},     // green
      {7, "\x1b[37;40m"},     // light grey
      {0, "\x1b[30;40m"},     // black
      {6, "\x1b[33;40m"},     // brown
      {0x1E, "\x1b[93;44m"},  // yellow on blue
      {0x9F, "\x1b[97;44m"},  // blink bit ignored
  };
  for (const auto& c : cases)
    EXPECT_EQ(TerminalRenderer::colorSequence(c.attribute), c.sequence)
        << static_cast<int>(c.attribute);
}

}  // namespace
}  // namespace quiblox::platform
