#include "puzzle/definition_pairing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "generated_grid.h"
#include "grid_fixture.h"

namespace quiblox::editor {
namespace {

// OTTO across in rows 2 and 5, EMU across in row 3 (and down words of one
// letter everywhere, irrelevant here).
Puzzle ottoTwice() {
  Puzzle state;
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
    Puzzle state = ottoTwice();
    for (auto [word, text] : c.nodes) ASSERT_TRUE(state.acrossDefinitions.append(word, text));
    const Definition* row2 = definitionAt(state, 1, 2, Direction::Across);
    const Definition* row5 = definitionAt(state, 1, 5, Direction::Across);
    EXPECT_EQ(row2 ? row2->text : "", c.atRow2);
    EXPECT_EQ(row5 ? row5->text : "", c.atRow5);
    EXPECT_EQ(pairDefinitions(state, Direction::Across).orphans, c.orphans);
  }
}

// The occurrence rule as plainly as it can be said: for each word start in
// reading order, the first node of the list with that word not yet taken.
DefinitionPairing plainPairing(const Grid& grid, const DefinitionList& list, Direction direction) {
  DefinitionPairing pairing;
  std::vector<const Definition*> nodes;
  for (const Definition& node : list) nodes.push_back(&node);
  std::vector<bool> taken(nodes.size(), false);
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      if (!isWordStart(grid, column, row, direction)) continue;
      PairedWord paired{WordStart{row, column, extractWord(grid, column, row, direction)},
                        std::nullopt};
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
      for (const Direction direction : kDirections) {
        DefinitionList list;
        const std::vector<WordStart> starts = wordStarts(grid, direction);
        for (size_t i = 0; i < starts.size() * 2; ++i) {
          const WordStart& start = starts[generator.next(static_cast<uint32_t>(starts.size()))];
          switch (generator.next(4)) {
            case 0:
              ASSERT_TRUE(list.append(start.word.substr(0, start.word.size() - 1), "prefix"));
              break;
            case 1: ASSERT_TRUE(list.append("QQ", "missing")); break;
            default: ASSERT_TRUE(list.append(start.word, std::to_string(i))); break;
          }
        }
        const DefinitionPairing expected = plainPairing(grid, list, direction);
        const DefinitionPairing actual = pairDefinitions(grid, list, direction);
        EXPECT_EQ(actual.words, expected.words) << "mix \"" << mix << "\" seed " << seed;
        EXPECT_EQ(actual.orphans, expected.orphans) << "mix \"" << mix << "\" seed " << seed;

        // Alignment keeps exactly the paired nodes, in the reading order of
        // their words, and gives back the orphans in list order.
        Puzzle state;
        state.grid = grid;
        for (const Definition& node : list)
          ASSERT_TRUE(state.definitions(direction).append(node.word, node.text));
        const AlignResult aligned = alignDefinitionLists(state);
        std::vector<std::string> texts, kept, removed;
        for (const Definition& node : list) texts.push_back(node.text);
        for (const PairedWord& paired : expected.words) {
          if (paired.node) kept.push_back(texts[*paired.node]);
        }
        for (size_t orphan : expected.orphans) removed.push_back(texts[orphan]);
        std::vector<std::string> keptTexts, removedTexts;
        for (const Definition& node : state.definitions(direction)) keptTexts.push_back(node.text);
        for (const auto& gone :
             direction == Direction::Across ? aligned.removedAcross : aligned.removedDown)
          removedTexts.push_back(gone.text);
        EXPECT_EQ(keptTexts, kept) << "mix \"" << mix << "\" seed " << seed;
        EXPECT_EQ(removedTexts, removed) << "mix \"" << mix << "\" seed " << seed;
      }
    }
  }
}

