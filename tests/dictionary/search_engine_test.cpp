// Which entries a search counts as hits, and how a hit is split into its two
// columns. CP437 in the entries: ä = \x84, ü = \x81, Ü = \x9A.
#include "dictionary/search_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quiblox::dictionary {
namespace {

SearchQuery wordQuery(std::string pattern, char mode) {
  SearchQuery query;
  query.rule = KeyRule::Word;
  query.pattern = std::move(pattern);
  query.mode = mode;
  return query;
}

SearchQuery termQuery(std::string pattern, int minLength, int maxLength) {
  SearchQuery query;
  query.rule = KeyRule::Term;
  query.pattern = std::move(pattern);
  query.minLength = minLength;
  query.maxLength = maxLength;
  return query;
}

struct MatchCase {
  const char* what;
  SearchQuery query;
  std::string entry;
  bool hit;
  std::string key;  // the prepared key of a hit
};

TEST(EntryMatcher, DecidesHitsByTheKeyPreparedForTheSearch) {
  const std::string hausTuer = "Haus-T\x81r=Eingang";
  const std::vector<MatchCase> cases = {
      {"mode 4 cuts at the separator", wordQuery("HAUS", '4'), hausTuer, true, "HAUS"},
      {"mode 3 folds without cutting", wordQuery("HAUS", '3'), hausTuer, false, ""},
      {"mode 3 writes umlauts out", wordQuery("HAUS?TUER", '3'), hausTuer, true, "HAUS-TUER"},
      {"mode 2 only upper-cases", wordQuery("HAUS?T?R", '2'), hausTuer, true, "HAUS-T\x81R"},
      {"mode 1 compares the stored key", wordQuery("HAUS", '1'), hausTuer, false, ""},
      {"mode 1 capital key", wordQuery("H??S", '1'), "HAUS=Geb\x84ude", true, "HAUS"},
      {"mode 4 keeps a leading separator", wordQuery("-ABC", '4'), "-abc=Strich", true, "-ABC"},
      {"the value is never compared", wordQuery("GEBAEUDE", '4'), "HAUS=Geb\x84ude", false, ""},
      {"an entry without '=' is no hit", wordQuery("HAUS", '4'), "HAUS", false, ""},
      {"an empty key is no hit", wordQuery("*", '4'), "=Wert", false, ""},
      {"pattern and key lengths differ", wordQuery("H??S", '4'), "HAUSE=Heim", false, ""},
      {"term keys are folded", termQuery("HAUS*", 1, 30), "Haust\x81r=Eingang", true, "HAUSTUER"},
      {"term keys longer than allowed", termQuery("HAUS*", 1, 4), "Haust\x81r=Eingang", false, ""},
      {"term keys at the allowed length", termQuery("HAUS*", 1, 4), "Haus=Geb\x84ude", true,
       "HAUS"},
      {"term keys shorter than allowed", termQuery("H*", 5, 30), "Haus=Geb\x84ude", false, ""},
      // Ü is one stored character but folds to two: the length counts after folding.
      {"length counts after folding", termQuery("*", 3, 3),
       "\x9A" "b=Gymnastik", true, "UEB"},
      {"minimum above maximum finds nothing", termQuery("*", 10, 5), "Haus=Geb\x84ude", false, ""},
  };
  const std::vector<ShortText> noExceptions;
  for (const MatchCase& c : cases) {
    EntryMatcher matcher(c.query, noExceptions);
    EXPECT_EQ(matcher.matches(c.entry), c.hit) << c.what;
    if (c.hit) {
      EXPECT_EQ(matcher.key(), c.key) << c.what;
    }
  }
}

TEST(EntryMatcher, AnExceptionAnywhereInTheEntryRemovesIt) {
  const std::vector<ShortText> exceptions = {"T\x81r"};
  EntryMatcher matcher(termQuery("HAUS*", 1, 30), exceptions);
  EXPECT_FALSE(matcher.matches("Haus-T\x81r=Eingang")) << "in the key";
  EXPECT_FALSE(matcher.matches("HAUSFLUR=Diele vor der T\x81r")) << "in the value";
  EXPECT_TRUE(matcher.matches("HAUS=Geb\x84ude"));
  EXPECT_TRUE(matcher.matches("Haust\x81r=Eingang")) << "exceptions compare exactly";
}

TEST(HitColumns, ACapitalKeyIsTheTermOnTheRightAnyOtherKeyTheDefinitionOnTheLeft) {
  HitColumns capital = hitColumns("HAUS=Geb\x84ude");
  EXPECT_EQ(capital.left, "Geb\x84ude");
  EXPECT_EQ(capital.right, "HAUS");
  EXPECT_TRUE(capital.valueLeft);

  HitColumns mixed = hitColumns("Haus-T\x81r=EINGANG");
  EXPECT_EQ(mixed.left, "Haus-T\x81r");
  EXPECT_EQ(mixed.right, "EINGANG");
  EXPECT_FALSE(mixed.valueLeft);

  HitColumns moreEquals = hitColumns("A=B=C");
  EXPECT_EQ(moreEquals.left, "B=C") << "the entry is split at its first '='";
  EXPECT_EQ(moreEquals.right, "A");
}

}  // namespace
}  // namespace quiblox::dictionary
