// The units of the thesaurus converter and what they share. Each unit has
// its own file:
//   thesaurus_text.cpp    helpers on CP437 text: folding, words, labels
//   thesaurus_parse.cpp   our lists and the thesaurus read into members and
//                         groups, each member judged by its labels
//   thesaurus_filter.cpp  what keeps a word out: offensive words, clues that
//                         give the answer away, variants, symbols, answers
//                         without a clue a puzzle prints
//   thesaurus_rank.cpp    the order of an answer's clues (one comparator) and
//                         of a definition key's answers
//   thesaurus_budget.cpp  what each letter block holds
//   thesaurus_report.cpp  the report of what was kept and dropped
// thesaurus_converter.cpp ties them together. The rules are described at the
// top of thesaurus_converter.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "thesaurus_converter.h"

namespace quiblox::thesaurus {

constexpr size_t kMaxAbbreviationLength = 20;
constexpr size_t kMaxExpansionLength = 40;
constexpr size_t kMaxEntryLength = 255;
constexpr size_t kMaxHeaderLines = 40;
constexpr size_t kMaxHeaderLineLength = 200;
constexpr uint8_t kCp437NoBreakSpace = 255;
// A clue word used this often counts as common; beyond it, how often says
// little more, and very common words ("aber", "Zeit") often stand in a far
// sense of the answer.
constexpr size_t kCommonEnough = 4;
// Answers of up to this many letters are kept even with a remote clue.
constexpr size_t kShortAnswer = 4;
// An answer whose word this many members of the thesaurus use is a word in
// common use, kept even with a technical or foreign clue.
constexpr size_t kUsedOften = 3;

// --- text ---------------------------------------------------------------

bool isFoldLetter(char c);
std::string_view trimBlanks(std::string_view s);
// Lines without their LF or CR LF.
std::vector<std::string_view> splitLines(std::string_view text);
std::vector<std::string_view> splitMembers(std::string_view line);
std::string fold(std::string_view s);
// The maximal runs of capitals A..Z in a folded text.
std::vector<std::string> capitalWords(std::string_view folded);
// Letters joined across a hyphen, so that "E-Mail" holds the word EMAIL.
std::string withoutInnerHyphens(std::string_view s);
std::string toUtf8(std::string_view cp437Text);
std::string collapseBlanks(std::string_view s);
size_t firstControlCharacter(std::string_view line);
bool holdsAny(std::string_view text, std::initializer_list<std::string_view> parts);
// The parts of a member in parentheses, joined: "(ugs., abwertend)".
std::string labelsOf(std::string_view member);
// The member without its parenthesised parts, blanks collapsed.
std::string bareOf(std::string_view member);
// The folded words of a text, hyphens both kept and dropped.
std::vector<std::string> foldedWordsOf(std::string_view text);
size_t groupsOf(const std::map<std::string, size_t>& counts, const std::string& folded);

// --- parse --------------------------------------------------------------

// The lines of one of our own lists that carry content, as CP437, each with
// its number and the prefix of its error messages ("line 3: ").
struct ListLine {
  size_t number;
  std::string where;
  std::string text;
};

std::vector<ListLine> readListLines(std::string_view utf8, std::vector<std::string>& errors);

// Which sense of a word a group stands for, seen from one of its members:
// the thesaurus marks a word's main form "(Hauptform)"; a word with a usage
// label ("Schnee (ugs.)" among the drugs) stands there in a side sense.
enum class Sense { Main, Plain, Side };
Sense senseOf(std::string_view labels);

// How good a clue reads in a printed puzzle: a plain word or phrase; one
// with a mild label or context; one from colloquial speech, a trade or
// another language; one that is regional, old or rare, which most solvers
// would not know ("Gerner (österr.)" for BEINHAUS); one without small
// letters ("PKW", "JVA"), an abbreviation itself.
enum class Clarity { Plain, Labelled, Register, Remote, Symbol };
Clarity clarityOf(const Clue& clue);

// The grammatical gender a member is labelled with: "Anleiter (männl.)" is
// no clue for TUTORIN, which the thesaurus labels "(weibl.)".
enum class Gender { None, Male, Female };
Gender genderOf(std::string_view labels);

// Whether a member's parentheses hold a context that narrows the word to
// one of its senses ("Fahne (zum Befestigen)").
bool narrowedBy(std::string_view labels);

// A definition key a clue would use, or none.
std::optional<std::string> definitionKey(std::string_view member, const Limits& limits);

// A member made into a clue of at most `longest` characters, stored and shown.
ClueResult clueWithin(std::string_view member, const std::vector<Abbreviation>& abbreviations,
                      size_t longest);
// The longest clue an entry can hold.
size_t longestClueOf(const Limits& limits);

struct Member {
  std::optional<std::string> key;         // the answer it gives
  std::optional<Clue> clue;               // the clue it gives
  std::optional<std::string> definition;  // the definition key it gives (CP437)
  Sense sense = Sense::Plain;
  Clarity clarity = Clarity::Plain;
  Gender gender = Gender::None;
  std::string folded;                    // of the clue as shown, for merging equal clues
  std::string foldedBare;                // of the member without labels, for counting its groups
  std::vector<std::string> foldedWords;  // of the clue, hyphens both kept and dropped
  size_t words = 1;                      // of the clue as shown
  size_t word = 0;        // the number of its bare form among all members' bare forms
  bool narrowed = false;  // carries a context that narrows its sense: "Fahne (zum Befestigen)"
};

struct Group {
  std::vector<Member> members;
};

// The thesaurus as read: its groups, where each answer and definition key
// stands, and how often each folded word is used.
struct ParsedThesaurus {
  std::vector<Group> groups;
  std::map<std::string, std::vector<size_t>> groupsOfKey;
  std::map<std::string, std::vector<size_t>> groupsOfDefinition;
  std::map<std::string, size_t>
      wordUses;  // folded word -> members that use it, as themselves or in a phrase
  std::map<std::string, UnknownAbbreviation> unknown;
  std::vector<std::string_view> header;  // the thesaurus's own header lines, to be copied
  size_t words = 0;                      // bare forms numbered
};

// Reads the thesaurus's lines into groups of members, counting in the report
// what was unusable, offensive or rejected as a clue; numbers every member's
// bare form.
ParsedThesaurus readThesaurus(std::string_view thesaurusUtf8,
                              const std::vector<Abbreviation>& abbreviations,
                              const std::vector<OffensiveWord>& offensive, const Limits& limits,
                              ConversionReport& report);

// --- filter -------------------------------------------------------------

// The thesaurus's own marks for coarse, vulgar and derogatory words.
bool markedOffensive(std::string_view labels);
bool onOffensiveList(const std::vector<std::string>& foldedWords,
                     const std::vector<OffensiveWord>& list);
// Whether one text gives the other away.
bool givesAway(const std::vector<std::string>& foldedWords, size_t clueWords,
               const std::string& answer);
// Whether a clue is only another spelling or a near form of the answer.
bool spelledAlike(const std::vector<std::string>& foldedWords, const std::string& answer);
// A symbol, unit sign or formula rather than a word.
bool isSymbol(std::string_view text);
// Whether a clue is labelled as a word of a trade, a science or another language.
bool technicalOrForeign(const Clue& clue);

// --- rank ---------------------------------------------------------------

// The tier an entry is taken in when the budget is short: the answers and
// keys of our own lists first, then those of the thesaurus and the foreign
// words by their own ranks.
enum class Tier { Ours, Others };

struct Answer {
  std::string key;
  size_t groupCount = 0;
  std::vector<const Clue*> clues;  // best first
  Tier tier = Tier::Others;
};

struct Definition {
  std::string key;  // CP437, as a clue would write it
  size_t uses = 0;  // members that use its word: how common it is
  size_t words = 1;
  std::vector<std::string> answers;  // best first; a foreign word with its language: "END (engl.)"
  Tier tier = Tier::Others;
  size_t foreign = 0;  // foreign words among the answers: admitted beside the first synonyms
};

// The words that stand with a word in any of its groups, its company. A
// clue that shares a good part of its company with the answer shares the
// answer's sense; one whose company lies mostly elsewhere stands with the
// answer only in a side sense of its own ("Casino" among the canteens).
class Company {
 public:
  Company(const std::vector<Group>& groups, size_t words);
  // Marks the answer's company in its groups, and its own words.
  void markAnswer(const std::string& key, const std::vector<size_t>& groupIndexes);
  // Whether less than a third of the word's company, the answer left out,
  // is company of the marked answer too.
  bool distant(size_t word);