// Alignment keeps exactly the nodes the plain rule pairs, in the reading
// order of their words, and gives back the others in list order. Node texts
// are unique, so they tell which node went where.
void expectAlignedAsThePlainRule(const Grid& grid,
                                 const std::vector<std::pair<std::string, std::string>>& nodes,
                                 Direction direction, const std::string& label) {
  Puzzle state;
  state.grid = grid;
  for (const auto& [word, text] : nodes)
    ASSERT_TRUE(state.definitions(direction).append(word, text));
  const DefinitionPairing expected = plainPairing(grid, state.definitions(direction), direction);
  std::vector<std::string> kept, removed;
  for (const PairedWord& paired : expected.words) {
    if (paired.node) kept.push_back(nodes[*paired.node].second);
  }
  for (size_t orphan : expected.orphans) removed.push_back(nodes[orphan].second);
  const AlignResult aligned = alignDefinitionLists(state);
  std::vector<std::string> keptTexts, removedTexts;
  for (const Definition& node : state.definitions(direction)) keptTexts.push_back(node.text);
  for (const auto& gone :
       direction == Direction::Across ? aligned.removedAcross : aligned.removedDown)
    removedTexts.push_back(gone.text);
  EXPECT_EQ(keptTexts, kept) << label;
  EXPECT_EQ(removedTexts, removed) << label;
  EXPECT_EQ(state.definitions(direction).size(), kept.size()) << label;
}

TEST(AlignDefinitions, ListsInGridOrderAndTheirNearMissesFollowThePlainRule) {
  // A list as a save leaves it (nodes for some of the words, in reading
  // order) must stay as it is; a list that differs from one in a single
  // place must still be sorted and cleaned by the rule. Words repeat often
  // in these grids, so a node moved ahead of an earlier occurrence of its
  // word changes which occurrence it describes.
  enum Change {
    kNone,
    kSwapNeighbours,
    kMoveLastToFront,
    kDropFirst,
    kOrphanAtEnd,
    kOrphanAtFront,
    kDuplicateFirst
  };
  const struct {
    Change change;
    const char* name;
  } changes[] = {{kNone, "as saved"},
                 {kSwapNeighbours, "two neighbours swapped"},
                 {kMoveLastToFront, "last node moved to the front"},
                 {kDropFirst, "first node dropped"},
                 {kOrphanAtEnd, "orphan at the end"},
                 {kOrphanAtFront, "orphan at the front"},
                 {kDuplicateFirst, "first node's word once more at the end"}};
  for (std::string_view mix : kGeneratedCellMixes) {
    for (uint32_t seed : {3u, 4u, 5u}) {
      GridGenerator generator(seed);
      const Grid grid = generator.grid(mix);
      for (const Direction direction : kDirections) {
        std::vector<std::pair<std::string, std::string>> saved;
        for (const WordStart& start : wordStarts(grid, direction)) {
          if (generator.next(3) != 0)
            saved.emplace_back(start.word, "n" + std::to_string(saved.size()));
        }
        if (saved.size() < 2) continue;
        for (const auto& c : changes) {
          auto nodes = saved;
          const size_t at = generator.next(static_cast<uint32_t>(nodes.size() - 1));
          switch (c.change) {
            case kNone: break;
            case kSwapNeighbours: std::swap(nodes[at], nodes[at + 1]); break;
            case kMoveLastToFront: std::rotate(nodes.begin(), nodes.end() - 1, nodes.end()); break;
            case kDropFirst: nodes.erase(nodes.begin()); break;
            case kOrphanAtEnd: nodes.emplace_back("QQ", "orphan"); break;
            case kOrphanAtFront: nodes.insert(nodes.begin(), {"QQ", "orphan"}); break;
            case kDuplicateFirst: nodes.emplace_back(nodes.front().first, "again"); break;
          }
          expectAlignedAsThePlainRule(grid, nodes, direction,
                                      std::string(c.name) + ", mix \"" + std::string(mix) +
                                          "\" seed " + std::to_string(seed) +
                                          (direction == Direction::Across ? " across" : " down"));
        }
      }
    }
  }
}

