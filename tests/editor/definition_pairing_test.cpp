#include "editor/definition_pairing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated_grid.h"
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

// The occurrence rule as plainly as it can be said: for each word start in
// reading order, the first node of the list with that word not yet taken.
DefinitionPairing plainPairing(const Grid& grid, const DefinitionList& list, bool across) {
  DefinitionPairing pairing;
  std::vector<const Definition*> nodes;
  for (const Definition& node : list) nodes.push_back(&node);
  std::vector<bool> taken(nodes.size(), false);
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      if (!isWordStart(grid, column, row, across)) continue;
      PairedWord paired{WordStart{row, column, extractWord(grid, column, row, across)}, std::nullopt};
      for (size_t i = 0; i < nodes.size(); ++i) {
        if (!taken[i] && nodes[i]->word == paired.start.word) {
          taken[i] = true;
          paired.node = i;
          break;
        }
      }
      pairing.words.push_back(paired);
    }
  }
  for (size_t i = 0; i < taken.size(); ++i) {
    if (!taken[i]) pairing.orphans.push_back(i);
  }
  return pairing;
}

TEST(DefinitionPairing, AgreesWithThePlainRuleOnGeneratedPuzzles) {
  // Lists made of the grid's own words (each taken zero to three times, in
  // shuffled order) and of words the grid lacks, including prefixes of its
  // words and the empty word.
  for (std::string_view mix : kGeneratedCellMixes) {
    for (uint32_t seed : {7u, 8u}) {
      GridGenerator generator(seed);
      const Grid grid = generator.grid(mix);
      for (bool across : {true, false}) {
        DefinitionList list;
        const std::vector<WordStart> starts = wordStarts(grid, across);
        for (size_t i = 0; i < starts.size() * 2; ++i) {
          const WordStart& start = starts[generator.next(static_cast<uint32_t>(starts.size()))];
          switch (generator.next(4)) {
            case 0: ASSERT_TRUE(list.append(start.word.substr(0, start.word.size() - 1), "prefix")); break;
            case 1: ASSERT_TRUE(list.append("QQ", "missing")); break;
            default: ASSERT_TRUE(list.append(start.word, std::to_string(i))); break;
          }
        }
        const DefinitionPairing expected = plainPairing(grid, list, across);
        const DefinitionPairing actual = pairDefinitions(grid, list, across);
        EXPECT_EQ(actual.words, expected.words) << "mix \"" << mix << "\" seed " << seed;
        EXPECT_EQ(actual.orphans, expected.orphans) << "mix \"" << mix << "\" seed " << seed;

        // Alignment keeps exactly the paired nodes, in the reading order of
        // their words, and gives back the orphans in list order.
        EditorState state;
        state.grid = grid;
        for (const Definition& node : list) ASSERT_TRUE(state.definitions(across).append(node.word, node.text));
        const AlignResult aligned = alignDefinitionLists(state);
        std::vector<std::string> texts, kept, removed;
        for (const Definition& node : list) texts.push_back(node.text);
        for (const PairedWord& paired : expected.words) {
          if (paired.node) kept.push_back(texts[*paired.node]);
        }
        for (size_t orphan : expected.orphans) removed.push_back(texts[orphan]);
        std::vector<std::string> keptTexts, removedTexts;
        for (const Definition& node : state.definitions(across)) keptTexts.push_back(node.text);
        for (const auto& gone : across ? aligned.removedAcross : aligned.removedDown) removedTexts.push_back(gone.text);
        EXPECT_EQ(keptTexts, kept) << "mix \"" << mix << "\" seed " << seed;
        EXPECT_EQ(removedTexts, removed) << "mix \"" << mix << "\" seed " << seed;
      }
    }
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
