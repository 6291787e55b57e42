#include "puzzle/definition_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quiblox::editor {
namespace {

std::vector<std::string> words(const DefinitionList& list) {
  std::vector<std::string> out;
  for (const Definition& node : list) out.push_back(node.word);
  return out;
}

TEST(DefinitionList, AppendsInOrderAndCutsWordAndText) {
  DefinitionList list;
  ASSERT_TRUE(list.append("HAUS", "Gebäude"));
  ASSERT_TRUE(list.append(std::string(35, 'A'), std::string(60, 'x')));
  EXPECT_EQ(words(list), (std::vector<std::string>{"HAUS", std::string(30, 'A')}));
  EXPECT_EQ(list.nodeAt(1)->text, std::string(50, 'x'));
  EXPECT_FALSE(list.nodeAt(0)->used);
  EXPECT_EQ(list.nodeAt(2), nullptr);
  EXPECT_EQ(list.size(), 2u);
}

TEST(DefinitionList, KeepInOrderReordersAndReturnsTheFreedNodes) {
  DefinitionList list;
  for (const char* word : {"A", "B", "C", "D"})
    ASSERT_TRUE(list.append(word, std::string("t") + word));
  const size_t keep[] = {2, 0, 3};
  auto removed = list.keepInOrder(keep);
  EXPECT_EQ(words(list), (std::vector<std::string>{"C", "A", "D"}));
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].word, "B");
  EXPECT_EQ(removed[0].text, "tB");
  ASSERT_TRUE(list.append("E", ""));  // the tail is right after reordering
  EXPECT_EQ(words(list), (std::vector<std::string>{"C", "A", "D", "E"}));
}

TEST(DefinitionList, CountsNodesAgainstTheBudgetAndGivesThemBack) {
  platform::HeapBudget budget(kDefinitionNodeCost * 3);
  {
    DefinitionList list(&budget);
    EXPECT_TRUE(list.append("A", ""));
    EXPECT_TRUE(list.append("B", ""));
    EXPECT_TRUE(list.append("C", ""));
    EXPECT_FALSE(list.append("D", ""));
    EXPECT_EQ(list.size(), 3u);
    const size_t keep[] = {1};
    list.keepInOrder(keep);
    EXPECT_EQ(budget.used(), kDefinitionNodeCost);
  }
  EXPECT_EQ(budget.used(), 0u);
}

TEST(DefinitionList, FreesAVeryLongListWithoutDeepRecursion) {
  DefinitionList list;
  for (int i = 0; i < 300000; ++i) ASSERT_TRUE(list.append("W", ""));
  list.clear();
  EXPECT_TRUE(list.empty());
}

TEST(DefinitionList, SwapExchangesTheLists) {
  DefinitionList across, down;
  ASSERT_TRUE(across.append("A", ""));
  ASSERT_TRUE(down.append("D", ""));
  ASSERT_TRUE(down.append("E", ""));
  across.swap(down);
  EXPECT_EQ(words(across), (std::vector<std::string>{"D", "E"}));
  EXPECT_EQ(words(down), (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace quiblox::editor
