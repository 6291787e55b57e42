// The fill-in builder's silent search for the first dictionary word that
// fits a slot of known letters and blanks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/search_options.h"
#include "dictionary/search_test_support.h"
#include "printer/settings.h"
#include "ui/dictionary/search_options_screen.h"
#include "ui/dictionary/search_screen.h"

namespace quiblox::dictionary {
namespace {

using testing::diskReads;
using testing::SearchProgram;

// In block order: the first key that fits wins.
const std::string kSource =
    "HAUSE=daheim\n"
    "HAUS=Geb\xC3\xA4ude\n"
    "H=Buchstabe\n"
    "HI=Gru\xC3\x9F\n"
    "MAUS=Nagetier\n"
    "Qualle=Meerestier\n";

class FindWord : public ::testing::Test {
 protected:
  void SetUp() override { open(kSource); }
  void open(const std::string& source) {
    printer::setDefaultSettings(p.program.settings);
    validateSearchOptions(p.program.settings.optionsSetting, p.program.options);
    testing::openFixtureDictionary(p.program, dir, source);
  }

  testing::TempDir dir;
  SearchProgram p;
};

TEST_F(FindWord, ReturnsTheFirstKeyThatFitsTheSlot) {
  struct Case {
    std::string slot;
    bool allowShorter;
    bool found;
    std::string result;  // the slot afterwards
  };
  const std::vector<Case> cases = {
      {"H", false, true, "H"},  // one known letter: taken as it is
      {"", false, false, ""},
      {"HA  ", false, true, "HAUS"},
      {"HA  ", true, true, "HAUS"},   // up to four letters: never HAUSE
      {"H ", true, true, "HI"},       // never the one-letter key H
      {" AUS", false, true, "HAUS"},  // an open first cell: every letter, in order
      {"  US", false, true, "HAUS"},
      {"MA  ", false, true, "MAUS"},
      {"Q    ", false, false, "Q    "},  // Qualle has six letters
      {"Q      ", true, true, "QUALLE"},
      {"QX  ", true, false, "QX  "},
  };
  for (const Case& c : cases) {
    ShortText slot = c.slot;
    EXPECT_EQ(findDictionaryWord(p.program, p.program.lookup(), slot, c.allowShorter) ==
                  WordLookup::Found,
              c.found)
        << '"' << c.slot << '"';
    EXPECT_EQ(slot, c.result) << '"' << c.slot << '"';
  }
}

TEST_F(FindWord, APatternThatFailedOnceFailsAgainWithoutReading) {
  ShortText slot = "QX  ";
  EXPECT_EQ(findDictionaryWord(p.program, p.program.lookup(), slot, true), WordLookup::NotFound);
  EXPECT_TRUE(p.program.failedSlotPattern.knownToFail("QX*", p.program.options));
  ShortText other = "MA  ";
  EXPECT_EQ(findDictionaryWord(p.program, p.program.lookup(), other, false),
            WordLookup::Found);  // the cache now holds M

  const int before = diskReads(p.program);
  EXPECT_EQ(findDictionaryWord(p.program, p.program.lookup(), slot, true), WordLookup::NotFound);
  EXPECT_EQ(diskReads(p.program), before);
}

TEST_F(FindWord, TheSearchModePreparesTheKeys) {
  testing::TempDir otherDir;
  SearchProgram q;
  printer::setDefaultSettings(q.program.settings);
  validateSearchOptions(q.program.settings.optionsSetting, q.program.options);
  testing::openFixtureDictionary(q.program, otherDir, "Haus-T\xC3\xBCr=Eingang\n");
  ShortText slot = "HAUS";
  EXPECT_EQ(findDictionaryWord(q.program, q.program.lookup(), slot, false), WordLookup::Found);
  EXPECT_EQ(slot, "HAUS") << "the key as prepared, not as stored";

  q.program.settings.optionsSetting = "1";
  validateSearchOptions(q.program.settings.optionsSetting, q.program.options);
  slot = "HAUS    ";
  EXPECT_EQ(findDictionaryWord(q.program, q.program.lookup(), slot, false), WordLookup::NotFound);
}

// Definition keys stand beside the answers: in the modes that keep small
// letters, umlauts or blanks, such a key can fit a slot ('?' stands for any
// character) but is no word of capitals for a grid, so the search passes it
// over and takes the next key that is one.
TEST(FindWordKeys, OnlyKeysOfCapitalsAreLaidIntoAGrid) {
  const std::string source =
      "ab und zu=MANCHMAL\n"
      "ABGEWANDT=abgekehrt\n"
      "Kiel=GRAT\n"
      "KIEL=Schiffsboden\n"
      "\xC3\x96l=FETT\n"  // Öl
      "OH=Ausruf\n";
  struct Case {
    const char* mode;
    std::string slot;
    std::string result;
  } cases[] = {
      {"1", "K   ", "KIEL"},            // "Kiel" as stored is passed over
      {"2", "  ", "OH"},                // "ÖL" keeps its umlaut
      {"3", "A        ", "ABGEWANDT"},  // "AB UND ZU" holds blanks
      {"4", "  ", "AB"},                // mode 4 cuts the key at its first blank: letters only
  };
  for (const Case& c : cases) {
    SearchProgram p;
    testing::TempDir dir;
    printer::setDefaultSettings(p.program.settings);
    p.program.settings.optionsSetting = c.mode;
    validateSearchOptions(p.program.settings.optionsSetting, p.program.options);
    testing::openFixtureDictionary(p.program, dir, source);
    ShortText slot = c.slot;
    EXPECT_EQ(findDictionaryWord(p.program, p.program.lookup(), slot, false), WordLookup::Found)
        << "mode " << c.mode;
    EXPECT_EQ(slot, c.result) << "mode " << c.mode;
  }
}

// A block where the only fitting key comes after the first hundred entries.
std::string longBlock() {
  std::string source;
  for (int i = 0; i < 150; ++i) source += "Hut=Kopfbedeckung\n";
  return source + "HAUS=Geb\xC3\xA4ude\n";
}

TEST(FindWordKeys, AWaitingEscOrAGivesUpWithoutCountingTheSlotAsFailed) {
  for (const char* key : {"\x1b", "a"}) {
    SearchProgram p;
    testing::TempDir dir;
    printer::setDefaultSettings(p.program.settings);
    validateSearchOptions(p.program.settings.optionsSetting, p.program.options);
    testing::openFixtureDictionary(p.program, dir, longBlock());
    p.console.typeAhead = true;
    p.console.type(key);
    ShortText slot = "HAUS";
    EXPECT_EQ(findDictionaryWord(p.program, p.program.lookup(), slot, false), WordLookup::Aborted)
        << key;
    EXPECT_EQ(slot, "HAUS");
    // Cut short, the search has not shown that the slot has no word.
    EXPECT_FALSE(p.program.failedSlotPattern.knownToFail("HAUS", p.program.options)) << key;
    EXPECT_EQ(findDictionaryWord(p.program, p.program.lookup(), slot, false), WordLookup::Found)
        << key;
    EXPECT_EQ(slot, "HAUS") << key;
  }
}

TEST(FindWordKeys, AnyOtherWaitingKeyIsTakenAndTheSearchGoesOn) {
  SearchProgram p;
  testing::TempDir dir;
  printer::setDefaultSettings(p.program.settings);
  validateSearchOptions(p.program.settings.optionsSetting, p.program.options);
  testing::openFixtureDictionary(p.program, dir, longBlock());
  p.console.typeAhead = true;
  p.console.type("x");
  ShortText slot = "HAUS";
  EXPECT_EQ(findDictionaryWord(p.program, p.program.lookup(), slot, false), WordLookup::Found);
  EXPECT_EQ(p.console.pendingKeys(), 0u);
}

}  // namespace
}  // namespace quiblox::dictionary
