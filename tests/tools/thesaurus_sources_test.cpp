// The sources beside the thesaurus: our category and country lists, Ding's
// elements and English words, FreeDict's foreign words, and how they join
// the thesaurus's answers and definition keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary_builder.h"
#include "platform/cp437.h"
#include "thesaurus_converter.h"

namespace quiblox::thesaurus {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

std::string cp437(const std::string& utf8) { return cp437::fromUtf8(utf8).value(); }

std::string shippedData(const std::string& name) {
  std::ifstream in(std::string(QUIBLOX_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<Abbreviation> abbreviations() {
  AbbreviationList list =
      parseAbbreviationList("engl.=englisch\nfranz.=französisch\nlat.=lateinisch\n");
  EXPECT_THAT(list.errors, IsEmpty());
  return list.entries;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The entry of KEY (answer or definition key) with its continuations, as
// the search delivers them: "KEY=value".
std::vector<std::string> entryOf(const std::string& source, const std::string& key) {
  std::vector<std::string> found;
  bool inside = false;
  for (const std::string& line : lines(source)) {
    if (line.rfind(key + "=", 0) == 0) {
      inside = true;
      found.push_back(line);
    } else if (inside && !line.empty() && line[0] == '=') {
      found.push_back(key + line);
    } else {
      inside = false;
    }
  }
  return found;
}

struct Fixture {
  std::string thesaurus;
  std::string categories;
  std::string countries;
  std::vector<ClueChoice> choices;
  std::vector<OffensiveWord> offensive;
  std::string ding;
  std::string dictdText;
  std::string dictdIndex;

  Conversion convert() const {
    CategoryList c = parseCategories(categories);
    EXPECT_THAT(c.errors, IsEmpty());
    CountryList k = parseCountries(countries);
    EXPECT_THAT(k.errors, IsEmpty());
    OtherSources other{c.entries, k.entries, ding, {}, {}};
    if (!dictdText.empty()) other.freedict.push_back({"franz.", dictdText, dictdIndex});
    Conversion result = convertThesaurus(thesaurus, abbreviations(), offensive, {}, choices, other);
    EXPECT_NO_THROW(dictbuild::buildDictionary(result.source));
    return result;
  }
};

// A thesaurus in which "Meer" and "Ende" are words in common use.
std::string commonWords() {
  std::string text;
  for (int i = 0; i < 6; ++i)
    text += "Meer;Ozean" + std::to_string(i) + "x\nEnde;Schluss" + std::to_string(i) + "x\n";
  return text;
}

TEST(CategoryList, ReadsFormsAndMembersAndRefusesWhatGivesNoKeyOrAnswer) {
  CategoryList good =
      parseCategories("# comment\nNadelbaum | Konifere: Tanne, Lärche, Genfer See\n");
  ASSERT_THAT(good.errors, IsEmpty());
  ASSERT_EQ(good.entries.size(), 1u);
  EXPECT_THAT(good.entries[0].forms, ElementsAre("Nadelbaum", "Konifere"));
  EXPECT_THAT(good.entries[0].members,
              ElementsAre("Tanne", cp437("Lärche"), "Genfer See"));  // read as CP437
  for (const char* bad :
       {"Nadelbaum Tanne", "Nadelbaum: Tanne, , Eibe", "Nadelbaum: K2", "PKW: Golf",
        "Ein Baum mit Nadeln und Zapfen im Wald: Tanne", "Baum: Tanne;Eibe"}) {
    CategoryList list = parseCategories(bad);
    EXPECT_THAT(list.errors, ElementsAre(HasSubstr("line 1"))) << bad;
    EXPECT_THAT(list.entries, IsEmpty()) << bad;
  }
}

TEST(CountryList, ReadsItsSixFieldsAndRefusesOthers) {
  CountryList good = parseCountries("NO | Norwegen | Norwegens | Oslo=Christiania | NOK Krone | Europa\n"
                                    "TD | Tschad | des Tschad | | XAF Franc | Afrika\n");
  ASSERT_THAT(good.errors, IsEmpty());
  ASSERT_EQ(good.entries.size(), 2u);
  EXPECT_EQ(good.entries[0].capital, "Oslo");
  EXPECT_EQ(good.entries[0].currency, "Krone");
  EXPECT_EQ(good.entries[1].capital, "");
  for (const char* bad : {"NO | Norwegen | Norwegens | Oslo | NOK Krone",
                          "NO | Norwegen | Norwegens | Oslo | NOK | Europa",
                          "NO | Norwegen | Norwegens | Oslo 1 | NOK Krone | Europa"})
    EXPECT_THAT(parseCountries(bad).errors, ElementsAre(HasSubstr("line 1"))) << bad;
}

TEST(CategoryList, TheShippedListsParse) {
  EXPECT_THAT(parseCategories(shippedData("categories.txt")).errors, IsEmpty());
  EXPECT_THAT(parseCountries(shippedData("countries.txt")).errors, IsEmpty());
}

TEST(OtherSources, ACategoryIsADefinitionKeyAndAClueOfItsMembers) {
  Fixture f;
  f.thesaurus = "Fichte;Rottanne\n";
  f.categories =
      "Nadelbaum | Konifere: Tanne, Fichte, Eibe\nPilz | Speisepilz: Steinpilz, Morchel\n";
  const Conversion c = f.convert();
  EXPECT_THAT(entryOf(c.source, "Nadelbaum"),
              ElementsAre("Nadelbaum=TANNE", "Nadelbaum=FICHTE", "Nadelbaum=EIBE"));
  EXPECT_THAT(entryOf(c.source, "Konifere"), Contains("Konifere=EIBE"));
  EXPECT_THAT(entryOf(c.source, "EIBE"), ElementsAre("EIBE=Nadelbaum"));
  // The thesaurus's synonym stays first; the category comes second.
  EXPECT_THAT(entryOf(c.source, "FICHTE"), ElementsAre("FICHTE=Rottanne", "FICHTE=Nadelbaum"));
  // "Pilz" gives STEINPILZ away: the other form is its clue, and the key
  // lists only MORCHEL.
  EXPECT_THAT(entryOf(c.source, "STEINPILZ"), ElementsAre("STEINPILZ=Speisepilz"));
  EXPECT_THAT(entryOf(c.source, "Pilz"), ElementsAre("Pilz=MORCHEL"));
  EXPECT_THAT(c.answerListing, HasSubstr("FICHTE\tRottanne [thesaurus] | Nadelbaum [our list]"));
}

TEST(OtherSources, AnAnswerOurChoicesLeaveOutStaysOutWhateverListNamesIt) {
  Fixture f;
  f.thesaurus = "Eibe;Taxus\n";
  f.categories = "Nadelbaum: Tanne, Eibe\n";
  f.choices = {ClueChoice{"EIBE", "", "", "", {}}};
  const Conversion c = f.convert();
  EXPECT_THAT(entryOf(c.source, "EIBE"), IsEmpty());
  EXPECT_THAT(entryOf(c.source, "Nadelbaum"), ElementsAre("Nadelbaum=TANNE"));
}

TEST(OtherSources, ACountryGivesItsCapitalCurrencyAndContinentInThePrintedForms) {
  Fixture f;
  f.countries = "NO | Norwegen | Norwegens | Oslo | NOK Krone | Europa\n"
                "CH | Schweiz | der Schweiz | Bern | CHF Franken | Europa\n";
  const Conversion c = f.convert();
  EXPECT_THAT(entryOf(c.source, "Hauptstadt Norwegens"), ElementsAre("Hauptstadt Norwegens=OSLO"));
  EXPECT_THAT(entryOf(c.source, "Hauptstadt von Norwegen"),
              ElementsAre("Hauptstadt von Norwegen=OSLO"));
  EXPECT_THAT(entryOf(c.source, "Hauptstadt der Schweiz"),
              ElementsAre("Hauptstadt der Schweiz=BERN"));
  EXPECT_THAT(entryOf(c.source, "Hauptstadt von Schweiz"), IsEmpty());
  EXPECT_THAT(entryOf(c.source, "OSLO"), ElementsAre("OSLO=Hauptstadt Norwegens"));
  EXPECT_THAT(entryOf(c.source, "KRONE"), ElementsAre("KRONE=Währung Norwegens"));
  EXPECT_THAT(entryOf(c.source, "Staat in Europa"),
              ElementsAre("Staat in Europa=SCHWEIZ", "Staat in Europa=NORWEGEN"));
  EXPECT_THAT(entryOf(c.source, "NORWEGEN"), ElementsAre("NORWEGEN=Staat in Europa"));
}

TEST(OtherSources, FreedictGivesShortForeignWordsOfCommonMeaningsWithTheirLanguage) {
  Fixture f;
  f.thesaurus = commonWords();
  // Three entries: "mer" (Meer), "lune" (a meaning the thesaurus lacks)
  // and "merde", kept out by our list.
  const std::string mer = "mer /m\xC9\x9B\xCA\x81/ <n, fem>\nMeer, See\n";
  const std::string lune = "lune /lyn/ <n>\nMond\n";
  const std::string merde = "merde <n>\nMeer\n";
  f.dictdText = mer + lune + merde;
  auto number = [](size_t n) {
    static const std::string digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    return n < 64 ? std::string(1, digits[n]) : std::string(1, digits[n / 64]) + digits[n % 64];
  };
  f.dictdIndex = "lune\t" + number(mer.size()) + "\t" + number(lune.size()) + "\n" + "mer\tA\t" +
                 number(mer.size()) + "\n" + "merde\t" + number(mer.size() + lune.size()) + "\t" +
                 number(merde.size()) + "\n" + "broken\t!!\tB\n";
  f.offensive = parseOffensiveList("Merde\n").entries;
  const Conversion c = f.convert();
  EXPECT_THAT(entryOf(c.source, "MER"), ElementsAre("MER=franz.: Meer"));
  EXPECT_THAT(entryOf(c.source, "Meer"), Contains("Meer=MER (franz.)"));
  EXPECT_THAT(entryOf(c.source, "LUNE"), IsEmpty());
  EXPECT_THAT(entryOf(c.source, "MERDE"), IsEmpty());
  EXPECT_EQ(c.report.other.offensiveForeign, 1u);
  EXPECT_THAT(c.answerListing, HasSubstr("MER\tfranz.: Meer [FreeDict]"));
}

TEST(OtherSources, DingGivesTheElementsAndEnglishWords) {
  Fixture f;
  f.thesaurus = commonWords();
  f.ding = "Neon\n {n} /Ne/ [chem.]\n   neon\nEnde\n {n}\n   end; ending\nEnde\n {n}\n   finish\n"
           "Meer\n {n}\n   open sea\n";
  const Conversion c = f.convert();
  EXPECT_THAT(entryOf(c.source, "NEON"), ElementsAre("NEON=chemisches Element"));
  EXPECT_THAT(entryOf(c.source, "chemisches Element"), ElementsAre("chemisches Element=NEON"));
  EXPECT_THAT(entryOf(c.source, "END"), ElementsAre("END=engl.: Ende"));
  EXPECT_THAT(entryOf(c.source, "FINISH"), IsEmpty());  // only an entry's first English word
  EXPECT_THAT(entryOf(c.source, "OPEN"), IsEmpty());    // two words
  EXPECT_THAT(c.answerListing, HasSubstr("END\tengl.: Ende [Ding]"));
}

}  // namespace
}  // namespace quiblox::thesaurus
