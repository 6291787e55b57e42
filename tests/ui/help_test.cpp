#include "ui/help.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_program.h"

namespace quiblox {
namespace {

using platform::KeysExhausted;

constexpr char kMark = '\xFE';

std::string page(char letter, const std::string& content) {
  return std::string(1, kMark) + letter + content;
}

class HelpFileTest : public ::testing::Test {
 protected:
  std::string path() const { return dir.prefix() + "QUIBLOX.HLP"; }

  int16_t load(const std::string& bytes) {
    dir.write("QUIBLOX.HLP", bytes);
    return loadHelpFile(t.program, path());
  }

  int16_t pageStart(char letter) const { return t.program.help.pageStart[letter - 'A']; }

  testing::TempDir dir;
  testing::TestProgram t;
};

// ------------------------------------------------------------------ loading

TEST_F(HelpFileTest, MissingFileNamesThePath) {
  EXPECT_NE(loadHelpFile(t.program, path()), 0);
  EXPECT_NE(t.console.text().find(path() + " nicht gefunden."), std::string::npos);
}

TEST_F(HelpFileTest, SizeLimit) {
  struct Case {
    size_t size;
    int16_t result;
  };
  const Case cases[] = {{0, 2}, {1, 0}, {20999, 0}, {21000, 2}, {30000, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string bytes(c.size, 'x');
    dir.write("QUIBLOX.HLP", bytes);
    for (bool fromBytes : {false, true}) {
      SCOPED_TRACE(fromBytes ? "from bytes" : "from the file");
      testing::TestProgram fresh;
      EXPECT_EQ(fromBytes ? loadHelpBytes(fresh.program, path(), bytes)
                          : loadHelpFile(fresh.program, path()),
                c.result);
      bool refused = fresh.console.text().find("Lesefehler mit " + path()) != std::string::npos;
      EXPECT_EQ(refused, c.result == 2);
    }
  }
}

TEST_F(HelpFileTest, BytesLoadLikeTheFile) {
  const std::string bytes = page('A', "eins\r\n") + page('c', "x") + page('B', "zwei\r\n");
  EXPECT_EQ(load(bytes), 1);
  testing::TestProgram fromBytes;
  EXPECT_EQ(loadHelpBytes(fromBytes.program, path(), bytes), 1);
  EXPECT_EQ(fromBytes.program.help.text, t.program.help.text);
  EXPECT_EQ(fromBytes.program.help.pageStart, t.program.help.pageStart);
  EXPECT_EQ(fromBytes.console.text(), t.console.text());
}

TEST_F(HelpFileTest, BlockIsTakenFromTheHeapOnce) {
  size_t before = t.heap.used();
  ASSERT_EQ(load(page('A', "a\r\n")), 0);
  ASSERT_EQ(load(page('B', "b\r\n")), 0);
  EXPECT_EQ(t.heap.used() - before, HelpText::kCapacity);
}

TEST_F(HelpFileTest, NoPageMarksLoadsAndEveryPageIsMissing) {
  ASSERT_EQ(load("nur Text ohne Seiten\r\n"), 0);
  for (char letter = 'A'; letter <= 'Z'; ++letter) EXPECT_EQ(pageStart(letter), 0);
  showHelpPage(t.program, 'C');
  EXPECT_EQ(t.console.row(1), "Hilfe?");
}

TEST_F(HelpFileTest, BadMarksAreEachReportedAndGoodPagesStillLoad) {
  // A mark before a small letter, a digit, and as the very last byte.
  std::string bytes = page('a', "x") + page('B', "gut\r\n") + page('1', "y") + kMark;
  EXPECT_EQ(load(bytes), 1);
  std::string screen = t.console.text();
  size_t count = 0;
  for (size_t at = screen.find("Fehler in "); at != std::string::npos;
       at = screen.find("Fehler in ", at + 1))
    ++count;
  EXPECT_EQ(count, 3u);
  EXPECT_NE(pageStart('B'), 0);
}

TEST_F(HelpFileTest, PagePositionsAndLaterDuplicateWins) {
  std::string bytes = "Vorspann" + page('K', "alt\r\n") + page('M', "m\r\n") + page('K', "neu\r\n");
  ASSERT_EQ(load(bytes), 0);
  // 1-based position of the byte after the letter.
  EXPECT_EQ(pageStart('M'), static_cast<int16_t>(bytes.find(page('M', "")) + 3));
  showHelpPage(t.program, 'K');
  EXPECT_EQ(t.console.row(1), "neu");
  EXPECT_EQ(t.program.help.text.back(), kMark);
}

TEST_F(HelpFileTest, ReloadForgetsPagesOfTheOldFile) {
  ASSERT_EQ(load(page('A', "a\r\n") + page('B', "b\r\n")), 0);
  ASSERT_NE(load(""), 0);
  EXPECT_EQ(pageStart('A'), 0);
  EXPECT_EQ(pageStart('B'), 0);
}

TEST_F(HelpFileTest, PageLetterAsLastByteGivesAnEmptyPage) {
  ASSERT_EQ(load(page('A', "a\r\n") + page('Z', "")), 0);
  t.program.help.lastPrompt = "vorher";
  EXPECT_TRUE(showHelpPage(t.program, 'Z'));
  EXPECT_EQ(takeHelpPrompt(t.program, 'Z'), "vorher");
  EXPECT_EQ(t.console.text().find_first_not_of("\n"), std::string::npos);
}

// ------------------------------------------------------------------ display

TEST_F(HelpFileTest, LinesAreWrittenAndAnUnfinishedLastLineIsNot) {
  ASSERT_EQ(load(page('A', "Hallo\r\nWelt\r\nRest") + page('B', "b\r\n")), 0);
  showHelpPage(t.program, 'A');
  EXPECT_EQ(t.console.row(1), "Hallo");
  EXPECT_EQ(t.console.row(2), "Welt");
  EXPECT_EQ(t.console.row(3), "");
  EXPECT_EQ(t.console.whereX(), 1);
  EXPECT_EQ(t.console.whereY(), 3);
}

TEST_F(HelpFileTest, HighlightedFirstCharacters) {
  // Highlighting on: letters and digits at the start of a line are marked;
  // a blank, a sign or an umlaut is not. After 0xF5 nothing is marked.
  ASSERT_EQ(load(page('A',
                      "Kopf\r\n\xF4" "Abc\r\n 1x\r\n9z\r\n-q\r\n\x8E" "rger\r\n\xF5" "Bq\r\n")),
            0);
  showHelpPage(t.program, 'A');
  struct Case {
    int row;
    uint8_t first, second;
  };
  const Case cases[] = {{1, 15, 15}, {2, 9, 15},  {3, 15, 15}, {4, 9, 15},
                        {5, 15, 15}, {6, 15, 15}, {7, 15, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(t.console.colorAt(1, c.row), c.first);
    EXPECT_EQ(t.console.colorAt(2, c.row), c.second);
  }
  EXPECT_EQ(t.console.row(2), "Abc");
}

TEST_F(HelpFileTest, QuotesSwitchColourAcrossLines) {
  ASSERT_EQ(load(page('A', "Ein \"Wort\" hier\r\nzwei \"an\r\nfang\" ende\r\n")), 0);
  showHelpPage(t.program, 'A');
  EXPECT_EQ(t.console.row(1), "Ein Wort hier");
  EXPECT_EQ(t.console.colorAt(1, 1), 15);
  for (int column = 5; column <= 8; ++column) EXPECT_EQ(t.console.colorAt(column, 1), 9);
  EXPECT_EQ(t.console.colorAt(10, 1), 15);
  EXPECT_EQ(t.console.row(2), "zwei an");
  EXPECT_EQ(t.console.colorAt(6, 2), 9);
  EXPECT_EQ(t.console.row(3), "fang ende");
  EXPECT_EQ(t.console.colorAt(1, 3), 9);   // still inside the quote
  EXPECT_EQ(t.console.colorAt(6, 3), 15);  // after it closed
}

TEST_F(HelpFileTest, HighlightedFirstLetterOfAQuotedLine) {
  ASSERT_EQ(load(page('A', "\xF4" "B  \"Esc\" bricht ab\r\n")), 0);
  showHelpPage(t.program, 'A');
  EXPECT_EQ(t.console.row(1), "B  Esc bricht ab");
  EXPECT_EQ(t.console.colorAt(1, 1), 9);
  EXPECT_EQ(t.console.colorAt(2, 1), 15);
  EXPECT_EQ(t.console.colorAt(4, 1), 9);
  EXPECT_EQ(t.console.colorAt(8, 1), 15);
}

TEST_F(HelpFileTest, PageBreakWaitsThenClearsOrAborts) {
  struct Case {
    const char* key;
    bool aborted;
  };
  const Case cases[] = {{"x", false}, {" ", false}, {"\x1b", true}, {"a", true}, {"A", true}};
  dir.write("QUIBLOX.HLP", page('A', "eins\r\n\xF8zwei\r\n"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    testing::TestProgram fresh;
    ASSERT_EQ(loadHelpFile(fresh.program, path()), 0) << "fixture";
    fresh.console.type(c.key);
    EXPECT_EQ(showHelpPage(fresh.program, 'A'), !c.aborted);
    if (c.aborted) {
      EXPECT_EQ(fresh.console.row(1), "eins");
      EXPECT_EQ(fresh.console.row(25), "Taste dr\xC3\xBC" "cken...");
      EXPECT_EQ(fresh.console.find("zwei").first, 0);
    } else {
      EXPECT_EQ(fresh.console.row(1), "zwei");
      EXPECT_EQ(fresh.console.find("eins").first, 0);
    }
  }
}

TEST_F(HelpFileTest, InsertedTextStandsAtItsPlace) {
  ASSERT_EQ(load(page('Q', "Suchart \xF9!\r\n")), 0);
  showHelpPage(t.program, 'Q', "4, erlaubte L\x84nge");
  EXPECT_EQ(t.console.row(1), "Suchart 4, erlaubte L\xC3\xA4nge!");
  // Only the caller's text stands there: the page shown without one has
  // nothing at the mark.
  t.console.clearScreen();
  showHelpPage(t.program, 'Q');
  EXPECT_EQ(t.console.row(1), "Suchart !");
}

TEST_F(HelpFileTest, LineLongerThanALineBufferIsWrittenWhole) {
  std::string longLine(300, 'x');
  ASSERT_EQ(load(page('A', longLine + "\r\nnach\r\n")), 0);
  showHelpPage(t.program, 'A');
  EXPECT_EQ(t.console.row(1), std::string(80, 'x'));
  EXPECT_EQ(t.console.row(4), std::string(60, 'x'));
  EXPECT_EQ(t.console.row(5), "nach");
}

// ------------------------------------------------------------------ prompts

TEST_F(HelpFileTest, PromptModeTakesTheFirstLine) {
  struct Case {
    std::string firstLine;
    std::string prompt;
  };
  const Case cases[] = {
      {"Dateiname:", "Dateiname: "},
      {"Weiter (J/N) ?", "Weiter (J/N) ? "},
      {"Keine Verbesserung m\x94glich.", "Keine Verbesserung m\x94glich."},
      {"Suchart \xF9", "Suchart 4"},
      {std::string(70, 'y'), std::string(60, 'y')},
      {std::string(58, 'z') + ":", std::string(58, 'z') + ": "},
      {std::string(59, 'z') + "?", std::string(59, 'z') + "?"},  // the blank is cut off
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    testing::TestProgram fresh;
    dir.write("QUIBLOX.HLP", page('W', c.firstLine + "\r\nzweite Zeile\r\n"));
    ASSERT_EQ(loadHelpFile(fresh.program, path()), 0);
    EXPECT_EQ(takeHelpPrompt(fresh.program, 'W', "4"), c.prompt);
    EXPECT_EQ(fresh.console.text().find_first_not_of("\n"), std::string::npos);
  }
}

TEST_F(HelpFileTest, MissingPageAnswersHilfeAndKeepsThePrompt) {
  ASSERT_EQ(load(page('A', "a\r\n")), 0);
  ASSERT_EQ(takeHelpPrompt(t.program, 'A'), "a");
  const uint8_t requests[] = {'B', 'a', '@', 0, 'B' | 0x80};
  for (uint8_t request : requests) {
    SCOPED_TRACE(static_cast<int>(request));
    for (bool promptMode : {false, true}) {
      t.console.clearScreen();
      if (promptMode)
        EXPECT_EQ(takeHelpPrompt(t.program, request), "a");
      else
        EXPECT_TRUE(showHelpPage(t.program, request));
      EXPECT_EQ(t.console.row(1), "Hilfe?");
      EXPECT_EQ(t.console.whereY(), 2);
    }
  }
}

}  // namespace
}  // namespace quiblox
