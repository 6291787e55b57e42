// F5 and F6 in the editor on the in-memory console, with a small dictionary.
#include "ui/autofill/pattern_fill_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fillin/fill_in_list.h"
#include "platform/keys.h"
#include "support/fixture_dictionary.h"
#include "ui/editor/editor_screen_support.h"

namespace quiblox::autofill {
namespace {

// The rows of a 3 x 3 square (ABC, DEF, GHI) and its columns are answers;
// so are ZAR and ZEN, which fit nowhere in it.
const std::string kSource =
    "ABC=erste Zeile\n"
    "ADG=erste Spalte\n"
    "BEH=zweite Spalte\n"
    "CFI=dritte Spalte\n"
    "DEF=zweite Zeile\n"
    "GHI=dritte Zeile\n"
    "=noch eine\n"
    "ZAR=Herrscher\n"
    "ZEN=Meditation\n";

// Never asks the keyboard: the answers are typed ahead.
class NoStop final : public fillin::AbortCheck {
 public:
  bool abortRequested() override { return false; }
};

struct FillRun : quiblox::testing::EditorRun {
  FillRun() { quiblox::testing::openFixtureDictionary(t.program, dictionaryDir, kSource); }
  // A 3 x 3 frame with a border of '#' and the B given.
  void drawFrame() {
    for (int column = 1; column <= 5; ++column) {
      state.puzzle.grid.set(1, column, '#');
      state.puzzle.grid.set(5, column, '#');
    }
    for (int row = 2; row <= 4; ++row) {
      state.puzzle.grid.set(row, 1, '#');
      state.puzzle.grid.set(row, 5, '#');
    }
    state.puzzle.grid.set(2, 3, 'B');
  }
  // F5 with the answers typed ahead; false when it waited for more keys.
  bool fill(std::string_view answers, fillin::AbortCheck& stop) {
    type(answers);
    try {
      fillPatternCommand(t.program, t.program.dictionary, t.program.fillIn, state, stop);
    } catch (const platform::KeysExhausted&) {
      return false;
    }
    return true;
  }
  bool onScreen(std::string_view text) const { return t.console.find(text).first != 0; }
  quiblox::testing::TempDir dictionaryDir;
};

TEST(FillPatternCommand, TheFillIsShownWithItsQuestion) {
  FillRun run;
  run.drawFrame();
  NoStop never;
  EXPECT_FALSE(run.fill("", never));  // waits for the answer
  EXPECT_TRUE(run.onScreen("F\xC3\xBCllung \xC3\xBC" "bernehmen (J/N) ?"));
  EXPECT_TRUE(run.onScreen("#ABC#"));
  EXPECT_TRUE(run.onScreen("#GHI#"));
}

TEST(FillPatternCommand, TheFillIsTakenOnYes) {
  FillRun run;
  run.drawFrame();
  NoStop never;
  ASSERT_TRUE(run.fill("J", never));
  EXPECT_EQ(run.state.puzzle.grid.row(2).substr(0, 5), "#ABC#");
  EXPECT_EQ(run.state.puzzle.grid.row(3).substr(0, 5), "#DEF#");
  EXPECT_EQ(run.state.puzzle.grid.row(4).substr(0, 5), "#GHI#");
  EXPECT_TRUE(run.state.modified);
}

TEST(FillPatternCommand, NoPutsTheGridBackExactly) {
  FillRun run;
  run.drawFrame();
  const editor::Grid before = run.state.puzzle.grid;
  NoStop never;
  ASSERT_TRUE(run.fill("N", never));
  EXPECT_EQ(run.state.puzzle.grid, before);
  EXPECT_FALSE(run.state.modified);
  EXPECT_TRUE(run.onScreen("# B #"));  // the screen shows it again
}

// The list's words give only the square turned about its diagonal, which
// the given B rules out: no fill from the list.
void addListWords(FillRun& run) {
  for (const char* word : {"ABC", "DEF", "GHI", "ADG", "BEH", "CFX"})
    run.t.program.fillIn.add(word);
}

TEST(FillPatternCommand, WithAFillInListItAsksWhichWordsFirst) {
  FillRun run;
  run.drawFrame();
  addListWords(run);
  NoStop never;
  EXPECT_FALSE(run.fill("", never));
  EXPECT_TRUE(run.onScreen("W\xC3\xB6rter aus der Einbau-Liste (J/N) ?"));
}

TEST(FillPatternCommand, TheListsWordsOrTheDictionarys) {
  FillRun fromList;
  fromList.drawFrame();
  addListWords(fromList);
  NoStop never;
  EXPECT_FALSE(fromList.fill("J", never));
  EXPECT_TRUE(fromList.onScreen("Keine F\xC3\xBCllung m\xC3\xB6glich! Engpa\xC3\x9F: Zeile"));
  FillRun fromDictionary;
  fromDictionary.drawFrame();
  addListWords(fromDictionary);
  ASSERT_TRUE(fromDictionary.fill("NJ", never));
  EXPECT_EQ(fromDictionary.state.puzzle.grid.row(4).substr(0, 5), "#GHI#");
}

TEST(FillPatternCommand, WithoutAFillTheGridStaysAndTheFailingSlotIsNamed) {
  FillRun run;
  run.drawFrame();
  run.state.puzzle.grid.set(2, 2, 'Z');  // ZB? is no answer
  const editor::Grid before = run.state.puzzle.grid;
  NoStop never;
  EXPECT_FALSE(run.fill("", never));
  EXPECT_TRUE(run.onScreen("Keine F\xC3\xBCllung m\xC3\xB6glich! Engpa\xC3\x9F: Zeile 2, Kol. 2"));
  FillRun again;
  again.drawFrame();
  again.state.puzzle.grid.set(2, 2, 'Z');
  ASSERT_TRUE(again.fill(" ", never));
  EXPECT_EQ(again.state.puzzle.grid, before);
}

TEST(FillPatternCommand, RefusedWhileSolving) {
  FillRun run;
  run.drawFrame();
  run.state.puzzle.solving = true;
  NoStop never;
  EXPECT_FALSE(run.fill("", never));
  EXPECT_TRUE(run.onScreen("Sie l\xC3\xB6sen doch jetzt das R\xC3\xA4tsel!"));
}

TEST(CompleteDefinitionsCommand, CluesTheWordsAndNamesThoseWithout) {
  FillRun run;
  run.state.puzzle.grid.setRowStart(1, "GHI#ZZZ");
  run.state.puzzle.grid.setRowStart(3, "GHI");
  run.state.puzzle.acrossDefinitions.append("ZAR", "Herrscher");  // an orphan stays
  try {
    completeDefinitionsCommand(run.t.program, run.t.program.dictionary, run.state);
    ADD_FAILURE() << "no wait for a key";
  } catch (const platform::KeysExhausted&) {
  }
  EXPECT_TRUE(run.onScreen("2 Definitionen erg\xC3\xA4nzt. Ohne: ZZZ"));
  std::vector<std::string> texts;
  for (const editor::Definition& node : run.state.puzzle.acrossDefinitions)
    texts.push_back(node.text.str());
  EXPECT_EQ(texts, (std::vector<std::string>{"Herrscher", "dritte Zeile", "noch eine"}));
  EXPECT_TRUE(run.state.modified);
}

TEST(EditorKeys, F5AndF6RunFromTheEditor) {
  FillRun run;
  run.drawFrame();
  run.state.puzzle.grid.set(2, 2, 'A');
  run.extended(platform::scan::F5);
  run.type("J");
  run.extended(platform::scan::F6);
  run.type(" ");
  run.runKeys();
  EXPECT_EQ(run.state.puzzle.grid.row(3).substr(0, 5), "#DEF#");
  EXPECT_EQ(run.state.puzzle.acrossDefinitions.size(), 3u);
  EXPECT_EQ(run.state.puzzle.downDefinitions.size(), 3u);
}

}  // namespace
}  // namespace quiblox::autofill
