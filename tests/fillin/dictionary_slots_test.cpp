// Dictionary words for grid slots, and the shorter slots and pieces the
// improver tries when a word does not suit.
#include "fillin/dictionary_slots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "improver_test_support.h"
#include "support/fixture_dictionary.h"
#include "support/recording_reporter.h"

namespace quiblox::fillin {
namespace {

using quiblox::testing::ScriptedAbort;
using quiblox::testing::ScriptedRandom;

// In block order: the first key that fits wins.
const std::string kSource =
    "HAUSE=daheim\n"
    "HAUS=Geb\xC3\xA4ude\n"
    "H=Buchstabe\n"
    "HI=Gru\xC3\x9F\n"
    "MAUS=Nagetier\n"
    "Qualle=Meerestier\n"
    "Kiel=GRAT\n"
    "KIEL=Schiffsboden\n"
    "ab und zu=MANCHMAL\n"
    "ABGEWANDT=abgekehrt\n"
    "\xC3\x96l=FETT\n"  // Öl
    "OH=Ausruf\n"
    "XL=sehr gross\n";

class SlotLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { quiblox::testing::openFixtureDictionary(t.program, dir, kSource); }

  DictionarySlots slots() {
    return DictionarySlots(t.program.dictionary, options, reporter, abort, failed);
  }

