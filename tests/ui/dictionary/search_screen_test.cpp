// The search screens on fixture dictionaries: which blocks are read, which
// entries are shown and how, progress dots, aborts and bad search texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/search_options.h"
#include "dictionary/search_test_support.h"
#include "printer/settings.h"
#include "ui/dictionary/search_options_screen.h"
#include "ui/dictionary/search_screen.h"

namespace quiblox::dictionary {
namespace {

using platform::KeysExhausted;
using testing::diskReads;
using testing::kSearchSource;
using testing::SearchProgram;
using testing::shownHits;
using Lines = std::vector<std::string>;

constexpr bool kByTerm = true;
constexpr bool kByWord = false;

void prepare(SearchProgram& p, const testing::TempDir& dir, const std::string& source,
             const std::string& options = "41N") {
  printer::setDefaultSettings(p.program.settings);
  p.program.settings.optionsSetting = options;
  validateSearchOptions(p.program.settings.optionsSetting, p.program.options);
  testing::openFixtureDictionary(p.program, dir, source);
}

class SearchScreen : public ::testing::Test {
 protected:
  void SetUp() override { prepare(p, dir, kSearchSource); }

  void setOptions(const std::string& options) {
    p.program.settings.optionsSetting = options;
    validateSearchOptions(p.program.settings.optionsSetting, p.program.options);
  }

  // Types the text and one key for each hit expected; the search must then
  // reach its end message, where the keys run out.
  void searchToTheEnd(bool byTerm, const std::string& text, size_t hitKeys) {
    p.console.type(text + "\r");
    p.console.type(std::string(hitKeys, ' '));
    EXPECT_THROW(runSearch(p.program, p.program.lookup(), byTerm), KeysExhausted) << text;
    EXPECT_NE(p.console.find("Suche beendet. Taste dr\xC3\xBC" "cken...").second, 0) << text;
  }

  Lines hitLines() { return testing::asLines(shownHits(p.console)); }

