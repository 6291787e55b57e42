#include "fillin/fill_in_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/recording_reporter.h"

namespace quiblox::fillin {
namespace {

using testing::RecordingReporter;

std::vector<std::string> wordsOf(const FillInList& list) {
  std::vector<std::string> words;
  list.forEachEntry([&](const FillInEntry& entry) { words.push_back(entry.word); });
  return words;
}

FillInList listOf(std::initializer_list<const char*> words, platform::HeapBudget* heap = nullptr) {
  FillInList list(heap);
  for (const char* word : words) list.add(word);
  return list;
}

TEST(FillInList, StartsWithTheProgramsDefaults) {
  FillInList list;
  EXPECT_EQ(list.maxHeight, 10);
  EXPECT_EQ(list.maxWidth, 10);
  EXPECT_TRUE(list.eachWordOnce);
  for (char letter = 'A'; letter <= 'Z'; ++letter) EXPECT_EQ(list.points(letter), 1) << letter;
  EXPECT_EQ(list.points('a'), 0);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.listFileName.empty());
}

TEST(FillInList, KeepsWordsInByteOrderWithPrefixesFirst) {
  FillInList list = listOf({"OTTO", "HAUS", "HAUSTUER", "AB", "HAU", "ZZ", "HAUS"});
  EXPECT_EQ(wordsOf(list),
            (std::vector<std::string>{"AB", "HAU", "HAUS", "HAUSTUER", "OTTO", "ZZ"}));
  EXPECT_EQ(list.wordCount(), 6);
  EXPECT_EQ(list.entryAt(0).word, "AB");
  EXPECT_EQ(list.entryAt(3).word, "HAUSTUER");
  EXPECT_EQ(list.entryAt(5).word, "ZZ");
  EXPECT_THROW(list.entryAt(6), std::out_of_range);
  EXPECT_THROW(list.entryAt(-1), std::out_of_range);
  ASSERT_EQ(list.entriesWithInitial('H').size(), 3u);
  EXPECT_TRUE(list.entriesWithInitial('B').empty());
  EXPECT_TRUE(list.entriesWithInitial('#').empty());
}

TEST(FillInList, CountsBeyondSixteenBits) {
  // An imported dictionary gives more than 32,767 words.
  FillInList list;
  std::string word = "AAAA";
  for (int i = 0; i < 40000; ++i) {
    list.add(word);
    for (size_t k = word.size(); k-- > 0;) {
      if (word[k] < 'Z') {
        ++word[k];
        break;
      }
      word[k] = 'A';
    }
  }
  EXPECT_EQ(list.wordCount(), 40000);
  EXPECT_EQ(list.entryAt(39999).word, list.entriesWithInitial('C').back().word);
  list.removeMatching("A*");
  EXPECT_EQ(list.wordCount(), 40000 - 26 * 26 * 26);
}

TEST(FillInList, TellsAWordAlreadyThere) {
  FillInList list;
  EXPECT_EQ(list.add("HAUS"), AddOutcome::Added);
  EXPECT_EQ(list.add("HAUS"), AddOutcome::AlreadyThere);
  EXPECT_EQ(list.wordCount(), 1);
}

TEST(FillInList, FindsExactlyTheWord) {
  FillInList list = listOf({"HAUS", "HAUSTUER", "MAUS"});
  ASSERT_NE(list.find("HAUS"), nullptr);
  EXPECT_EQ(list.find("HAUS")->word, "HAUS");
  EXPECT_EQ(list.find("HAU"), nullptr);
  EXPECT_EQ(list.find("HAUST"), nullptr);
  EXPECT_EQ(list.find(""), nullptr);
  EXPECT_EQ(list.find("maus"), nullptr);
  list.find("MAUS")->useCount = 3;
  list.resetUseCounts();
  EXPECT_EQ(list.find("MAUS")->useCount, 0);
}

TEST(FillInList, RemovesEveryMatchAndKeepsTheRestInOrder) {
  struct Case {
    const char* pattern;
    int32_t removed;
    std::vector<std::string> left;
  };
  const std::vector<Case> cases = {
      {"H*", 3, {"AHA", "OHR", "TAT"}},
      {"HA?", 2, {"AHA", "HAUS", "OHR", "TAT"}},
      {"*H*", 5, {"TAT"}},
      {"?H?", 2, {"HAT", "HAU", "HAUS", "TAT"}},
      {"**", 6, {}},
      {"HAUS", 1, {"AHA", "HAT", "HAU", "OHR", "TAT"}},
      {"X*", 0, {"AHA", "HAT", "HAU", "HAUS", "OHR", "TAT"}},
  };
  for (const Case& c : cases) {
    FillInList list = listOf({"HAT", "HAU", "HAUS", "AHA", "OHR", "TAT"});
    EXPECT_EQ(list.removeMatching(c.pattern), c.removed) << c.pattern;
    EXPECT_EQ(wordsOf(list), c.left) << c.pattern;
    EXPECT_EQ(list.wordCount(), static_cast<int32_t>(c.left.size())) << c.pattern;
  }
}

TEST(FillInList, ReusesRemovedEntriesOfTheSameLength) {
  platform::HeapBudget heap(1000);
  FillInList list = listOf({"HAUS", "MAUS", "OTTO"}, &heap);
  const size_t full = heap.freeBytes();
  EXPECT_EQ(full, 1000 - 3 * FillInList::entryBytes(4));
  list.removeMatching("*AUS");
  list.add("BAUM");
  list.add("ZAUN");
  EXPECT_EQ(heap.freeBytes(), full);
  list.add("ZAUNE");  // no spare entry of five letters
  EXPECT_EQ(heap.freeBytes(), full - FillInList::entryBytes(5));
  list.clear();
  EXPECT_TRUE(list.empty());
  list.add("ABCDE");
  EXPECT_EQ(heap.freeBytes(), full - FillInList::entryBytes(5));
}

TEST(FillInList, GivesItsBytesBackWhenDropped) {
  platform::HeapBudget heap(1000);
  {
    FillInList list = listOf({"HAUS", "MAUS"}, &heap);
    FillInList moved = std::move(list);
    EXPECT_EQ(moved.wordCount(), 2);
    EXPECT_EQ(list.wordCount(), 0);
    EXPECT_LT(heap.freeBytes(), 1000u);
    list = std::move(moved);
    EXPECT_EQ(wordsOf(list), (std::vector<std::string>{"HAUS", "MAUS"}));
  }
  EXPECT_EQ(heap.freeBytes(), 1000u);
}

TEST(FillInList, RefusesAWordWhenTheHeapIsFull) {
  platform::HeapBudget heap(FillInList::entryBytes(4) + 1);
  FillInList list(&heap);
  EXPECT_EQ(list.add("HAUS"), AddOutcome::Added);
  EXPECT_EQ(list.add("MAUS"), AddOutcome::NoRoom);
  EXPECT_EQ(list.wordCount(), 1);
}

TEST(CheckFillInReady, NamesTheFirstReason) {
  struct Case {
    bool withWord;
    int16_t height, width;
    int16_t reason;
  };
  for (const Case& c : std::vector<Case>{{false, 10, 10, 1},
                                         {false, 0, 0, 1},
                                         {true, 3, 0, 2},
                                         {true, 4, 3, 3},
                                         {true, 4, 4, 0},
                                         {true, 50, 60, 0}}) {
    FillInList list;
    if (c.withWord) list.add("HAUS");
    list.maxHeight = c.height;
    list.maxWidth = c.width;
    EXPECT_EQ(checkFillInReady(list), c.reason) << c.height << "x" << c.width;
  }
}

TEST(AddOrDeleteWord, AppliesTypedLines) {
  struct Case {
    const char* line;
    bool deleting;
    bool result;
    std::vector<std::string> words;
    std::vector<std::string> told;
  };
  const std::vector<Case> cases = {
      {"BAUM", false, true, {"BAUM", "HAUS", "HAUT", "MAUS"}, {}},
      {"HAUS", false, true, {"HAUS", "HAUT", "MAUS"}, {"Bereits eingegeben: HAUS"}},
      {"A", false, false, {"HAUS", "HAUT", "MAUS"}, {"Fehler: A"}},
      {"-A", false, false, {"HAUS", "HAUT", "MAUS"}, {"Fehler: -A"}},
      {"HAUS1", false, false, {"HAUS", "HAUT", "MAUS"}, {"Fehler: HAUS1"}},
      {"H\x8E", false, false, {"HAUS", "HAUT", "MAUS"}, {"Fehler: H\x8E"}},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE",
       false,
       false,
       {"HAUS", "HAUT", "MAUS"},
       {"Fehler: ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE"}},
      {"H*", true, true, {"MAUS"}, {}},
      {"*AU?", true, true, {}, {}},
      {"MAUS", true, true, {"HAUS", "HAUT"}, {}},
      {"X*", true, true, {"HAUS", "HAUT", "MAUS"}, {"Nicht gefunden: X*"}},
      {"-*", true, false, {"HAUS", "HAUT", "MAUS"}, {"Fehler: -*"}},
      {"*", true, false, {"HAUS", "HAUT", "MAUS"}, {"Fehler: *"}},
  };
  for (const Case& c : cases) {
    FillInList list = listOf({"HAUS", "HAUT", "MAUS"});
    RecordingReporter reporter;
    EXPECT_EQ(addOrDeleteWord(list, c.line, c.deleting, {}, reporter), c.result) << c.line;
    EXPECT_EQ(wordsOf(list), c.words) << c.line;
    EXPECT_EQ(reporter.lines, c.told) << c.line;
    EXPECT_EQ(reporter.beeps, static_cast<int>(c.told.size())) << c.line;
  }
}

