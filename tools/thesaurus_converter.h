// The thesaurus converter: turns the German OpenThesaurus text (synonym
// groups, one per line) and our abbreviation list into the dictionary entry
// source that the dictionary compiler reads. The rules are described at the
// top of thesaurus_converter.cpp.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quiblox::thesaurus {

// One abbreviation of the list, CP437.
struct Abbreviation {
  std::string abbreviation;  // letters and one final dot, at most 20
  std::string expansion;     // at most 40, no dot
};

// The abbreviation list read from its UTF-8 source, or the reasons it was
// refused (each naming its line).
struct AbbreviationList {
  std::vector<Abbreviation> entries;  // in source order
  std::vector<std::string> errors;
};

AbbreviationList parseAbbreviationList(std::string_view utf8);

// The words our own list keeps out of the dictionary (data/offensive_words.txt):
// slurs the thesaurus does not mark. A word matches a folded word of a member
// exactly; "Neger*" also matches the compounds that begin with it, "*neger"
// those that end with it and "*neger*" those that hold it anywhere.
struct OffensiveWord {
  std::string folded;  // capitals A..Z
  bool asHead = false;
  bool asTail = false;
};

struct OffensiveList {
  std::vector<OffensiveWord> entries;
  std::vector<std::string> errors;  // each naming its line
};

OffensiveList parseOffensiveList(std::string_view utf8);

// Our own editorial choices (data/clue_choices.txt), made by reading the
// answers' clues by hand: the clue a puzzle maker would print first for an
// answer, or that the answer is left out of the dictionary altogether (a
// regional, obscure or garbled word). "FLUSS=Strom" puts the thesaurus's
// clue "Strom" first, or our own words when no clue of the thesaurus will do;
// "-KNUST" leaves the answer out, as an answer and as an answer of a
// definition key.
struct ClueChoice {
  std::string answer;     // capitals A..Z, as the converter folds answers
  std::string clueText;   // CP437, as stored; empty: the answer is left out
  std::string clueShown;  // its abbreviations written out
  std::string folded;     // the shown text folded, to find it among the thesaurus's clues
  std::vector<std::string> foldedWords;
};

struct ClueChoices {
  std::vector<ClueChoice> entries;  // in source order, at most one per answer
  std::vector<std::string> errors;  // each naming its line
};

ClueChoices parseClueChoices(std::string_view utf8, const std::vector<Abbreviation>& abbreviations);

// Our own lists of crossword categories (data/categories.txt): "Nadelbaum:
// Tanne, Fichte, Eibe", with further forms of the category a puzzle maker may
// type ("Fluss in Bayern | bayerischer Fluss: Isar, Inn").
struct Category {
  std::vector<std::string> forms;    // CP437; the first is the clue its members get
  std::vector<std::string> members;  // CP437, as written ("Lärche")
};

struct CategoryList {
  std::vector<Category> entries;
  std::vector<std::string> errors;  // each naming its line
};

CategoryList parseCategories(std::string_view utf8);

// Our own list of countries (data/countries.txt), for the capital, currency
// and continent clues: "NO | Norwegen | Norwegens | Oslo | NOK Krone | Europa".
struct Country {
  std::string name;       // CP437: "Norwegen"
  std::string genitive;   // "Norwegens", "der Schweiz"
  std::string capital;    // may be empty
  std::string currency;   // the currency's word: "Krone"
  std::string continent;  // "Europa"
};

struct CountryList {
  std::vector<Country> entries;
  std::vector<std::string> errors;  // each naming its line
};

CountryList parseCountries(std::string_view utf8);

// A dictionary in dictd form (the text of its .dict file and its .index):
// Ding (German-English) or one of FreeDict's X-German dictionaries.
struct Dictd {
  std::string
      language;  // the abbreviation of the foreign language as clues write it: "engl.", "franz."
  std::string_view text;
  std::string_view index;
};

// What the sources beside the thesaurus give.
struct OtherSources {
  std::vector<Category> categories;
  std::vector<Country> countries;
  std::string_view ding;        // Ding's .dict text (German headwords), or empty
  std::vector<Dictd> freedict;  // FreeDict's foreign-German dictionaries
  std::string_view
      englishHeadwords;  // FreeDict English-German .index: an English word of Ding counts
                         // only when it is a headword there too (empty: not checked)
};

struct Limits {
  size_t blockBudget = 65000;           // bytes per letter block, length bytes included
  size_t answerShare = 50;              // percent of the budget answer entries may take first
  size_t maxClueLength = 49;            // characters of a value as shown, abbreviations written out
  size_t firstValues = 1;               // clues an answer is admitted with
  size_t maxValuesPerKey = 8;           // clues an answer may get in the end
  size_t shortestAnswer = 3;            // answers of shortestAnswer..longestPreferredAnswer letters
  size_t longestPreferredAnswer = 12;   // come before all others
  size_t maxKeyLength = 30;             // longer answers are never taken
  size_t firstAnswers = 6;              // answers a definition key is admitted with
  size_t maxAnswersPerDefinition = 10;  // answers a definition key may get in the end
  size_t maxDefinitionKeyLength = 24;   // characters of a definition key
  size_t maxDefinitionKeyWords = 3;     // words of a definition key
  size_t maxGroupMembers = 200;         // members of one line beyond this are ignored
  bool printableAnswersOnly = true;     // leave out answers without a clue a puzzle prints as is
};

