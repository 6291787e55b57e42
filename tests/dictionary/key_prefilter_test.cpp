// The search walks the blocks with a prefilter that turns entries down on
// their stored bytes; it must find exactly what the plain walk finds: every
// entry put together by nextEntry, its abbreviations written out, and
// decided by EntryMatcher. Both walks run here over a dictionary of awkward
// entries and of generated ones, for many patterns, every key mode and
// several length limits. CP437: ä = \x84, ö = \x94, ü = \x81, Ü = \x9A,
// Ö = \x99, ß = \xE1, é = \x82.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "dictionary/abbreviations.h"
#include "dictionary/dictionary.h"
#include "dictionary/search_engine.h"
#include "support/fixture_dictionary.h"
#include "support/test_program.h"

namespace quiblox::dictionary {
namespace {

using testing::TempDir;
using testing::TestProgram;

constexpr int blockOf(char letter) { return letter - 'A' + 1; }

// What a walk reports, in order: hits as "entry|key", checkpoints as "#".
using Events = std::vector<std::string>;

class RecordingListener : public SearchListener {
 public:
  bool checkpoint() override {
    events.push_back("#");
    return true;
  }
  bool hit(std::string_view entry, const ShortText& key) override {
    events.push_back(std::string(entry) + "|" + key);
    return true;
  }
  Events events;
};

// The walk as written down: nothing skipped before EntryMatcher decides.
Events plainWalk(Dictionary& dictionary, const SearchOptions& options, Reporter& reporter,
                 const SearchQuery& query) {
  Events events;
  if (query.searchesNothing()) return events;
  EntryMatcher matcher(query, options.exceptions);
  for (int letter = query.firstLetter; letter <= query.lastLetter; ++letter) {
    if (!readBlock(dictionary, dictionary.blockDirectory[static_cast<size_t>(letter - 'A' + 1)],
                   reporter))
      continue;
    size_t count = 0;
    for (ShortText entry = nextEntry(dictionary); !entry.empty(); entry = nextEntry(dictionary)) {
      expandAbbreviations(dictionary, entry);
      if (++count % 100 == 0) events.push_back("#");
      if (matcher.matches(entry)) events.push_back(entry + "|" + matcher.key());
    }
  }
  return events;
}

std::string repeated(std::string_view text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

// Entries that each try one way in which the stored bytes and the entry
// the matcher sees differ, all in block H.
std::string awkwardBlock() {
  std::string block;
  auto add = [&](std::string_view text) { dictbuild::appendEntry(block, text); };
  add("=Anfang");  // a continuation first in its block borrows an empty key
  add("=Weiter");
  add("HAUS=Geb\x84ude");
  add("=Wohnung");  // continuations take the key of their entry
  add("=Heim");
  add("Haus-T\x81r=Eingang");
  add("Haust\x81r=Eingang zum Haus");
  add("haus=klein geschrieben");
  add("Hs.=Abk\x81rzung im Schl\x81ssel");  // Hs. is written out: the key becomes Haus
  add("Ms.=Nagetier");                      // Ms. becomes Maus
  add("Mein Hs.=Zuhause");
  add(".Haus=Punkt davor");                   // a first dot stops the writing out
  add("Dr.=Doktor");                          // not in the list: stays as it is
  add("Haus Gl.");                            // no '=' until Gl. brings one: "Haus Gl=X"
  add("=danach");                             // borrows "Haus Gl." whole
  add("HAUSBAU");                             // no '=' and no dot: never a hit
  add("=Errichtung");                         // borrows the whole text: HAUSBAU
  add("=");                                   // a lone '=' is an entry of its own
  add("=leer");                               // borrows an empty key
  add("Hase=Langohr usw.");                   // an abbreviation in the value only
  add("HOSE=" + repeated("Hose usw. ", 24));  // written out past 255 characters
  add("-abc=Strich");                         // a leading separator stays in the key
  add("oben ohne=BARBUSIG");
  add("a/b=Bruch");
  add("Ab:c=Doppelpunkt");
  add("\x99l=Schmierstoff");
  add("Stra\xE1" "e=Weg");
  add("\x9A" "b=Gymnastik");
  add("Caf\x82=Lokal");
  add("W?RT=Frage");
  add("St*rn=Himmel");
  add("A=B=C");
  add(repeated("\x84", 130) + "=lang");  // folds to 260 characters: cut at 255
  add(repeated("a", 254) + "=");
  add("=b");                // together 256: cut at 255
  add(repeated("h", 255));  // a base that fills the entry
  add("=zu lang");          // put together: no room for its '='
  add("HALS=Teil des K\x94rpers");
  block.push_back('\0');  // an empty entry ends the block for a search
  add("HAUS=nach dem Ende");
  return block;
}

// Entries made of letters, umlauts, separators and dots, some continued.
std::string generatedBlock(char letter, std::mt19937& random) {
  static const std::vector<std::string> pieces = {
      "A",    "U",    "S",    "E",    "H",    "L",    "R",    "a", "u", "s", "e", "h",   "\x84",
      "\x94", "\x81", "\x8E", "\x99", "\x9A", "\xE1", "\x82", " ", "-", "/", ":", "Hs.", "usw."};
  std::string block;
  std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 7);
  std::uniform_int_distribution<int> percent(0, 99);
  for (int i = 0; i < 260; ++i) {
    std::string key(1, percent(random) < 50 ? letter : static_cast<char>(letter + 32));
    for (int n = length(random); n > 0; --n) key += pieces[piece(random)];
    dictbuild::appendEntry(block, key + "=Wert " + std::to_string(i));
    while (percent(random) < 30) dictbuild::appendEntry(block, "=weiter");
  }
  return block;
}

class KeyPrefilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dictbuild::PlainBlocks blocks;
    // In the order of their expansions' first letters, as the list is
    // searched.
    dictbuild::appendEntry(blocks[0], "Gl.=Gl=X");
    dictbuild::appendEntry(blocks[0], "Hs.=Haus");
    dictbuild::appendEntry(blocks[0], "Ms.=Maus");
    dictbuild::appendEntry(blocks[0], "usw.=und so weiter");
    blocks[blockOf('H')] = awkwardBlock();
    std::mt19937 random(20240611);
    for (char letter : {'A', 'M', 'S'}) blocks[blockOf(letter)] = generatedBlock(letter, random);
    testing::openDictionaryFiles(program(), dir, testing::writeRawDictionary(dir, blocks));
    ASSERT_TRUE(loadAbbreviations(program().dictionary, program().heap, program().reporter));
    keys = foldedKeys('H', 1);
    for (char letter : {'A', 'M', 'S'}) keys.merge(foldedKeys(letter, 15));
  }