TEST(AddOrDeleteWord, HoldsWordsAndPatternsToTheLengths) {
  FillInList list = listOf({"HAUS", "MAUS"});
  RecordingReporter reporter;
  EXPECT_FALSE(addOrDeleteWord(list, "OHR", false, {4, 6}, reporter));
  EXPECT_FALSE(addOrDeleteWord(list, "MAUSLOCH", false, {4, 6}, reporter));
  EXPECT_TRUE(addOrDeleteWord(list, "BLUME", false, {4, 6}, reporter));
  EXPECT_FALSE(addOrDeleteWord(list, "**", true, {4, 6}, reporter));
  EXPECT_TRUE(addOrDeleteWord(list, "**", true, {2, 6}, reporter));
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(reporter.lines,
            (std::vector<std::string>{"Fehler: OHR", "Fehler: MAUSLOCH", "Fehler: **"}));
}

TEST(ParseLetterPoints, TakesOrRefusesLines) {
  struct Case {
    const char* line;
    bool accepted;
    const char* changed;  // the letters that then hold `points`
    int points;
  };
  const std::vector<Case> cases = {
      {"A=1", true, "A", 1},       {"b - f = 3", true, "BCDEF", 3},
      {"Q=10", true, "Q", 10},     {"a-c=26", true, "ABC", 26},
      {"  z  =  0", true, "Z", 0}, {"M-M=7", true, "M", 7},
      {"A=007", true, "A", 7},     {"AB=2", false, "", 0},
      {"A=", false, "", 0},        {"A=  ", false, "", 0},
      {"A=27", false, "", 0},      {"A=65541", false, "", 0},
      {"A=5 ", false, "", 0},      {"F-B=1", false, "", 0},
      {"z-a=1", false, "", 0},     {"A-=1", false, "", 0},
      {"A-", false, "", 0},        {"A", false, "", 0},
      {"", false, "", 0},          {"   ", false, "", 0},
      {"1=1", false, "", 0},       {"\x8E=1", false, "", 0},
      {"A=-1", false, "", 0},      {"A:1", false, "", 0},
      {"A=1x", false, "", 0},
  };
  for (const Case& c : cases) {
    FillInList list;
    list.letterPoints.fill(5);
    RecordingReporter reporter;
    EXPECT_EQ(parseLetterPoints(list, c.line, reporter), c.accepted) << c.line;
    const std::string changed = c.changed;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const int expected = changed.find(letter) != std::string::npos ? c.points : 5;
      EXPECT_EQ(list.points(letter), expected) << c.line << " " << letter;
    }
    if (c.accepted) {
      EXPECT_TRUE(reporter.lines.empty()) << c.line;
    } else {
      EXPECT_EQ(reporter.lines, std::vector<std::string>{std::string("Fehler: ") + c.line});
      EXPECT_EQ(reporter.beeps, 1) << c.line;
    }
  }
}

}  // namespace
}  // namespace quiblox::fillin
