// Clues from the dictionary for the words that have none, and the words a
// fill takes from the dictionary or the fill-in list.
#include "autofill/clue_completion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autofill/dictionary_words.h"
#include "support/fixture_dictionary.h"
#include "support/recording_reporter.h"

namespace quiblox::autofill {
namespace {

// Answer entries (keys in capitals) with further clues as continuations,
// among definition entries whose keys are no answers.
const std::string kSource =
    "ESEL=Grautier\n"
    "=Dummkopf\n"
    "Narr=ESEL\n"
    "=TOR\n"
    "OTTO=Vorname\n"
    "=Kaiser\n"
    "ROT=Farbe\n"
    "TOR=Pforte\n"
    "\xC3\x96l=FETT\n";  // Öl

class DictionaryWordsTest : public ::testing::Test {
 protected:
  void SetUp() override { quiblox::testing::openFixtureDictionary(t.program, dir, kSource); }
  quiblox::testing::TempDir dir;
  quiblox::testing::TestProgram t;
  quiblox::testing::RecordingReporter reporter;
};

TEST_F(DictionaryWordsTest, AnswerEntriesGiveTheWordsWithTheirCluesInOrder) {
  const FillWords words = dictionaryFillWords(t.program.dictionary, reporter);
  std::vector<std::string> texts;
  for (size_t i = 0; i < words.size(); ++i) texts.push_back(words[i].text);
  EXPECT_EQ(texts, (std::vector<std::string>{"ESEL", "OTTO", "ROT", "TOR"}));
  ASSERT_NE(words.lookup("ESEL"), nullptr);
  EXPECT_EQ(words.lookup("ESEL")->clues, (std::vector<std::string>{"Grautier", "Dummkopf"}));
  EXPECT_EQ(words.lookup("OTTO")->clues, (std::vector<std::string>{"Vorname", "Kaiser"}));
  EXPECT_EQ(words.find("FETT"), FillWords::npos);
}

TEST_F(DictionaryWordsTest, ListWordsTakeTheDictionarysClues) {
  fillin::FillInList list;
  list.add("ROT");
  list.add("ZEBRA");
  const FillWords clues = dictionaryFillWords(t.program.dictionary, reporter);
  const FillWords words = listFillWords(list, &clues);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_TRUE(words.lookup("ROT")->printableClue());
  EXPECT_FALSE(words.lookup("ZEBRA")->printableClue());
  EXPECT_TRUE(listFillWords(list, nullptr).lookup("ROT")->clues.empty());
}

TEST(FillWordsTest, PrintableCluesAndFillWords) {
  EXPECT_TRUE(isPrintableClue("Farbe (ugs.)"));
  EXPECT_FALSE(isPrintableClue(""));
  EXPECT_FALSE(isPrintableClue("   "));
  EXPECT_FALSE(isPrintableClue(std::string(51, 'a')));
  EXPECT_TRUE(isPrintableClue(std::string(50, 'a')));
  EXPECT_FALSE(isPrintableClue("a\tb"));
  EXPECT_TRUE(isFillWord("AB"));
  EXPECT_FALSE(isFillWord("A"));
  EXPECT_FALSE(isFillWord("Ab"));
  EXPECT_FALSE(isFillWord(std::string(31, 'A')));
}

struct Puzzle {
  editor::Grid grid;
  editor::DefinitionList across;
  editor::DefinitionList down;
};

FillWords clueWords() {
  FillWords words;
  words.add("OTTO", "Vorname");
  words.add("OTTO", "Kaiser");
  words.add("ROT", "Farbe");
  words.add("TOR", "Pforte");
  words.add("ESEL", std::string(60, 'x'));  // too long to print
  words.add("ESEL", "Grautier");
  return words;
}

std::vector<std::pair<std::string, std::string>> nodesOf(const editor::DefinitionList& list) {
  std::vector<std::pair<std::string, std::string>> nodes;
  for (const editor::Definition& node : list) nodes.emplace_back(node.word.str(), node.text.str());
  return nodes;
}

TEST(ClueCompletion, EqualWordsTakeTheEntrysCluesInTurn) {
  Puzzle p;
  p.grid.setRowStart(1, "OTTO#ROT");
  p.grid.setRowStart(3, "OTTO#ESEL");
  p.grid.setRowStart(5, "OTTO#XYZ");
  const ClueCompletion result = completeDefinitions(p.grid, p.across, p.down, clueWords());
  EXPECT_EQ(nodesOf(p.across),
            (std::vector<std::pair<std::string, std::string>>{
                {"OTTO", "Vorname"}, {"ROT", "Farbe"}, {"OTTO", "Kaiser"}, {"ESEL", "Grautier"}}));
  // The third OTTO has no clue left, XYZ no entry.
  EXPECT_EQ(result.unclued, (std::vector<std::string>{"OTTO", "XYZ"}));
  EXPECT_EQ(result.added, 4);
  EXPECT_TRUE(p.down.empty());
}

TEST(ClueCompletion, WordsWithADefinitionKeepItAndItsClueIsNotRepeated) {
  Puzzle p;
  p.grid.setRowStart(1, "OTTO");
  p.grid.setRowStart(2, "   R");
  p.grid.setRowStart(3, "OTTO");
  p.across.append("OTTO", "Vorname");
  p.down.append("OTTO", "eigener Hinweis");
  const ClueCompletion result = completeDefinitions(p.grid, p.across, p.down, clueWords());
  // The second OTTO across gets the clue the first does not hold (the
  // down node's clue is passed over too); ORO down in column 4 has no
  // entry; the down node for OTTO, whose word is not in the grid, stays.
  EXPECT_EQ(nodesOf(p.across), (std::vector<std::pair<std::string, std::string>>{
                                   {"OTTO", "Vorname"}, {"OTTO", "Kaiser"}}));
  EXPECT_EQ(nodesOf(p.down),
            (std::vector<std::pair<std::string, std::string>>{{"OTTO", "eigener Hinweis"}}));
  EXPECT_EQ(result.added, 1);
  EXPECT_EQ(result.unclued, std::vector<std::string>{"ORO"});
}

TEST(ClueCompletion, SingleLettersNeedNoClue) {
  Puzzle p;
  p.grid.setRowStart(1, "A#B");
  const ClueCompletion result = completeDefinitions(p.grid, p.across, p.down, clueWords());
  EXPECT_EQ(result.added, 0);
  EXPECT_TRUE(result.unclued.empty());
}

}  // namespace
}  // namespace quiblox::autofill