  testing::TempDir dir;
  SearchProgram p;
};

TEST_F(SearchScreen, AWordSearchReadsTheBlockOfItsFirstLetterOrAllOfThem) {
  struct Case {
    const char* pattern;
    int blocksRead;
    Lines hits;
  };
  const std::vector<Case> cases = {
      {"H??S",
       1,
       {"Geb\xC3\xA4ude\tHAUS", "Wohnung\tHAUS", "Haus-T\xC3\xBCr\tEingang",
        "Teil des K\xC3\xB6rpers\tHALS"}},
      {"?AUS",
       26,
       {"Geb\xC3\xA4ude\tHAUS", "Wohnung\tHAUS", "Haus-T\xC3\xBCr\tEingang", "Insekt\tLAUS",
        "Nagetier\tMAUS", "hinaus\tRAUS"}},
  };
  for (const Case& c : cases) {
    SearchProgram fresh;
    testing::TempDir freshDir;
    prepare(fresh, freshDir, kSearchSource);
    const int before = diskReads(fresh.program);
    fresh.console.type(std::string(c.pattern) + "\r");
    fresh.console.type(std::string(c.hits.size(), ' '));
    EXPECT_THROW(runSearch(fresh.program, fresh.program.lookup(), kByWord), KeysExhausted);
    EXPECT_EQ(diskReads(fresh.program) - before, c.blocksRead) << c.pattern;
    EXPECT_EQ(testing::asLines(shownHits(fresh.console)), c.hits) << c.pattern;
  }
}

TEST_F(SearchScreen, TheSearchModeDecidesWhetherHausTuerCountsAsHaus) {
  const Lines both = {"Geb\xC3\xA4ude\tHAUS", "Wohnung\tHAUS"};
  Lines withSeparatorCut = both;
  withSeparatorCut.push_back("Haus-T\xC3\xBCr\tEingang");
  struct Case {
    const char* options;
    Lines hits;
  };
  for (const Case& c :
       {Case{"41N", withSeparatorCut}, Case{"31N", both}, Case{"21N", both}, Case{"11N", both}}) {
    setOptions(c.options);
    searchToTheEnd(kByWord, "HAUS", c.hits.size());
    EXPECT_EQ(hitLines(), c.hits) << c.options;
  }
}

TEST_F(SearchScreen, ATermSearchTakesTheFoldedKeysWithinTheAllowedLengths) {
  searchToTheEnd(kByTerm, "haus*", 7);
  EXPECT_EQ(hitLines(),
            (Lines{"Geb\xC3\xA4ude\tHAUS", "Wohnung\tHAUS", "Haus-T\xC3\xBCr\tEingang",
                   "Haust\xC3\xBCr\tEingang zum Haus", "Diele vor der T\xC3\xBCr\tHAUSFLUR",
                   "Hausboot\tSchiff zum Wohnen", "daheim\tHAUSE"}));
  EXPECT_NE(p.console.find("erlaubte L\xC3\xA4nge des Begriffs/der Definition: 1-30").second, 0);

  setOptions("414");
  searchToTheEnd(kByTerm, "haus*", 2);
  EXPECT_EQ(hitLines(), (Lines{"Geb\xC3\xA4ude\tHAUS", "Wohnung\tHAUS"}));
  EXPECT_NE(p.console.find("erlaubte L\xC3\xA4nge des Begriffs/der Definition: 1-4").second, 0);
}

TEST_F(SearchScreen, AnExceptionRemovesEntriesWhicheverSideHoldsIt) {
  p.program.options.exceptions = {"T\x81r"};
  searchToTheEnd(kByTerm, "haus*", 5);
  // Haustür stays: exceptions compare exactly, and it holds "tür".
  EXPECT_EQ(hitLines(),
            (Lines{"Geb\xC3\xA4ude\tHAUS", "Wohnung\tHAUS", "Haust\xC3\xBCr\tEingang zum Haus",
                   "Hausboot\tSchiff zum Wohnen", "daheim\tHAUSE"}));
  EXPECT_NE(p.console.find("1-30   Suche mit Ausnahmen").second, 0);
}

TEST_F(SearchScreen, HitsStandInTwoColumnsTheDefinitionGreen) {
  searchToTheEnd(kByWord, "H??S", 4);
  const auto hits = shownHits(p.console);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].leftColor, 2) << "the value of a capital key is the definition";
  EXPECT_EQ(hits[0].rightColor, 15);
  EXPECT_EQ(hits[2].left, "Haus-T\xC3\xBCr");
  EXPECT_EQ(hits[2].leftColor, 15) << "any other key is the definition";
  EXPECT_EQ(hits[2].rightColor, 2);
  EXPECT_EQ(p.console.textColor(), 15);

  searchToTheEnd(kByWord, "HASE", 1);
  EXPECT_EQ(hitLines(), Lines{"Hase\tLangohr und so weiter"}) << "entries are shown written out";
}

TEST_F(SearchScreen, ShowsWhatItSearchesFor) {
  p.program.options.exceptions = {"xyz"};
  searchToTheEnd(kByWord, "h??s", 4);
  EXPECT_NE(p.console.find("Wort: H??S   L\xC3\xA4nge: 4   Such-Option: 4   Ausnahmen").second, 0);

  p.program.options.exceptions.clear();
  searchToTheEnd(kByTerm, "Hrsg.", 1);
  const auto [column, row] = p.console.find("Begriff oder Definition: Hrsg.");
  ASSERT_NE(row, 0);
  EXPECT_EQ(p.console.row(row + 1), "Herausgeber") << "the written-out text is echoed";
  EXPECT_EQ(hitLines(), Lines{"Herausgeber\tVerleger"});
}