  Program& program() { return test.program; }

  // Every n-th key of a block, folded, for patterns made from them.
  std::set<std::string> foldedKeys(char letter, size_t every) {
    std::set<std::string> found;
    Dictionary& dictionary = program().dictionary;
    readBlock(dictionary, dictionary.blockDirectory[blockOf(letter)], program().reporter);
    size_t count = 0;
    for (ShortText entry = nextEntry(dictionary); !entry.empty(); entry = nextEntry(dictionary)) {
      if (count++ % every != 0) continue;
      expandAbbreviations(dictionary, entry);
      const size_t equals = entry.find('=');
      if (equals != std::string::npos && equals > 0)
        found.insert(foldForSearch(entry, static_cast<int>(equals)));
    }
    return found;
  }

  // Patterns of every shape: whole keys, keys with open letters, beginnings,
  // endings and middles around '*', and a few that visit every block.
  std::vector<std::string> patterns() const {
    std::vector<std::string> made = {
        "?AUS",  "H??S", "HAUS", "?",   "??", "*",   "**",   "*?",    "*HAUS",     "HAUS*", "H*S",
        "*E*E*", "??*",  "*-*",  "* *", "A",  "?*?", "H?*S", "*AUS?", "HAUS?TUER", "OBEN",  "-ABC"};
    for (const std::string& key : keys) {
      made.push_back(key);
      std::string open = key;
      for (size_t i = 0; i < open.size(); i += 2) open[i] = '?';
      made.push_back(open);
      made.push_back(key.substr(0, 3) + "*");
      if (key.size() > 2) {
        made.push_back("*" + key.substr(key.size() - 2));
        made.push_back("?" + key.substr(1, 2) + "*" + key.substr(key.size() - 1));
      }
      if (key.size() > 4) made.push_back("*" + key.substr(1, 3) + "*");
    }
    return made;
  }

  static SearchQuery queryFor(KeyRule rule, const std::string& pattern, char mode, int minLength,
                              int maxLength) {
    SearchQuery query;
    query.rule = rule;
    query.pattern = pattern;
    query.mode = mode;
    query.minLength = minLength;
    query.maxLength = maxLength;
    return query;
  }

