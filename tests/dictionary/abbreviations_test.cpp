// The abbreviation list at work: checking and writing out the abbreviations
// of a text, and the listing by first letter. CP437: Ü = \x9A, ü = \x81.
#include "dictionary/abbreviations.h"

#include <gtest/gtest.h>

#include "support/recording_reporter.h"
#include "ui/dictionary/abbreviation_list_screen.h"

#include <string>
#include <utility>
#include <vector>

#include "fakes/memory_console.h"
#include "support/test_program.h"

namespace quiblox::dictionary {
namespace {

using testing::RecordingReporter;
using testing::TestProgram;

// The list in block order, ending in the empty sentinel as the loader
// leaves it.
void setList(Dictionary& dictionary,
             const std::vector<std::pair<std::string, std::string>>& records) {
  auto& list = dictionary.abbreviationList;
  list.clear();
  for (const auto& [abbreviation, expansion] : records) list.push_back({abbreviation, expansion});
  list.push_back({});
}
void setList(Program& program, const std::vector<std::pair<std::string, std::string>>& records) {
  setList(program.dictionary, records);
}

const std::vector<std::pair<std::string, std::string>> kList = {
    {"Bd.", "Band"},
    {"Band.", "Bandage"},
    {"Hrsg.", "Herausgeber"},
    {"str.",
     "stra\xE1" "e"},
    {"\x9A" "bers.",
     "\x9A" "bersetzung"},
    {"usw.", "und so weiter"},
    {"Zt.", "Frist"},  // expansion under another letter: never written out
};

// A listing line: the abbreviation filled up with blanks to 20 columns.
std::string listed(const std::string& abbreviationUtf8, size_t columns,
                   const std::string& expansionUtf8) {
  return abbreviationUtf8 + std::string(20 - columns, ' ') + " - " + expansionUtf8;
}

struct CheckCase {
  const char* text;
  LastAbbreviation last;
  std::vector<std::string> missing;  // reported, in order
};

TEST(CheckAbbreviations, ReportsUnknownAbbreviationsAndDescribesTheLastDot) {
  const std::vector<CheckCase> cases = {
      {"Hrsg. der Bibel", LastAbbreviation::known, {}},
      {"Haus", LastAbbreviation::none, {}},
      {"Zt. Hrsg.", LastAbbreviation::known, {}},
      {"Xyz. und Qrs.", LastAbbreviation::unknown, {"Xyz.", "Qrs."}},
      {"Xyz. und usw.", LastAbbreviation::known, {"Xyz."}},
      {"usw. und Xyz.", LastAbbreviation::unknown, {"Xyz."}},
      {".Xyz.", LastAbbreviation::none, {}},               // a leading dot: not examined at all
      {"Str.", LastAbbreviation::unknown, {"Str."}},       // case counts
      {"\x9A" "bers.", LastAbbreviation::known, {}},       // found under U
      {"usw. 3.", LastAbbreviation::none, {}},             // the last dot ends no abbreviation
      {"Hrsg.Xyz.", LastAbbreviation::unknown, {"Xyz."}},  // the run stops at the previous dot
  };
  for (const CheckCase& c : cases) {
    Dictionary dictionary({});
    RecordingReporter reporter;
    setList(dictionary, kList);
    EXPECT_EQ(checkAbbreviations(dictionary, reporter, c.text), c.last) << c.text;
    EXPECT_EQ(reporter.beeps, static_cast<int>(c.missing.size())) << c.text;
    std::vector<std::string> messages;
    for (const std::string& missing : c.missing)
      messages.push_back("Abk\x81rzung \"" + missing + "\" nicht gefunden!");
    EXPECT_EQ(reporter.lines, messages) << c.text;
  }
}

struct ExpandCase {
  std::string text;
  std::string expanded;
  bool found;
};

TEST(ExpandAbbreviations, WritesOutTheKnownAbbreviations) {
  const std::vector<ExpandCase> cases = {
      {"Hrsg. der Bibel", "Herausgeber der Bibel", true},
      {"Haus", "Haus", false},
      {".usw.", ".usw.", false},  // a leading dot: left alone
      {"Str. und str.",
       "Str. und stra\xE1" "e", true},
      {"\x9A" "bers.",
       "\x9A" "bersetzung", true},
      {"Zt.", "Zt.", false},  // the walk looks at the expansions' letters
      {"Xyz. usw.", "Xyz. und so weiter", true},
      {"Hrsg. usw.", "Herausgeber und so weiter", true},
      // The letters before a dot are taken back to the start of the text.
      {"Hrsg.usw.", "Herausgeberusw.", true},
      // The character right after an expansion is not looked at: "Band." stays.
      {"Bd..", "Band.", true},
      {"Bd. Band.", "Band Bandage", true},
  };
  for (const ExpandCase& c : cases) {
    Dictionary dictionary({});
    setList(dictionary, kList);
    ShortText text = c.text;
    EXPECT_EQ(expandAbbreviations(dictionary, text), c.found) << c.text;
    EXPECT_EQ(text, c.expanded) << c.text;
  }
}

TEST(ExpandAbbreviations, CutsTheTextAt255Characters) {
  Dictionary dictionary({});
  setList(dictionary, kList);
  ShortText text = std::string(248, 'x') + " usw.";
  expandAbbreviations(dictionary, text);
  EXPECT_EQ(text, std::string(248, 'x') + " und so");
}

TEST(ExpandAbbreviations, AnEmptyListKnowsNothing) {
  Dictionary dictionary({});
  RecordingReporter reporter;
  ShortText text = "usw.";
  EXPECT_FALSE(expandAbbreviations(dictionary, text));
  EXPECT_EQ(text, "usw.");
  EXPECT_EQ(checkAbbreviations(dictionary, reporter, text), LastAbbreviation::unknown);
}

std::vector<std::pair<std::string, std::string>> numbered(char letter, int count) {
  std::vector<std::pair<std::string, std::string>> records;
  for (int i = 0; i < count; ++i) {
    std::string abbreviation = std::string(1, letter) + std::to_string(100 + i) + ".";
    records.push_back({abbreviation, "Eintrag " + std::to_string(i)});
  }
  return records;
}

TEST(ListAbbreviations, ListsTheRecordsOfTheChosenLetterInColumns) {
  TestProgram t;
  setList(t.program, kList);
  t.console.type("u");
  t.console.type("x");  // the final key wait
  listAbbreviationsByLetter(t.program, t.program.dictionary);
  EXPECT_EQ(t.console.row(1), "Welcher Anfangsbuchstabe ? U");
  EXPECT_EQ(t.console.row(2), listed("\xC3\x9C" "bers.", 6, "\xC3\x9C" "bersetzung"));
  EXPECT_EQ(t.console.row(3), listed("usw.", 4, "und so weiter"));
  EXPECT_EQ(t.console.row(4), "   fertig");
  EXPECT_EQ(t.console.row(25), "Taste dr\xC3\xBC" "cken...");
  EXPECT_EQ(t.console.pendingKeys(), 0u);
}

TEST(ListAbbreviations, ALetterWithoutAbbreviationsShowsOnlyTheEnd) {
  TestProgram t;
  setList(t.program, kList);
  t.console.type("Qx");
  listAbbreviationsByLetter(t.program, t.program.dictionary);
  EXPECT_EQ(t.console.row(2), "   fertig");
  EXPECT_EQ(t.console.row(3), "");
}

TEST(ListAbbreviations, PagesAfter22LinesAndStopsOnAbort) {
  auto records = numbered('K', 23);
  records.push_back({"Lok.", "Lokomotive"});

  for (const char* answer : {"\x1b", "a"}) {
    TestProgram t;
    setList(t.program, records);
    t.console.type("K");
    t.console.type(answer);
    listAbbreviationsByLetter(t.program,
                              t.program.dictionary);  // no final wait: no keys left for it
    // The line end after the abort scrolls the page up by one row.
    EXPECT_EQ(t.console.row(22), listed("K121.", 5, "Eintrag 21")) << answer;
    EXPECT_EQ(t.console.row(24), "Taste dr\xC3\xBC" "cken...") << answer;
    EXPECT_EQ(t.console.row(25), "") << answer;
  }

  TestProgram t;
  setList(t.program, records);
  t.console.type("K");
  t.console.type(" ");  // next page
  t.console.type(" ");  // final wait
  listAbbreviationsByLetter(t.program, t.program.dictionary);
  EXPECT_EQ(t.console.row(1), listed("K122.", 5, "Eintrag 22"));
  EXPECT_EQ(t.console.row(2), "   fertig");
  EXPECT_EQ(t.console.pendingKeys(), 0u);
}

}  // namespace
}  // namespace quiblox::dictionary