struct BlockReport {
  char letter = 'A';
  size_t bytes = 0;
  // Answer entries (HAUS=Gebäude).
  size_t answerBytes = 0;
  size_t keys = 0;           // answers kept (base entries)
  size_t continuations = 0;  // further clues of those answers
  size_t candidates = 0;     // answers that had at least one usable clue
  size_t keysDropped = 0;    // answers that did not fit
  size_t valuesDropped = 0;  // usable clues of kept answers that did not fit
  size_t longestKey = 0;     // letters of the longest answer kept
  // Definition entries (Narr=ESEL, =TOELPEL).
  size_t definitionBytes = 0;
  size_t definitionKeys = 0;            // definition keys kept
  size_t definitionAnswers = 0;         // answers they list, first ones included
  size_t definitionCandidates = 0;      // definition keys with at least one answer
  size_t definitionKeysDropped = 0;     // that did not fit
  size_t definitionAnswersDropped = 0;  // answers of kept keys that did not fit
};

struct UnknownAbbreviation {
  std::string abbreviation;  // CP437, with its dot
  size_t count = 0;          // member occurrences whose value was dropped for it
  std::string example;       // CP437, one such member
};

// Answers left out for their clues, before the budget.
struct DroppedAnswers {
  size_t variants = 0;  // every clue only another spelling of the answer
  size_t remote = 0;    // longer than four letters, itself regional, old or rare in every group
  size_t unprintable =
      0;  // longer than four letters, the best clue regional, old, rare, an abbreviation,
          // of the other gender, or technical or foreign for a rarely used word
  size_t byChoice = 0;  // left out by our own choices
};

// How our own choices were used.
struct ChoiceReport {
  size_t thesaurusClues = 0;  // a clue of the thesaurus put first
  size_t ownClues = 0;        // our own clue put first
  size_t unknownAnswers = 0;  // choices for answers the thesaurus does not give
};

// What the sources beside the thesaurus added.
struct OtherReport {
  size_t categoryAnswers =
      0;  // answers of our categories and countries in the dictionary's candidates
  size_t categoryClues = 0;     // clues they gave to answers
  size_t categoryKeys = 0;      // definition keys they made or led
  size_t newAnswers = 0;        // of the answers, those the thesaurus does not give
  size_t elements = 0;          // chemical elements found in Ding
  size_t foreignWords = 0;      // foreign words taken, all languages
  size_t offensiveForeign = 0;  // foreign words or their meanings kept out as offensive
};

struct ConversionReport {
  size_t lines = 0;             // synonym groups read
  size_t members = 0;           // non-empty members
  size_t emptyMembers = 0;      // stray semicolons
  size_t badMembers = 0;        // not UTF-8, not CP437, control characters or '='
  size_t offensiveMembers = 0;  // marked coarse, vulgar or derogatory, or on our own list
  size_t offensiveByList = 0;   // of those, found by our own list
  size_t membersCut = 0;        // members beyond maxGroupMembers on their line
  size_t answerMembers = 0;     // members that give an answer key
  size_t ellipsisValues = 0;    // word parts such as "Deputat..." and "etwas ... tun"
  size_t symbolValues = 0;      // symbols and unit signs: "' (Einheitenzeichen)"
  size_t giveAwayValues = 0;  // clues left out for an answer because they hold it or it holds them
  DroppedAnswers answersLeftOut;
  ChoiceReport choices;
  OtherReport other;
  size_t longValues = 0;  // values longer than maxClueLength when shown
  size_t unknownAbbreviationValues = 0;
  std::vector<UnknownAbbreviation> unknownAbbreviations;  // most frequent first
  std::vector<BlockReport> blocks;                        // A..Z
};

struct Conversion {
  std::string source;  // UTF-8 dictionary source
  ConversionReport report;
  // Every answer the blocks hold, one per line in block order, with all the
  // clues it was ranked with, best first, each with its source:
  // "HAUS<TAB>Gebäude [thesaurus] | Heim [thesaurus] | ...".
  // For reading the dictionary's clues by hand.
  std::string answerListing;
};

// The whole conversion. The abbreviation list must be one that parsed
// without errors. The result depends only on the input texts and limits.
Conversion convertThesaurus(std::string_view thesaurusUtf8,
                            const std::vector<Abbreviation>& abbreviations,
                            const std::vector<OffensiveWord>& offensive = {},
                            const Limits& limits = {}, const std::vector<ClueChoice>& choices = {},
                            const OtherSources& other = {});

// The report as lines of UTF-8 text, kept in a file beside the data.
std::string formatReport(const ConversionReport& report, const Limits& limits = {});
// One line for the build log.
std::string formatSummary(const ConversionReport& report);

// The rules for single members, on CP437 text; exposed for the tests.

// The crossword answer a member gives: one word once parenthesised parts are
// removed, folded to capitals A..Z (umlauts written out, hyphens dropped).
std::optional<std::string> answerKey(std::string_view member,
                                     size_t maxKeyLength = Limits{}.maxKeyLength);

// Where a clue comes from, for reading the answers' clues.
enum class ClueSource { Thesaurus, OurChoice, OurList, Ding, Freedict };
const char* sourceName(ClueSource source);

struct Clue {
  std::string text;   // the value as stored
  std::string shown;  // the value with its abbreviations written out
  ClueSource source = ClueSource::Thesaurus;
};

enum class ClueRejection { None, Empty, Ellipsis, Symbol, UnknownAbbreviation, TooLong };

struct ClueResult {
  std::optional<Clue> clue;
  ClueRejection rejection = ClueRejection::None;
  std::string unknownAbbreviation;  // for UnknownAbbreviation
};

// A member made into a value: editorial marks removed, blanks collapsed,
// abbreviations checked against the list and set apart by a blank where a
// letter follows their dot, sentence-end dots removed.
ClueResult makeClue(std::string_view member, const std::vector<Abbreviation>& abbreviations);

}  // namespace quiblox::thesaurus