  // Both walks for one query; false (with a message) when they differ.
  ::testing::AssertionResult walksAgree(const SearchQuery& query) {
    RecordingListener listener;
    searchDictionary(program().dictionary, program().options, program().reporter, query, listener);
    const Events plain =
        plainWalk(program().dictionary, program().options, program().reporter, query);
    if (listener.events == plain) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < plain.size() && at < listener.events.size() && plain[at] == listener.events[at])
      ++at;
    return ::testing::AssertionFailure()
           << "pattern \"" << query.pattern << "\" mode " << query.mode << " lengths "
           << query.minLength << ".." << query.maxLength << ": first difference at event " << at
           << ", plain walk \"" << (at < plain.size() ? plain[at] : "(end)") << "\", search \""
           << (at < listener.events.size() ? listener.events[at] : "(end)") << "\"";
  }

  TempDir dir;
  TestProgram test;
  std::set<std::string> keys;
};

TEST_F(KeyPrefilterTest, KeysThatChangeWhenWrittenOutAreFoundAndTheEmptyEntryEndsTheBlock) {
  struct Case {
    SearchQuery query;
    std::vector<std::string> mustFind;
    std::vector<std::string> mustNotFind;
  };
  const std::vector<Case> cases = {
      {queryFor(KeyRule::Word, "?AUS", '4', 0, 255),
       {"Maus=Nagetier|MAUS", "Haus=Abk\x81rzung im Schl\x81ssel|HAUS", "Haus Gl=X|HAUS",
        "HAUS=Wohnung|HAUS"},
       {"HAUS=nach dem Ende|HAUS"}},
      {queryFor(KeyRule::Term, "MEIN*", '4', 1, 30), {"Mein Haus=Zuhause|MEIN HAUS"}, {}},
      {queryFor(KeyRule::Word, "HAUSBAU", '1', 0, 255), {"HAUSBAU=Errichtung|HAUSBAU"}, {}},
      {queryFor(KeyRule::Word, repeated("AE", 127) + "A", '3', 0, 255),
       {repeated("\x84", 130) + "=lang|" + repeated("AE", 127) + "A"},
       {}},
  };
  for (const Case& c : cases) {
    RecordingListener listener;
    searchDictionary(program().dictionary, program().options, program().reporter, c.query,
                     listener);
    const std::set<std::string> found(listener.events.begin(), listener.events.end());
    for (const std::string& hit : c.mustFind)
      EXPECT_TRUE(found.count(hit)) << c.query.pattern << " misses " << hit;
    for (const std::string& hit : c.mustNotFind)
      EXPECT_FALSE(found.count(hit)) << c.query.pattern << " finds " << hit;
  }
}

TEST_F(KeyPrefilterTest, WordSearchesFindWhatThePlainWalkFindsInEveryMode) {
  struct Lengths {
    int minimum;
    int maximum;
  };
  // The fill-in builder's searches give lengths to word searches too.
  const Lengths lengthsOf[] = {{0, 255}, {2, 4}};
  size_t hits = 0;
  for (const std::string& pattern : patterns())
    for (char mode : {'1', '2', '3', '4'})
      for (const Lengths& lengths : lengthsOf) {
        const SearchQuery query =
            queryFor(KeyRule::Word, pattern, mode, lengths.minimum, lengths.maximum);
        EXPECT_TRUE(walksAgree(query));
        RecordingListener listener;
        searchDictionary(program().dictionary, program().options, program().reporter, query,
                         listener);
        for (const std::string& event : listener.events) hits += event != "#";
      }
  // The comparison means something only if the patterns find entries.
  EXPECT_GT(hits, 1000u);
}

TEST_F(KeyPrefilterTest, TermSearchesFindWhatThePlainWalkFindsForEveryLengthLimit) {
  struct Lengths {
    int minimum;
    int maximum;
  };
  const Lengths lengthsOf[] = {{1, 30}, {1, 4}, {5, 30}, {10, 5}, {1, 255}};
  for (const std::string& pattern : patterns())
    for (const Lengths& lengths : lengthsOf)
      EXPECT_TRUE(
          walksAgree(queryFor(KeyRule::Term, pattern, '4', lengths.minimum, lengths.maximum)));
}

TEST_F(KeyPrefilterTest, ExceptionsAndUnknownModesLeaveTheSameEntriesOut) {
  program().options.exceptions = {"T\x81r", "Wert 1"};
  for (const char* pattern : {"*", "?AUS", "HAUS*", "*E*", "H*"}) {
    EXPECT_TRUE(walksAgree(queryFor(KeyRule::Term, pattern, '4', 1, 30)));
    for (char mode : {'1', '3', '4'})
      EXPECT_TRUE(walksAgree(queryFor(KeyRule::Word, pattern, mode, 0, 255)));
  }
  program().options.exceptions.clear();
  // A mode outside 1..4 compares the whole entry.
  for (const char* pattern : {"*", "H*", "HAUS=G*", "*=*"})
    EXPECT_TRUE(walksAgree(queryFor(KeyRule::Word, pattern, '9', 0, 255)));
}

}  // namespace
}  // namespace quiblox::dictionary