TEST(AlignDefinitions, ANodeAheadOfAnEarlierOccurrenceOfItsWordMovesThere) {
  // Across: OTTO (row 2), EMU (row 3), OTTO (row 5). The list holds EMU
  // first and then OTTO: in list order it could describe the second OTTO,
  // but the first OTTO has no node, so it describes that one.
  const Grid grid = gridOf({"", "OTTO", "EMU", "", "OTTO"});
  expectAlignedAsThePlainRule(grid, {{"EMU", "Vogel"}, {"OTTO", "Vorname"}}, Direction::Across,
                              "EMU, OTTO");
  Puzzle state;
  state.grid = grid;
  ASSERT_TRUE(state.acrossDefinitions.append("EMU", "Vogel"));
  ASSERT_TRUE(state.acrossDefinitions.append("OTTO", "Vorname"));
  EXPECT_FALSE(alignDefinitionLists(state).removedAny());
  EXPECT_EQ(texts(state.acrossDefinitions),
            (std::vector<std::string>{"OTTO=Vorname", "EMU=Vogel"}));
  EXPECT_EQ(definitionAt(state, 1, 2, Direction::Across)->text, "Vorname");
  EXPECT_EQ(definitionAt(state, 1, 5, Direction::Across), nullptr);
}

TEST(DefinitionPairing, GivesNothingWhereNoWordStarts) {
  Puzzle state = ottoTwice();
  ASSERT_TRUE(state.acrossDefinitions.append("OTTO", "x"));
  ASSERT_TRUE(state.acrossDefinitions.append("TTO", "y"));
  EXPECT_EQ(definitionAt(state, 2, 2, Direction::Across), nullptr);  // inside OTTO
  EXPECT_EQ(definitionAt(state, 1, 1, Direction::Across), nullptr);  // blank
  EXPECT_EQ(definitionAt(state, 1, 2, Direction::Down), nullptr);    // no down nodes
}

TEST(DefinitionPairing, DirectionsArePairedApart) {
  Puzzle state;
  state.grid = gridOf({"AB", "C"});  // across AB, C; down AC, B
  ASSERT_TRUE(state.downDefinitions.append("B", "down B"));
  ASSERT_TRUE(state.acrossDefinitions.append("B", "no across B"));
  EXPECT_EQ(definitionAt(state, 2, 1, Direction::Down)->text, "down B");
  EXPECT_EQ(definitionAt(state, 2, 1, Direction::Across), nullptr);
  EXPECT_EQ(pairDefinitions(state, Direction::Across).orphans, std::vector<size_t>{0});
}

TEST(DefinitionPairing, ReadsTheSolutionWhileSolving) {
  Puzzle state;
  state.solutionGrid = gridOf({"OTTO"});
  state.grid = gridOf({"#"});
  ASSERT_TRUE(state.acrossDefinitions.append("OTTO", "Vorname"));
  EXPECT_EQ(definitionAt(state, 1, 1, Direction::Across), nullptr);
  state.solving = true;
  ASSERT_NE(definitionAt(state, 1, 1, Direction::Across), nullptr);
}

TEST(AlignDefinitions, SortsIntoGridOrderAndFreesOrphans) {
  Puzzle state = ottoTwice();
  // Down: O in row 2 and row 5 start down words "O" (column 1, rows 2 and 5).
  for (auto [word, text] : {std::pair{"EMU", "Vogel"},
                            {"OTTO", "zweiter"},
                            {"GONE", "weg"},
                            {"OTTO", "erster"},
                            {"OTTO", "dritter"}}) {
    ASSERT_TRUE(state.acrossDefinitions.append(word, text));
  }
  ASSERT_TRUE(state.downDefinitions.append("O", "unten"));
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
}

TEST(AlignDefinitions, ALaterEntryForAWordDescribesItsFirstUndefinedOccurrence) {
  // Entered at row 5 for the word OTTO without a definition at row 2: after
  // alignment the panel shows it at row 2 and nothing at row 5.
  Puzzle state = ottoTwice();
  ASSERT_TRUE(state.acrossDefinitions.append("OTTO", "Vorname"));
  EXPECT_FALSE(alignDefinitionLists(state).removedAny());
  EXPECT_EQ(definitionAt(state, 1, 2, Direction::Across)->text, "Vorname");
  EXPECT_EQ(definitionAt(state, 1, 5, Direction::Across), nullptr);
}

}  // namespace
}  // namespace quiblox::editor
