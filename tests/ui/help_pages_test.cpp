// The shipped help source: it must compile, load, and hold every page the
// program asks for in a shape its callers can use.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "help_compiler.h"
#include "support/test_program.h"
#include "ui/help.h"

namespace quiblox {
namespace {

constexpr char kMark = '\xFE';
constexpr char kPageBreak = '\xF8';

std::string readSource() {
  std::ifstream in(QUIBLOX_SOURCE_DIR "/data/help.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ShippedHelpTest : public ::testing::Test {
 protected:
  static const std::string& compiled() {
    static const std::string bytes = helpc::compileHelp(readSource());
    return bytes;
  }

  void SetUp() override {
    dir.write("QUIBLOX.HLP", compiled());
    ASSERT_EQ(loadHelpFile(t.program, dir.prefix() + "QUIBLOX.HLP"), 0);
  }

  // The page's bytes up to the next page mark.
  std::string pageText(char letter) const {
    int16_t start = t.program.help.pageStart[letter - 'A'];
    if (start == 0) return {};
    const std::string& text = t.program.help.text;
    size_t from = static_cast<size_t>(start - 1);
    return text.substr(from, text.find(kMark, from) - from);
  }

  // First characters of the rows whose first character alone is highlighted
  // (a heading in quotes is highlighted as a whole).
  std::string highlightedKeys(char letter) {
    testing::TestProgram fresh;
    fresh.program.help = t.program.help;
    showHelpPage(fresh.program, static_cast<uint8_t>(letter));
    std::string keys;
    for (int row = 1; row <= 25; ++row) {
      std::string text = fresh.console.row(row);
      if (!text.empty() && fresh.console.colorAt(1, row) == 9 &&
          fresh.console.colorAt(2, row) == 15)
        keys += text[0];
    }
    return keys;
  }

  testing::TempDir dir;
  testing::TestProgram t;
};

int lineEnds(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(ShippedHelpTest, StaysBelowTheLimitAndHasEveryPageInUse) {
  EXPECT_LT(compiled().size(), helpc::kHelpFileLimit);
  for (char letter = 'A'; letter <= 'X'; ++letter) {
    SCOPED_TRACE(letter);
    EXPECT_NE(t.program.help.pageStart[letter - 'A'], 0);
  }
}

TEST_F(ShippedHelpTest, PromptPagesReadAsTheirCallersExpect) {
  // All of them appear in the editor's message box, 55 characters wide;
  // quotes would be shown as they are.
  struct Case {
    char letter;
    std::string ending;
  };
  const Case cases[] = {{'M', "."}, {'R', "!"},  {'S', "!"},  {'T', "!"},
                        {'U', "."}, {'V', "? "}, {'W', ": "}, {'X', "."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    const ShortText prompt = takeHelpPrompt(t.program, static_cast<uint8_t>(c.letter));
    EXPECT_GE(prompt.size(), 4u);
    EXPECT_LE(prompt.size(), 55u);
    EXPECT_TRUE(prompt.ends_with(c.ending)) << prompt;
    EXPECT_EQ(prompt.find('"'), std::string::npos);
  }
  // The layout question names the three layouts' letters.
  const ShortText layouts = takeHelpPrompt(t.program, 'V');
  for (const char* letter : {"I", "S", "Z"})
    EXPECT_NE(layouts.find(letter), std::string::npos) << letter;
}

TEST_F(ShippedHelpTest, EveryLineFitsTheScreenWidthAndQuotesPair) {
  for (char letter = 'A'; letter <= 'X'; ++letter) {
    SCOPED_TRACE(letter);
    std::string text = pageText(letter);
    EXPECT_EQ(std::count(text.begin(), text.end(), '"') % 2, 0) << "a quote left open";
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      size_t shown = 0;
      for (char c : line)
        if (c != '\r' && c != '"' && c != '\xF4' && c != '\xF5' && c != kPageBreak && c != '\xF9')
          ++shown;
      // A line of 80 would wrap and leave an empty row behind it.
      EXPECT_LE(shown, 79u) << line;
    }
  }
}

TEST_F(ShippedHelpTest, PagesFitTheScreensTheyAreShownOn) {
  struct Case {
    std::string pages;  // shown one after the other
    int firstRow;
    int rowsBelow;  // what the caller writes after them
  };
  const Case cases[] = {
      {"A", 5, 1},  // title page, "Taste drücken..." on the last row
      {"B", 1, 1},   {"C", 1, 1},
      {"D", 1, 1},   {"I", 4, 2},  // main menu below the title line, then the menu prompt
      {"E", 1, 2},   {"O", 1, 2},
      {"QP", 1, 6},                  // the options menu with up to four lines of exceptions
      {"FH", 1, 15},                 // search heads: input, head lines and a dozen hits below
      {"GH", 1, 15}, {"JK", 4, 10},  // below the word-list questions, with room for input
      {"NK", 4, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages);
    std::string text;
    for (char letter : c.pages) text += pageText(letter);
    // Each screen but the last ends at a page break, which waits on row 25.
    int row = c.firstRow;
    size_t from = 0;
    for (size_t at = text.find(kPageBreak); at != std::string::npos;
         at = text.find(kPageBreak, from)) {
      EXPECT_LE(row - 1 + lineEnds(std::string_view(text).substr(from, at - from)), 24);
      from = at + 1;
      row = 1;
    }
    EXPECT_LE(row - 1 + lineEnds(std::string_view(text).substr(from)) + c.rowsBelow, 25);
  }
}

TEST_F(ShippedHelpTest, MenuPagesHighlightExactlyTheirKeys) {
  struct Case {
    char letter;
    std::string keys;
  };
  const Case cases[] = {
      {'I', "ABCDEFHOUVW"},  // main menu
      {'O', "ADFSV"},        // printer settings
      {'P', "1234ADELMSV"},  // search options
      {'E', "AWBPLSZHV"},    // fill-in word list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    EXPECT_EQ(highlightedKeys(c.letter), c.keys);
  }
}

TEST_F(ShippedHelpTest, PagesWithAFixedShapeForTheirCaller) {
  // The fill-in display counts two lines for page L after "Jedes Wort darf ".
  EXPECT_EQ(lineEnds(pageText('L')), 2);
  EXPECT_EQ(pageText('L').front(), ' ');
  // Page J follows the echoed answer to "Alle Buchstaben auf 0 Punkte setzen
  // (J/N) ? ", which ends without a line end: the page must begin a line.
  EXPECT_EQ(pageText('J').substr(0, 2), "\r\n");
  // The options page shows the current values where its 0xF9 stands.
  EXPECT_NE(pageText('Q').find('\xF9'), std::string::npos);
  // The title page names the program and its version.
  showHelpPage(t.program, 'A');
  EXPECT_NE(t.console.find("Q U I B L O X").first, 0);
  EXPECT_NE(t.console.find("Version 1.0").first, 0);
}

}  // namespace
}  // namespace quiblox
