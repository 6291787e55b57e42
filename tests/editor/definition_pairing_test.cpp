#include "editor/definition_pairing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_fixture.h"

namespace quiblox::editor {
namespace {

// OTTO across in rows 2 and 5, EMU across in row 3 (and down words of one
// letter everywhere, irrelevant here).
EditorState ottoTwice() {
  EditorState state;
  state.grid = gridOf({"", "OTTO", "", "", "OTTO#EMU"});
  return state;
}

std::vector<std::string> texts(const DefinitionList& list) {
  std::vector<std::string> out;
  for (const Definition& node : list) out.push_back(node.word + "=" + node.text);
  return out;
}

TEST(DefinitionPairing, TheKthNodeOfAWordDescribesItsKthOccurrence) {
  const struct {
    std::vector<std::pair<const char*, const char*>> nodes;
    const char* atRow2;  // text shown for OTTO in row 2, "" for none
    const char* atRow5;
    std::vector<size_t> orphans;
  } cases[] = {
      {{}, "", "", {}},
      {{{"OTTO", "erster"}}, "erster", "", {}},
      {{{"OTTO", "erster"}, {"OTTO", "zweiter"}}, "erster", "zweiter", {}},
      {{{"EMU", "Vogel"}, {"OTTO", "erster"}, {"OTTO", "zweiter"}}, "erster", "zweiter", {}},
      {{{"OTTO", "a"}, {"OTTO", "b"}, {"OTTO", "c"}}, "a", "b", {2}},
      {{{"ANNA", "x"}, {"OTTO", "a"}}, "a", "", {0}},
  };
  for (const auto& c : cases) {
    EditorState state = ottoTwice();
    for (auto [word, text] : c.nodes) ASSERT_TRUE(state.acrossDefinitions.append(word, text));
    const Definition* row2 = definitionAt(state, 1, 2, true);
    const Definition* row5 = definitionAt(state, 1, 5, true);
    EXPECT_EQ(row2 ? row2->text : "", c.atRow2);
    EXPECT_EQ(row5 ? row5->text : "", c.atRow5);
    EXPECT_EQ(pairDefinitions(state, true).orphans, c.orphans);
  }
}

TEST(DefinitionPairing, GivesNothingWhereNoWordStarts) {
  EditorState state = ottoTwice();
  ASSERT_TRUE(state.acrossDefinitions.append("OTTO", "x"));
  ASSERT_TRUE(state.acrossDefinitions.append("TTO", "y"));
  EXPECT_EQ(definitionAt(state, 2, 2, true), nullptr);  // inside OTTO
  EXPECT_EQ(definitionAt(state, 1, 1, true), nullptr);  // blank
  EXPECT_EQ(definitionAt(state, 1, 2, false), nullptr);  // no down nodes
}

TEST(DefinitionPairing, DirectionsArePairedApart) {
  EditorState state;
  state.grid = gridOf({"AB", "C"});  // across AB, C; down AC, B
  ASSERT_TRUE(state.downDefinitions.append("B", "down B"));
  ASSERT_TRUE(state.acrossDefinitions.append("B", "no across B"));
  EXPECT_EQ(definitionAt(state, 2, 1, false)->text, "down B");
  EXPECT_EQ(definitionAt(state, 2, 1, true), nullptr);
  EXPECT_EQ(pairDefinitions(state, true).orphans, std::vector<size_t>{0});
}

TEST(DefinitionPairing, ReadsTheSolutionWhileSolving) {
  EditorState state;
  state.solutionGrid = gridOf({"OTTO"});
  state.grid = gridOf({"#"});
  ASSERT_TRUE(state.acrossDefinitions.append("OTTO", "Vorname"));
  EXPECT_EQ(definitionAt(state, 1, 1, true), nullptr);
  state.solving = true;
  ASSERT_NE(definitionAt(state, 1, 1, true), nullptr);
}

TEST(AlignDefinitions, SortsIntoGridOrderAndFreesOrphans) {
  EditorState state = ottoTwice();
  // Down: O in row 2 and row 5 start down words "O" (column 1, rows 2 and 5).
  for (auto [word, text] : {std::pair{"EMU", "Vogel"}, {"OTTO", "zweiter"}, {"GONE", "weg"},
                            {"OTTO", "erster"}, {"OTTO", "dritter"}}) {
    ASSERT_TRUE(state.acrossDefinitions.append(word, text));
  }
  ASSERT_TRUE(state.downDefinitions.append("O", "unten"));
  state.modified = false;
  AlignResult result = alignDefinitionLists(state);
  // Nodes of one word keep their order among themselves: the first OTTO
  // node in the list describes the first OTTO in the grid.
  EXPECT_EQ(texts(state.acrossDefinitions),
            (std::vector<std::string>{"OTTO=zweiter", "OTTO=erster", "EMU=Vogel"}));
  EXPECT_EQ(result.removedAcross,
            (std::vector<DefinitionList::Removed>{{"GONE", "weg"}, {"OTTO", "dritter"}}));
  EXPECT_TRUE(result.removedDown.empty());
  EXPECT_TRUE(result.removedAny());
  EXPECT_EQ(texts(state.downDefinitions), std::vector<std::string>{"O=unten"});
  EXPECT_FALSE(state.modified);
}

TEST(AlignDefinitions, ALaterEntryForAWordDescribesItsFirstUndefinedOccurrence) {
  // Entered at row 5 for the word OTTO without a definition at row 2: after
  // alignment the panel shows it at row 2 and nothing at row 5.
  EditorState state = ottoTwice();
  ASSERT_TRUE(state.acrossDefinitions.append("OTTO", "Vorname"));
  EXPECT_FALSE(alignDefinitionLists(state).removedAny());
  EXPECT_EQ(definitionAt(state, 1, 2, true)->text, "Vorname");
  EXPECT_EQ(definitionAt(state, 1, 5, true), nullptr);
}

}  // namespace
}  // namespace quiblox::editor