  quiblox::testing::TempDir dir;
  quiblox::testing::TestProgram t;
  dictionary::SearchOptions options;
  quiblox::testing::RecordingReporter reporter;
  ScriptedAbort abort;
  FailedPatternCache failed;
};

TEST_F(SlotLookupTest, TheFirstKeyOfCapitalsThatFitsReplacesTheSlot) {
  struct Case {
    char mode;
    std::string slot;
    bool allowShorter;
    SlotLookup result;
    std::string after;
  };
  const std::vector<Case> cases = {
      {'4', "H", false, SlotLookup::Found, "H"},  // one known letter stands as it is
      {'4', " ", false, SlotLookup::NotFound, " "},
      {'4', "", false, SlotLookup::NotFound, ""},
      {'4', "HA  ", false, SlotLookup::Found, "HAUS"},
      {'4', "HA  ", true, SlotLookup::Found, "HAUS"},  // never the longer HAUSE
      {'4', "H ", true, SlotLookup::Found, "HI"},      // never the one-letter key H
      {'4', "  US", false, SlotLookup::Found, "HAUS"},
      {'4', "Q    ", false, SlotLookup::NotFound, "Q    "},
      {'4', "Q      ", true, SlotLookup::Found, "QUALLE"},
      // Keys that fit the pattern but are not made of A..Z are passed over
      // and the scan goes on to the next key that is.
      {'1', "K   ", false, SlotLookup::Found, "KIEL"},            // "Kiel" as stored
      {'2', " L", false, SlotLookup::Found, "XL"},                // "ÖL" keeps its umlaut
      {'3', "A        ", false, SlotLookup::Found, "ABGEWANDT"},  // "AB UND ZU"
      {'1', "  ", false, SlotLookup::Found, "HI"},
  };
  for (const Case& c : cases) {
    options.mode = c.mode;
    ShortText slot = c.slot;
    EXPECT_EQ(slots().findWord(slot, c.allowShorter), c.result) << c.mode << " \"" << c.slot << '"';
    EXPECT_EQ(slot, c.after) << c.mode << " \"" << c.slot << '"';
    EXPECT_TRUE(reporter.lines.empty());
  }
}

TEST(SlotSearchPattern, OpenCellsBecomeWildcards) {
  struct Case {
    std::string slot;
    bool allowShorter;
    std::string pattern;
  } cases[] = {
      {"HA  ", false, "HA??"}, {"HA  ", true, "HA*"},  {" A B", true, "?A?B"},
      {"   ", true, "*"},      {"A B ", true, "A?B*"}, {"", true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(slotSearchPattern(c.slot, c.allowShorter), c.pattern) << c.slot;
}

TEST_F(SlotLookupTest, ASlotWithoutAWordIsAnsweredAtOnceTheNextTime) {
  DictionarySlots lookup = slots();
  ShortText slot = "QX  ";
  EXPECT_EQ(lookup.findWord(slot, true), SlotLookup::NotFound);
  EXPECT_EQ(lookup.dictionarySearches(), 1u);
  EXPECT_EQ(lookup.findWord(slot, true), SlotLookup::NotFound);
  EXPECT_EQ(lookup.dictionarySearches(), 1u);
  // Only the last failed pattern is kept; the other form of the slot is another pattern.
  EXPECT_EQ(lookup.findWord(slot, false), SlotLookup::NotFound);
  EXPECT_EQ(lookup.dictionarySearches(), 2u);
}

// A block where the only fitting key comes after the first hundred entries,
// so that the search reaches a checkpoint before it.
std::string longBlock() {
  std::string source;
  for (int i = 0; i < 150; ++i) source += "Hut=Kopfbedeckung\n";
  return source + "HAUS=Geb\xC3\xA4ude\n";
}

TEST(SlotLookupAbort, ASearchCutShortIsNotRememberedAsFailed) {
  quiblox::testing::TempDir dir;
  quiblox::testing::TestProgram t;
  quiblox::testing::openFixtureDictionary(t.program, dir, longBlock());
  dictionary::SearchOptions options;
  quiblox::testing::RecordingReporter reporter;
  ScriptedAbort abort;
  FailedPatternCache failed;
  DictionarySlots lookup(t.program.dictionary, options, reporter, abort, failed);

  abort.stop = true;
  ShortText slot = "HA  ";
  EXPECT_EQ(lookup.findWord(slot, false), SlotLookup::Aborted);
  EXPECT_EQ(slot, "HA  ");
  EXPECT_GE(abort.asked, 1);
  EXPECT_FALSE(failed.knownToFail("HA??", options));

  abort.stop = false;
  EXPECT_EQ(lookup.findWord(slot, false), SlotLookup::Found);
  EXPECT_EQ(slot, "HAUS");
}

TEST_F(SlotLookupTest, TheFailedPatternCountsOnlyUnderTheOptionsItFailedWith) {
  struct Change {
    const char* what;
    void (*apply)(dictionary::SearchOptions&);
    std::string slot;     // has no word under the changed options
    std::string pattern;  // its search pattern
    std::string word;     // the word it has under the first options
  } changes[] = {
      // mode 1 compares the key as stored: "Qualle" is no word of capitals
      {"mode", [](dictionary::SearchOptions& o) { o.mode = '1'; }, "Q     ", "Q?????", "QUALLE"},
      {"exceptions", [](dictionary::SearchOptions& o) { o.exceptions = {"Nagetier"}; }, "MA  ",
       "MA??", "MAUS"},
  };
  for (const Change& change : changes) {
    options = {};
    change.apply(options);
    ShortText slot = change.slot;
    EXPECT_EQ(slots().findWord(slot, false), SlotLookup::NotFound) << change.what;
    EXPECT_TRUE(failed.knownToFail(change.pattern, options)) << change.what;

    options = {};
    EXPECT_FALSE(failed.knownToFail(change.pattern, options)) << change.what;
    EXPECT_EQ(slots().findWord(slot, false), SlotLookup::Found) << change.what;
    EXPECT_EQ(slot, change.word) << change.what;
  }
}

struct ShortenCase {
  std::string slot;
  int position;
  int bestLength;
  int tries;
  std::vector<int> drawn;  // the random numbers, in order
  bool kept;
  std::string after;  // the slot afterwards, when kept
  int afterPosition;
  int afterTries;
};

TEST(ShortenSlot, DrawsAShorterSlotThroughTheCell) {
  const std::vector<ShortenCase> cases = {
      // cut behind the drawn length
      {"X    ", 1, 0, 3, {1}, true, "X  ", 1, 2},
      {"X    ", 1, 0, 3, {0}, true, "X ", 1, 2},
      // the last try is used up: nothing is drawn
      {"X    ", 1, 0, 1, {}, false, "", 0, 0},
      // no room above the best length: one try at most, and it is used up
      {"X    ", 1, 4, 3, {}, false, "", 0, 0},
      {"X  ", 1, 2, 4, {}, false, "", 0, 0},
      // open cells in front of the cell are dropped when a letter follows the cut
      {"  X  B ", 3, 0, 2, {0}, true, "X ", 1, 1},
      // a cut just before a letter moves back one cell
      {"X  B  ", 1, 0, 2, {1}, true, "X ", 1, 1},
      // a cut right before a letter gives up
      {"X B   ", 1, 0, 2, {0}, false, "", 0, 0},
      // a slot that cannot reach back from the cell gives up
      {"   AX ", 5, 0, 2, {0}, false, "", 0, 0},
      // Dropping the open cells in front brings the letter B right behind
      // the cut: a word laid there would have its end marker over B.
      {"   X B", 4, 0, 2, {0}, false, "", 0, 0},
      // the same with an open cell behind the cut instead
      {"   X  B", 4, 0, 2, {0}, true, "X ", 1, 1},
  };
  for (const ShortenCase& c : cases) {
    RunSlot slot{c.slot, c.position};
    ScriptedRandom random(c.drawn);
    int tries = c.tries;
    const bool kept = shortenSlot(slot, c.bestLength, tries, random);
    EXPECT_EQ(kept, c.kept) << '"' << c.slot << "\" at " << c.position;
    EXPECT_TRUE(random.allUsed()) << '"' << c.slot << '"';
    if (!kept || !c.kept) continue;
    EXPECT_EQ(slot.text, c.after) << '"' << c.slot << '"';
    EXPECT_EQ(slot.position, c.afterPosition) << '"' << c.slot << '"';
    EXPECT_EQ(tries, c.afterTries) << '"' << c.slot << '"';
  }
}

// Whatever is drawn, a kept slot holds the cell's letter at its position,
// starts at the run's start or after an open cell, and ends at the run's end
// or before an open cell: an end marker on either side covers no letter.
TEST(ShortenSlot, AKeptSlotNeverEndsBeforeALetter) {
  const std::vector<std::pair<std::string, int>> runs = {
      {"   X B", 4}, {"  X  B ", 3}, {"A X B C  D", 3}, {" B  X   C  ", 5}, {"X          ", 1},
  };
  for (const auto& [run, position] : runs) {
    for (int drawn = 0; drawn < static_cast<int>(run.size()); ++drawn) {
      RunSlot slot{run, position};
      ScriptedRandom random({drawn});
      random.clampToRange = true;
      int tries = 2;
      if (!shortenSlot(slot, 0, tries, random)) continue;
      const size_t start = static_cast<size_t>(position - slot.position);
      const size_t end = start + slot.text.size();
      EXPECT_EQ(run.substr(start, slot.text.size()), slot.text) << run << " drawn " << drawn;
      EXPECT_EQ(slot.text[static_cast<size_t>(slot.position - 1)], 'X') << run;
      EXPECT_TRUE(start == 0 || run[start - 1] == ' ') << run << " drawn " << drawn;
      EXPECT_TRUE(end == run.size() || run[end] == ' ') << run << " drawn " << drawn;
    }
  }
}

struct PieceCase {
  std::string run;
  int position;
  std::vector<int> drawn;
  bool kept;
  std::string piece;
  int piecePosition;
};

TEST(CutRandomPiece, APieceOfTheCrossingRunThroughTheCell) {
  const std::vector<PieceCase> cases = {
      {"Q    ", 1, {1}, true, "Q  ", 1},
      {"Q    ", 1, {0}, true, "Q ", 1},
      // open cells in front of the cell are dropped
      {"  Q  B ", 3, {0}, true, "Q ", 1},
      // the letter before the cell is kept with it
      {"   AQ  ", 5, {0}, true, "AQ", 2},
      // a piece right before a letter is none
      {"A BQ", 4, {0}, false, "", 0},
      // a piece that cannot reach the cell is none
      {"B  CAQ", 6, {1}, false, "", 0},
      // dropping the cells in front would end the piece right before B
      {"   Q B", 4, {0}, false, "", 0},
      // a short run: the piece may keep an open cell in front of the cell
      {" Q ", 2, {0}, true, " Q", 2},
  };
  for (const PieceCase& c : cases) {
    RunSlot run{c.run, c.position};
    ScriptedRandom random(c.drawn);
    const bool kept = cutRandomPiece(run, random);
    EXPECT_EQ(kept, c.kept) << '"' << c.run << "\" at " << c.position;
    if (!kept || !c.kept) continue;
    EXPECT_EQ(run.text, c.piece) << '"' << c.run << '"';
    EXPECT_EQ(run.position, c.piecePosition) << '"' << c.run << '"';
  }
}

}  // namespace
}  // namespace quiblox::fillin
