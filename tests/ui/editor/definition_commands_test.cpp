// ^E and ^U through the editor's key loop: which word ^E takes, the
// replace question, where a new clue lands by the occurrence rule, and
// the screen ^U shows until a key.
#include "ui/editor/definition_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/editor/command_test_support.h"

namespace quiblox::editor {
namespace {

using testing::CommandRun;

class DefinitionCommandTest : public ::testing::Test, protected CommandRun {
 protected:
  std::vector<std::string> clues(Direction direction) const {
    std::vector<std::string> out;
    for (const Definition& d : state.puzzle.definitions(direction))
      out.push_back(d.word + "=" + d.text);
    return out;
  }
};

// ---------------------------------------------------------------- ^E

TEST_F(DefinitionCommandTest, WordAcrossOnlyGoesStraightToTheText) {
  // The X above the first O: no word down starts at the O.
  put(1, 3, "X");
  put(2, 3, "OTTO");
  cursorTo(2, 3);
  control('E');
  type("Vorname\r");
  runKeys();
  EXPECT_EQ(clues(Direction::Across), std::vector<std::string>{"OTTO=Vorname"});
  EXPECT_TRUE(clues(Direction::Down).empty());
  EXPECT_TRUE(state.modified);
  EXPECT_FALSE(state.messageBoxShown);
  EXPECT_EQ(panel(20), "w Vorname");
  EXPECT_EQ(bells(), 0);
}

TEST(DefinitionCommandQuestions, AskedInTheMessageBox) {
  struct Case {
    const char* typed;
    const char* question;
  };
  // AB across and AC down start at the cursor.
  const Case cases[] = {
      {"", "Senkrecht oder Waagrecht ?"},
      {"W", "AB ="},
      {"s", "AC ="},
      {"S  Fluss", "AC =   Fluss"},
  };
  for (const Case& c : cases) {
    CommandRun run;
    run.put(1, 1, "AB");
    run.putDown(1, 1, "AC");
    run.control('E');
    run.type(c.typed);
    run.runKeys();
    EXPECT_EQ(run.box(), c.question) << c.typed;
  }
  CommandRun run;
  run.put(1, 3, "X");
  run.put(2, 3, "OTTO");
  run.cursorTo(2, 3);
  run.control('E');
  run.runKeys();
  EXPECT_EQ(run.box(), "OTTO =") << "one word: no direction asked";
}

TEST_F(DefinitionCommandTest, WhichWordTheClueGoesTo) {
  struct Case {
    const char* name;
    const char* typed;
    std::vector<std::string> across, down;
    int bells;
  };
  // AB across and AC down start at (1,1); the single letter Q at (5,5)
  // is a word of length 1 both ways.
  const Case cases[] = {
      {"across", "wRechts\r", {"AB=Rechts"}, {}, 0},
      {"down", "SRunter\r", {}, {"AC=Runter"}, 0},
      {"other letter ends", "x", {}, {}, 0},
      {"Esc and digits wait for a letter",
       "\x1b" "7S\r",
       {},
       {},
       0},
      {"empty text ends", "W\r", {}, {}, 0},
      {"blanks only end too", "W   \r", {}, {}, 0},
      {"text trimmed", "W  zwei   Worte \r", {"AB=zwei Worte"}, {}, 0},
  };
  for (const Case& c : cases) {
    CommandRun run;
    run.put(1, 1, "AB");
    run.putDown(1, 1, "AC");
    run.control('E');
    run.type(c.typed);
    run.runKeys();
    std::vector<std::string> across, down;
    for (const Definition& d : run.state.puzzle.acrossDefinitions)
      across.push_back(d.word + "=" + d.text);
    for (const Definition& d : run.state.puzzle.downDefinitions)
      down.push_back(d.word + "=" + d.text);
    EXPECT_EQ(across, c.across) << c.name;
    EXPECT_EQ(down, c.down) << c.name;
    EXPECT_EQ(run.state.modified, !c.across.empty() || !c.down.empty()) << c.name;
    EXPECT_EQ(run.bells(), c.bells) << c.name;
    EXPECT_FALSE(run.state.messageBoxShown) << c.name;
  }
}

TEST_F(DefinitionCommandTest, SingleLetterIsAWordBothWays) {
  put(5, 5, "Q");
  cursorTo(5, 5);
  control('E');
  type("SBuchstabe\r");
  runKeys();
  EXPECT_EQ(clues(Direction::Down), std::vector<std::string>{"Q=Buchstabe"});
}

TEST_F(DefinitionCommandTest, NoWordStartsHereOnlyBeeps) {
  struct Case {
    const char* name;
    int row, column;
  };
  // A 2 x 2 block of letters: its lower right letter starts no word.
  const Case cases[] = {{"blank", 10, 10}, {"black cell", 3, 3}, {"inside both ways", 2, 2}};
  for (const Case& c : cases) {
    CommandRun run;
    run.put(1, 1, "AB");
    run.put(2, 1, "CD");
    run.put(3, 3, "#");
    run.cursorTo(c.row, c.column);
    run.control('E');
    run.runKeys();
    EXPECT_EQ(run.bells(), 1) << c.name;
    EXPECT_FALSE(run.state.messageBoxShown) << c.name;
    EXPECT_EQ(run.box(), "(no box)") << c.name;
  }
}

TEST_F(DefinitionCommandTest, ClueAtTheSecondOccurrenceDescribesTheFirst) {
  put(2, 1, "OTTO");
  put(5, 1, "OTTO");
  cursorTo(5, 1);
  control('E');
  type("WVorname\r");
  runKeys();
  EXPECT_EQ(clues(Direction::Across), std::vector<std::string>{"OTTO=Vorname"});
  EXPECT_EQ(panel(20), "") << "nothing at row 5";
  cursorTo(2, 2);
  console.typeExtended(platform::scan::Left);
  runKeys();
  EXPECT_EQ(panel(20), "w Vorname");
}

TEST_F(DefinitionCommandTest, SecondClueForTheSecondOccurrence) {
  put(2, 1, "OTTO");
  put(5, 1, "OTTO");
  ASSERT_TRUE(state.puzzle.acrossDefinitions.append("OTTO", "Vorname"));
  cursorTo(5, 1);
  control('E');
  type("WPalindrom\r");
  runKeys();
  EXPECT_EQ(clues(Direction::Across), (std::vector<std::string>{"OTTO=Vorname", "OTTO=Palindrom"}));
  EXPECT_EQ(panel(20), "w Palindrom");
}

TEST_F(DefinitionCommandTest, NewClueIsSortedIntoReadingOrder) {
  put(1, 1, "ZEBRA");
  put(3, 1, "AFFE");
  cursorTo(3, 1);
  control('E');
  type("WTier\r");
  runKeys();
  cursorTo(1, 1);
  control('E');
  type("WGestreift\r");
  runKeys();
  EXPECT_EQ(clues(Direction::Across), (std::vector<std::string>{"ZEBRA=Gestreift", "AFFE=Tier"}));
}

TEST_F(DefinitionCommandTest, ReplaceQuestionShowsTheOldClue) {
  put(2, 1, "OTTO");
  ASSERT_TRUE(state.puzzle.acrossDefinitions.append("OTTO", "Alt"));
  cursorTo(2, 1);
  control('E');
  type("WNeu\r");
  runKeys();
  EXPECT_EQ(box(), "\"OTTO = Alt\" ersetzen (J/N) ?");
}

TEST_F(DefinitionCommandTest, ReplacingAClueAsks) {
  struct Case {
    const char* answer;
    const char* text;
    bool modified;
  };
  const Case cases[] = {
      {"j", "Neu", true}, {"N", "Alt", false}, {"\r", "Alt", false}, {"xJ", "Neu", true}};
  for (const Case& c : cases) {
    CommandRun run;
    run.put(2, 1, "OTTO");
    ASSERT_TRUE(run.state.puzzle.acrossDefinitions.append("OTTO", "Alt"));
    run.cursorTo(2, 1);
    run.control('E');
    run.type("WNeu\r");
    run.type(c.answer);
    run.runKeys();
    ASSERT_EQ(run.state.puzzle.acrossDefinitions.size(), 1u);
    EXPECT_EQ(run.state.puzzle.acrossDefinitions.head()->text, c.text) << c.answer;
    EXPECT_EQ(run.state.modified, c.modified) << c.answer;
    EXPECT_FALSE(run.state.messageBoxShown);
  }
}

TEST_F(DefinitionCommandTest, ReplaceQuestionWithALongClueFitsTheBox) {
  const std::string word(30, 'W');
  const std::string text = "Eine recht lange Definition mit genau fuenfzig Zei";
  ASSERT_EQ(text.size(), 50u);
  put(1, 1, word);
  ASSERT_TRUE(state.puzzle.acrossDefinitions.append(word, text));
  control('E');
  type("WNeu\r");
  runKeys();
  const std::string question = box();
  EXPECT_EQ(question.substr(0, 31), "\"" + word);
  EXPECT_EQ(question.substr(question.size() - 17), " ersetzen (J/N) ?");
  // The echoed answer will stand left of the box's right border.
  EXPECT_LE(console.whereX(), kMessageLastColumn);
}

TEST_F(DefinitionCommandTest, LongReplaceQuestionAnsweredYes) {
  const std::string word(30, 'W');
  put(1, 1, word);
  ASSERT_TRUE(state.puzzle.acrossDefinitions.append(word, std::string(50, 'x')));
  control('E');
  type("WNeu\rJ");
  runKeys();
  EXPECT_EQ(state.puzzle.acrossDefinitions.head()->text, "Neu");
  EXPECT_EQ(console.screen().at(58, 13).ch, ' ') << "the box is gone";
}

TEST_F(DefinitionCommandTest, ClueTextNeverRunsOntoThePanel) {
  const std::string word(30, 'W');
  put(1, 1, word);
  control('E');
  type("W" + std::string(60, 'x'));
  runKeys();
  for (int line = 12; line <= 14; ++line)
    EXPECT_EQ(console.screen().at(58, line).ch, line == 13 ? 186 : line == 12 ? 187 : 188);
  EXPECT_EQ(screenCells(13, 62).substr(58), "  \xB3 ");
  EXPECT_EQ(panel(13), "<Esc> Verlassen");
}

TEST_F(DefinitionCommandTest, CluesOfDefinedWordsAreKeptWhenADefinitionIsAdded) {
  // A clue whose word is gone is removed when the new clue is sorted in,
  // with the warning of help page U.
  put(1, 1, "ABC");
  ASSERT_TRUE(state.puzzle.acrossDefinitions.append("WEG", "fort"));
  control('E');
  type("WAnfang\r");
  runKeys();
  EXPECT_EQ(clues(Direction::Across), std::vector<std::string>{"ABC=Anfang"});
  EXPECT_EQ(bells(), 1);
  EXPECT_FALSE(state.messageBoxShown);
}

TEST_F(DefinitionCommandTest, WarningOfRemovedCluesIsShown) {
  put(1, 1, "ABC");
  ASSERT_TRUE(state.puzzle.acrossDefinitions.append("WEG", "fort"));
  cursorTo(1, 1);
  control('U');
  runKeys();
  // The pause ran out; then the screen waits with the defined cells blank.
  EXPECT_TRUE(state.puzzle.acrossDefinitions.empty());
  EXPECT_EQ(bells(), 2) << "the warning's and the key wait's";
}

TEST_F(DefinitionCommandTest, OutOfMemoryForANewClueIsReported) {
  CommandRun run;
  run.put(1, 1, "ABC");
  run.heap.tryReserve(run.heap.freeBytes());
  run.control('E');
  run.type("WAnfang\r");
  run.runKeys();
  EXPECT_TRUE(run.state.puzzle.acrossDefinitions.empty());
  EXPECT_FALSE(run.state.modified);
  EXPECT_EQ(run.bells(), 1);
  EXPECT_FALSE(run.state.messageBoxShown);
}

// ---------------------------------------------------------------- ^U

TEST_F(DefinitionCommandTest, UndefinedCellsShowUntilAKey) {
  // OTTO across (defined) crossing TAL down (undefined) at its first T, a
  // black cell, and HUT across (undefined).
  put(2, 1, "OTTO");
  putDown(2, 2, "TAL");
  put(6, 1, "#HUT");
  ASSERT_TRUE(state.puzzle.acrossDefinitions.append("OTTO", "Vorname"));
  control('U');
  runKeys();
  EXPECT_EQ(screenCells(2, 5), "     ");
  EXPECT_EQ(screenCells(3, 3), " A ");
  EXPECT_EQ(screenCells(4, 3), " L ");
  EXPECT_EQ(screenCells(6, 5), "#HUT ");
  EXPECT_EQ(gridRow(2), "OTTO") << "no cell changes";
  EXPECT_EQ(bells(), 1);
}

TEST_F(DefinitionCommandTest, UndefinedCellsKeyBringsTheGridBack) {
  put(2, 1, "OTTO");
  ASSERT_TRUE(state.puzzle.acrossDefinitions.append("OTTO", "Vorname"));
  control('U');
  type("x");
  runKeys();
  EXPECT_EQ(screenCells(2, 5), "OTTO ");
  EXPECT_EQ(gridRow(1), "") << "the key is not typed into the grid";
  EXPECT_FALSE(state.modified);
}

TEST_F(DefinitionCommandTest, UndefinedCellsOfTheSecondOccurrenceOnly) {
  put(1, 1, "AB");
  put(3, 1, "AB");
  putDown(5, 5, "AB");
  ASSERT_TRUE(state.puzzle.acrossDefinitions.append("AB", "erstes"));
  ASSERT_TRUE(state.puzzle.downDefinitions.append("AB", "senkrecht"));
  control('U');
  runKeys();
  EXPECT_EQ(screenCells(1, 2), "  ");
  EXPECT_EQ(screenCells(3, 2), "AB");
  EXPECT_EQ(screenCells(5, 5), "     ");
  EXPECT_EQ(screenCells(6, 5), "     ");
}

TEST_F(DefinitionCommandTest, UndefinedCellsWithoutCluesShowTheGridUnchanged) {
  put(1, 1, "AB");
  control('U');
  runKeys();
  EXPECT_EQ(screenCells(1, 2), "AB");
  EXPECT_EQ(bells(), 1);
  EXPECT_EQ(box(), "(no box)");
}

}  // namespace
}  // namespace quiblox::editor