 private:
  const std::vector<size_t>& companionsOf(size_t word);

  const std::vector<Group>& groups_;
  std::vector<std::vector<size_t>> groupsOfWord_;
  std::vector<std::vector<size_t>> companions_;
  std::vector<bool> known_;
  std::vector<uint32_t> mark_;
  std::vector<uint32_t> own_;
  uint32_t epoch_ = 0;
};

// Clues that took their answer's labels, kept for the whole conversion.
struct LabelledClues {
  std::deque<Clue> clues;
  size_t longest;  // characters a clue may have as shown or stored
};

// One of our own choices, with the clue it names as the converter keeps
// clues.
struct Chosen {
  const ClueChoice* choice;
  Clue clue;
};

// What ranking the clues of all answers shares.
struct Ranking {
  const ParsedThesaurus& thesaurus;
  Company& company;
  const Limits& limits;
  LabelledClues& labelled;
  ConversionReport& report;  // clues given away, answers left out, choices used
};

// Clues for an answer, best first; none when the answer is left out.
std::vector<const Clue*> cluesFor(const std::string& key, const std::vector<size_t>& groupIndexes,
                                  const Chosen* chosen, Ranking& ranking);

// Answers for a definition key, best first.
std::vector<std::string> answersFor(const std::string& definitionKey,
                                    const std::vector<size_t>& groupIndexes,
                                    const ParsedThesaurus& thesaurus, const Limits& limits,
                                    const std::map<std::string, Chosen>& chosenFor);

// --- other sources -----------------------------------------------------

// Adds what our category and country lists, Ding and FreeDict give to the
// answers and definition keys of the thesaurus. Clues it makes are kept in
// `store`.
void addOtherSources(const OtherSources& other, const ParsedThesaurus& thesaurus,
                     const Limits& limits, const std::vector<OffensiveWord>& offensive,
                     const std::vector<Abbreviation>& abbreviations, std::vector<Answer>& answers,
                     std::vector<Definition>& definitions, std::deque<Clue>& store,
                     OtherReport& report);

// --- budget -------------------------------------------------------------

// An entry taken into a block, with how many of its values it holds.
struct Admitted {
  const std::string* key;  // for the order within the block
  const Answer* answer = nullptr;
  const Definition* definition = nullptr;
  size_t taken = 1;
  bool closed = false;
  size_t values() const { return answer ? answer->clues.size() : definition->answers.size(); }
  size_t valueBytes(size_t i) const {
    return answer ? answer->clues[i]->text.size() : definition->answers[i].size();
  }
};

// Fills one letter block; the entries in their order within the block.
std::vector<Admitted> fillBlock(std::vector<const Answer*> answers,
                                std::vector<const Definition*> definitions, const Limits& limits,
                                BlockReport& report);

}  // namespace quiblox::thesaurus