TEST_F(SearchScreen, ABadSearchTextSearchesNothing) {
  struct Case {
    bool byTerm;
    const char* text;
    const char* message;  // "" for none
  };
  const std::vector<Case> cases = {
      {kByWord, "H1S", "Falsche Eingabe!"},
      {kByWord, "H*S", "Falsche Eingabe!"},
      {kByTerm, "Xyz.", "Abk\xC3\xBCrzung \"Xyz.\" nicht gefunden!"},
      {kByTerm, "1*", ""},
  };
  for (const Case& c : cases) {
    const int before = diskReads(p.program);
    searchToTheEnd(c.byTerm, c.text, 0);
    EXPECT_EQ(diskReads(p.program), before) << c.text;
    EXPECT_TRUE(shownHits(p.console).empty()) << c.text;
    if (*c.message) {
      EXPECT_NE(p.console.find(c.message).second, 0) << c.text;
    }
  }
}

TEST_F(SearchScreen, ASecondSearchInTheSameLetterReadsNothingFromTheDisk) {
  p.console.type("H??S\r    x");
  p.console.type("H??S\r    x");
  p.console.type("\r");
  const int before = diskReads(p.program);
  runSearch(p.program, p.program.lookup(), kByWord);
  EXPECT_EQ(diskReads(p.program) - before, 1);
  EXPECT_EQ(p.console.pendingKeys(), 0u);
}

TEST_F(SearchScreen, EscOrAAtAHitEndsTheSearchAtOnceWithoutTheEndMessage) {
  for (const char* answer : {"\x1b", "a"}) {
    SearchProgram fresh;
    testing::TempDir freshDir;
    prepare(fresh, freshDir, kSearchSource);
    const int before = diskReads(fresh.program);
    fresh.console.type("?AUS\r");
    fresh.console.type(answer);
    fresh.console.type("\r");  // taken by the next search text, not the end message
    runSearch(fresh.program, fresh.program.lookup(), kByWord);
    EXPECT_EQ(diskReads(fresh.program) - before, 'H' - 'A' + 1) << "no block after H";
    EXPECT_EQ(fresh.console.pendingKeys(), 0u);
    EXPECT_EQ(fresh.console.bells(), 1) << "the closing beep";
  }
}

TEST_F(SearchScreen, AFailedBlockReadIsReportedAndSkipped) {
  std::filesystem::resize_file(dir.path() / "QUIBLOX2.DAT", 0);
  searchToTheEnd(kByWord, "R??S", 0);
  EXPECT_EQ(testing::rowsAfterHeading(p.console), (Lines{"Lesefehler!", ""}));
}

// One block of many entries with a single hit after the first hundred.
std::string longBlock() {
  std::string source;
  for (int i = 0; i < 150; ++i) source += "Hut=Kopfbedeckung\n";
  source += "HAUS=Geb\xC3\xA4ude\n";
  for (int i = 0; i < 250; ++i) source += "Hut=Kopfbedeckung\n";
  source += "MAUS=Nagetier\n";
  return source;
}

TEST(SearchProgress, ADotForEveryHundredEntriesWithoutAHitAndHitsOnANewLine) {
  SearchProgram p;
  testing::TempDir dir;
  prepare(p, dir, longBlock());
  p.console.type("HAUS\r ");
  EXPECT_THROW(runSearch(p.program, p.program.lookup(), kByWord), KeysExhausted);
  // Dots at 100, none at 200 (the hit came at 151), then at 300 and 400.
  EXPECT_EQ(testing::rowsAfterHeading(p.console),
            (Lines{".", "Geb\xC3\xA4ude" + std::string(43, ' ') + "HAUS", ".."}));
}

TEST(SearchProgress, EscWaitingAtAHundredEntriesEndsTheSearch) {
  SearchProgram p;
  testing::TempDir dir;
  prepare(p, dir, longBlock());
  p.console.typeAhead = true;
  const int before = diskReads(p.program);
  p.console.type("?AUT\r\x1b\r");  // no hit anywhere: only the look for a key can stop it
  runSearch(p.program, p.program.lookup(), kByWord);
  EXPECT_EQ(diskReads(p.program) - before, 'H' - 'A' + 1) << "no block after H";
  EXPECT_EQ(p.console.pendingKeys(), 0u);
}

}  // namespace
}  // namespace quiblox::dictionary
