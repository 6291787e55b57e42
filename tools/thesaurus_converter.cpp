// Converts OpenThesaurus into the dictionary entry source.
//
// The thesaurus holds synonym groups, one per line, members separated by
// ';', with usage labels and context in parentheses: "abdüsen (ugs.)",
// "(von etwas) fortfahren". A crossword dictionary wants the opposite
// shape: an answer in capitals with clues for it. The rules:
//
// Answers (keys). A member gives an answer when, with its parenthesised
// parts removed (a part counts only when it stands apart, so
// "Pfeifenwichs(er)" gives none), it is one word of letters, hyphens allowed
// between letters. The answer is that word without its hyphens, folded as
// the program folds search texts (capitals, umlauts written out, accents
// removed): "abdüsen (ugs.)" gives ABDUESEN, "E-Mail" gives EMAIL. It must
// come out as 2 to 30 capitals A..Z, so "Ørsted" or "geht's" give none.
//
// Clues (values). Every other member of the group is a clue for the
// answer, in its own spelling with its labels, so that the search writes
// the labels' abbreviations out when it shows them. A clue is left out when
// it gives the answer away (it is the answer after folding or holds it as a
// word: "Ruhe und Frieden" for RUHE), when it is a word part ("Deputat..."),
// when it is longer than 49 characters as shown (abbreviations written out:
// it would not fit the definition column), or when it holds an abbreviation
// the list does not know. The program takes any run of letters directly
// before a dot for an abbreviation, so every such run in a clue must be in
// the list: a dot that ends a phrase ("Das geht dich nichts an.") is
// removed, and "z.B." becomes "z. B." (the program would otherwise read
// "zumB." after writing out "z."). The editorial mark "(Hauptform)" is
// removed too.
//
// Merging and order. An answer that stands in several groups gets one
// entry with the clues of all of them. Its clues are ordered so that every
// group's best clue comes before any group's second best, and so on: within
// that, plain clues first, then those with parentheses, then those without
// small letters ("PKW": abbreviations and symbols); then the shorter as
// shown, then by their bytes. Clues that hold the answer as the head or
// tail of a compound ("Hauskatze" for KATZE; answers of three letters or
// more) come after all others: they are taken only where nothing better is
// at hand ("Haifisch" for HAI). Clues that show the same text once folded are
// kept once. At most 8 clues per answer. Nothing depends on hash order or on
// the order of the lines.
//
// Block budget. All answers of a letter go to one block of at most 65,520
// bytes; we stop at 65,000. Answers are admitted in this order: 2 to 15
// letters before longer ones, then answers standing in more groups first,
// then shorter first, then alphabetically. Each is admitted with its first
// two clues (or one, if two do not fit; an answer that does not fit with one
// is dropped, later smaller ones may still fit). Room left over goes to
// further clues round by round: every admitted answer's third clue in the
// same order, then the fourth, up to eight. Within the block the answers
// stand alphabetically.
//
// Abbreviations. Our list (data/abbreviations.txt) becomes the abbreviation
// section, ordered by the folded first letter (the program stops walking
// the list at the first record past the letter). Every expansion must begin
// with the same folded letter as its abbreviation: the program finds a
// record through the expansion's first letter.
//
// Robustness. Members that are not UTF-8, hold characters outside code page
// 437, control characters or '=' are dropped; empty members are skipped;
// members of a line beyond the 200th are ignored.
#include "thesaurus_converter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <tuple>

#include "platform/cp437.h"
#include "base/text.h"

namespace quiblox::thesaurus {
namespace {

constexpr size_t kMaxAbbreviationLength = 20;
constexpr size_t kMaxExpansionLength = 40;
constexpr size_t kMaxEntryLength = 255;
constexpr size_t kMaxHeaderLines = 40;
constexpr size_t kMaxHeaderLineLength = 200;
constexpr uint8_t kCp437NoBreakSpace = 255;

bool isFoldLetter(char c) { return isCapital(foldChar(byteOf(c))); }

std::string_view trimBlanks(std::string_view s) {
  size_t first = 0;
  while (first < s.size() && (s[first] == ' ' || s[first] == '\t')) ++first;
  size_t last = s.size();
  while (last > first && (s[last - 1] == ' ' || s[last - 1] == '\t')) --last;
  return s.substr(first, last - first);
}

// Lines without their LF or CR LF.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::vector<std::string_view> splitMembers(std::string_view line) {
  std::vector<std::string_view> members;
  size_t start = 0;
  while (true) {
    size_t end = line.find(';', start);
    if (end == std::string_view::npos) {
      members.push_back(line.substr(start));
      return members;
    }
    members.push_back(line.substr(start, end - start));
    start = end + 1;
  }
}

std::string fold(std::string_view s) {
  // foldForSearch stops at 255 characters; clues are far shorter.
  return foldForSearch(s, static_cast<int>(std::min(s.size(), kMaxEntryLength)));
}

// The maximal runs of capitals A..Z in a folded text.
std::vector<std::string> capitalWords(std::string_view folded) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < folded.size()) {
    if (!isCapital(byteOf(folded[i]))) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < folded.size() && isCapital(byteOf(folded[i]))) ++i;
    words.emplace_back(folded.substr(start, i - start));
  }
  return words;
}

// Letters joined across a hyphen, so that "E-Mail" holds the word EMAIL.
std::string withoutInnerHyphens(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    bool inner = s[i] == '-' && i > 0 && i + 1 < s.size() && isFoldLetter(s[i - 1]) && isFoldLetter(s[i + 1]);
    if (!inner) out.push_back(s[i]);
  }
  return out;
}

const Abbreviation* findAbbreviation(const std::vector<Abbreviation>& list, std::string_view text) {
  for (const Abbreviation& a : list)
    if (a.abbreviation == text) return &a;
  return nullptr;
}

std::string toUtf8(std::string_view cp437Text) { return cp437::toUtf8(cp437Text); }

// "(Hauptform)" tells the thesaurus's editors which variant is the main
// one; as part of a clue it is noise.
std::string withoutEditorialMarks(std::string_view member) {
  static constexpr std::string_view kMainForm = "(Hauptform)";
  std::string out(member);
  for (size_t at = out.find(kMainForm); at != std::string::npos; at = out.find(kMainForm))
    out.erase(at, kMainForm.size());
  return out;
}

std::string collapseBlanks(std::string_view s) {
  std::string out;
  for (char c : trimBlanks(s)) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out.push_back(c);
  }
  return out;
}

// Whether the text after a dot is nothing but labels in parentheses, as
// in "Das geht dich nichts an. (ugs.)".
bool onlyLabelsFollow(std::string_view rest) {
  rest = trimBlanks(rest);
  while (!rest.empty()) {
    if (rest.front() != '(') return false;
    size_t close = rest.find(')');
    if (close == std::string_view::npos) return false;
    rest = trimBlanks(rest.substr(close + 1));
  }
  return true;
}

}  // namespace

AbbreviationList parseAbbreviationList(std::string_view utf8) {
  AbbreviationList list;
  std::map<std::string, size_t> definedIn;
  std::vector<std::string_view> lines = splitLines(utf8);
  for (size_t index = 0; index < lines.size(); ++index) {
    const std::string where = "line " + std::to_string(index + 1) + ": ";
    std::string_view line = trimBlanks(lines[index]);
    if (line.empty() || line.front() == '#') continue;
    std::optional<std::string> text = cp437::fromUtf8(line);
    if (!text) {
      list.errors.push_back(where + "not UTF-8, or a character outside code page 437");
      continue;
    }
    size_t equals = text->find('=');
    if (equals == std::string::npos) {
      list.errors.push_back(where + "expected abbreviation=expansion");
      continue;
    }
    std::string abbreviation(trimBlanks(std::string_view(*text).substr(0, equals)));
    std::string expansion(trimBlanks(std::string_view(*text).substr(equals + 1)));
    const std::string shown = "\"" + toUtf8(abbreviation) + "\" ";
    bool lettersThenDot = abbreviation.size() >= 2 && abbreviation.back() == '.' &&
                          std::all_of(abbreviation.begin(), abbreviation.end() - 1, isFoldLetter);
    if (!lettersThenDot) {
      list.errors.push_back(where + shown + "must be letters followed by one dot");
    } else if (abbreviation.size() > kMaxAbbreviationLength) {
      list.errors.push_back(where + shown + "is longer than 20 characters");
    } else if (expansion.empty() || expansion.size() > kMaxExpansionLength) {
      list.errors.push_back(where + shown + "needs an expansion of 1 to 40 characters");
    } else if (expansion.find_first_of(".=") != std::string::npos) {
      list.errors.push_back(where + shown + "has a dot or '=' in its expansion");
    } else if (foldChar(byteOf(expansion.front())) != foldChar(byteOf(abbreviation.front()))) {
      list.errors.push_back(where + shown +
                            "and its expansion begin with different letters: the program could never "
                            "write it out");
    } else if (auto [at, fresh] = definedIn.emplace(abbreviation, index + 1); !fresh) {
      list.errors.push_back(where + shown + "is already defined in line " + std::to_string(at->second));
    } else {
      list.entries.push_back({abbreviation, expansion});
    }
  }
  return list;
}

std::optional<std::string> answerKey(std::string_view member, size_t maxKeyLength) {
  // Parenthesised parts that stand apart become blanks.
  std::string outside;
  for (size_t i = 0; i < member.size(); ++i) {
    if (member[i] != '(') {
      outside.push_back(member[i]);
      continue;
    }
    size_t close = member.find(')', i);
    bool apart = (i == 0 || member[i - 1] == ' ') && close != std::string_view::npos &&
                 member.find('(', i + 1) > close && (close + 1 == member.size() || member[close + 1] == ' ');
    if (!apart) return std::nullopt;
    outside.push_back(' ');
    i = close;
  }
  std::string_view word = trimBlanks(outside);
  if (word.empty() || !isFoldLetter(word.front()) || !isFoldLetter(word.back())) return std::nullopt;
  std::string letters;
  for (size_t i = 0; i < word.size(); ++i) {
    if (isFoldLetter(word[i])) {
      letters.push_back(word[i]);
    } else if (word[i] != '-' || !isFoldLetter(word[i + 1])) {  // the last is a letter
      return std::nullopt;
    }
  }
  if (letters.size() > maxKeyLength) return std::nullopt;
  std::string key = fold(letters);
  if (key.size() < 2 || key.size() > maxKeyLength || !isCapitalWord(key)) return std::nullopt;
  return key;
}

ClueResult makeClue(std::string_view member, const std::vector<Abbreviation>& abbreviations) {
  ClueResult result;
  std::string text = collapseBlanks(withoutEditorialMarks(member));
  bool hasLetterOrDigit = std::any_of(text.begin(), text.end(), [](char c) {
    return isFoldLetter(c) || (c >= '0' && c <= '9');
  });
  if (text.size() < 2 || !hasLetterOrDigit) {
    result.rejection = ClueRejection::Empty;
    return result;
  }

  std::string clue;
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '.') {
      clue.push_back(c);
      shown.push_back(c);
      continue;
    }
    size_t runStart = clue.size();
    while (runStart > 0 && isFoldLetter(clue[runStart - 1])) --runStart;
    if (runStart == clue.size()) {  // no letters before it: not an abbreviation
      clue.push_back(c);
      shown.push_back(c);
      continue;
    }
    std::string run = clue.substr(runStart) + ".";
    if (const Abbreviation* known = findAbbreviation(abbreviations, run)) {
      clue.push_back('.');
      shown.resize(shown.size() - (run.size() - 1));
      shown += known->expansion;
      // Once the program has written the abbreviation out it does not look
      // at the next character, and a letter there would join the following
      // run: "z.B." would read "zumB.".
      if (i + 1 < text.size() && isFoldLetter(text[i + 1])) {
        clue.push_back(' ');
        shown.push_back(' ');
      }
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '.') {
      result.rejection = ClueRejection::Ellipsis;
      return result;
    }
    bool phrase = clue.find(' ') < runStart;
    if (phrase && onlyLabelsFollow(std::string_view(text).substr(i + 1))) continue;  // a sentence ends
    result.rejection = ClueRejection::UnknownAbbreviation;
    result.unknownAbbreviation = run;
    return result;
  }
  if (trimBlanks(clue).size() != clue.size()) clue = collapseBlanks(clue);
  if (trimBlanks(shown).size() != shown.size()) shown = collapseBlanks(shown);
  result.clue = Clue{clue, shown};
  return result;
}

namespace {

// How clear a clue is: a plain word or phrase; one with labels or context
// in parentheses; one without small letters ("PKW", "JVA", "1000"), which
// is an abbreviation or a symbol itself.
enum class Clarity { Plain, Labelled, Symbol };

bool isLowerCaseLetter(char c) {
  uint8_t b = byteOf(c);
  if (b >= 'a' && b <= 'z') return true;
  static constexpr std::string_view kUpperAccented = "\x80\x8E\x8F\x90\x92\x99\x9A\xA5";
  return b >= 128 && isFoldLetter(c) && kUpperAccented.find(c) == std::string_view::npos;
}

Clarity clarityOf(std::string_view text) {
  if (std::none_of(text.begin(), text.end(), isLowerCaseLetter)) return Clarity::Symbol;
  return text.find('(') == std::string_view::npos ? Clarity::Plain : Clarity::Labelled;
}

struct Member {
  std::optional<std::string> key;
  std::optional<Clue> clue;
  Clarity clarity = Clarity::Plain;
  std::string folded;                   // of the clue as shown, for merging equal clues
  std::vector<std::string> foldedWords; // of the clue, hyphens both kept and dropped
};

struct Group {
  std::vector<Member> members;
};

struct Answer {
  std::string key;
  size_t groupCount = 0;
  std::vector<const Clue*> clues;  // best first
};

struct Candidate {
  bool compound;
  size_t rankInGroup;
  const Member* member;
};

bool clueBefore(const Member& a, const Member& b) {
  return std::tuple(a.clarity, a.clue->shown.size(), a.clue->text) <
         std::tuple(b.clarity, b.clue->shown.size(), b.clue->text);
}

// How much of the answer a clue gives away: nothing; the answer as the
// head or tail of a compound ("Hauskatze" for KATZE, "Barthaar" for BART;
// only for answers of three letters or more); or the answer itself, as the
// member or as a word of the clue ("Ruhe und Frieden" for RUHE).
enum class GivesAway { Nothing, Compound, Answer };

GivesAway givesAway(const Member& m, const std::string& key) {
  if (m.key && *m.key == key) return GivesAway::Answer;
  GivesAway most = GivesAway::Nothing;
  for (const std::string& word : m.foldedWords) {
    if (word == key) return GivesAway::Answer;
    if (key.size() >= 3 && word.size() > key.size() && (word.starts_with(key) || word.ends_with(key)))
      most = GivesAway::Compound;
  }
  return most;
}

std::vector<const Clue*> cluesFor(const std::string& key, const std::vector<size_t>& groupIndexes,
                                  const std::vector<Group>& groups, size_t maxClues) {
  std::vector<Candidate> candidates;
  std::vector<const Member*> ofGroup[2];  // clues that give nothing away, compounds
  for (size_t g : groupIndexes) {
    for (auto& list : ofGroup) list.clear();
    for (const Member& m : groups[g].members) {
      if (!m.clue) continue;
      GivesAway away = givesAway(m, key);
      if (away != GivesAway::Answer) ofGroup[away == GivesAway::Compound].push_back(&m);
    }
    for (bool compound : {false, true}) {
      std::vector<const Member*>& list = ofGroup[compound];
      std::sort(list.begin(), list.end(), [](const Member* a, const Member* b) { return clueBefore(*a, *b); });
      for (size_t rank = 0; rank < list.size(); ++rank) candidates.push_back({compound, rank, list[rank]});
    }
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.compound != b.compound) return b.compound;
    if (a.rankInGroup != b.rankInGroup) return a.rankInGroup < b.rankInGroup;
    return clueBefore(*a.member, *b.member);
  });
  std::vector<const Clue*> clues;
  std::vector<const std::string*> seen;
  for (const Candidate& c : candidates) {
    if (clues.size() == maxClues) break;
    bool again = std::any_of(seen.begin(), seen.end(), [&](const std::string* s) { return *s == c.member->folded; });
    if (again) continue;
    seen.push_back(&c.member->folded);
    clues.push_back(&*c.member->clue);
  }
  return clues;
}

size_t baseCost(const Answer& a) { return 1 + a.key.size() + 1 + a.clues[0]->text.size(); }
size_t continuationCost(const Clue& c) { return 1 + 1 + c.text.size(); }

struct Admitted {
  const Answer* answer;
  size_t taken;
  bool closed = false;
};

// Fills one letter block by the admission rules above.
std::vector<Admitted> fillBlock(std::vector<const Answer*> answers, const Limits& limits, BlockReport& report) {
  std::sort(answers.begin(), answers.end(), [&](const Answer* a, const Answer* b) {
    auto rank = [&](const Answer* x) {
      return std::tuple(x->key.size() > limits.preferredMaxKeyLength, -static_cast<long>(x->groupCount),
                        x->key.size(), std::string_view(x->key));
    };
    return rank(a) < rank(b);
  });
  std::vector<Admitted> admitted;
  size_t used = 0;
  for (const Answer* a : answers) {
    size_t cost = baseCost(*a);
    size_t taken = 1;
    size_t wanted = std::min(limits.firstValues, a->clues.size());
    size_t more = 0;
    for (size_t i = 1; i < wanted; ++i) more += continuationCost(*a->clues[i]);
    if (used + cost + more <= limits.blockBudget) {
      cost += more;
      taken = std::max<size_t>(wanted, 1);
    } else if (used + cost > limits.blockBudget) {
      ++report.keysDropped;
      continue;
    }
    used += cost;
    admitted.push_back({a, taken});
  }
  for (size_t round = 1; round < limits.maxValuesPerKey; ++round) {
    for (Admitted& entry : admitted) {
      if (entry.closed || entry.taken != round || round >= entry.answer->clues.size()) continue;
      size_t cost = continuationCost(*entry.answer->clues[round]);
      if (used + cost > limits.blockBudget) {
        entry.closed = true;
        continue;
      }
      used += cost;
      ++entry.taken;
    }
  }
  report.bytes = used;
  for (const Admitted& entry : admitted) {
    ++report.keys;
    report.continuations += entry.taken - 1;
    report.valuesDropped += entry.answer->clues.size() - entry.taken;
    report.longestKey = std::max(report.longestKey, entry.answer->key.size());
  }
  std::sort(admitted.begin(), admitted.end(),
            [](const Admitted& a, const Admitted& b) { return a.answer->key < b.answer->key; });
  return admitted;
}

void writeHeader(std::string& out, const std::vector<std::string_view>& thesaurusHeader) {
  out +=
      "# QUIBLOX dictionary entries, made by the thesaurus converter from OpenThesaurus,\n"
      "# the German thesaurus of www.openthesaurus.de (GNU LGPL 2.1 or later; see\n"
      "# OPENTHESAURUS-LICENSE.txt). Made anew at every build: do not edit.\n";
  if (thesaurusHeader.empty()) return;
  out += "#\n# The thesaurus's own header:\n";
  for (std::string_view line : thesaurusHeader) {
    out += '#';
    if (line.size() > 1) out += "  " + std::string(line.substr(1));
    out += '\n';
  }
}

void writeAbbreviations(std::string& out, const std::vector<Abbreviation>& abbreviations) {
  std::vector<const Abbreviation*> ordered;
  for (const Abbreviation& a : abbreviations) ordered.push_back(&a);
  std::stable_sort(ordered.begin(), ordered.end(), [](const Abbreviation* a, const Abbreviation* b) {
    return foldChar(byteOf(a->abbreviation.front())) < foldChar(byteOf(b->abbreviation.front()));
  });
  out += "\n[abbreviations]\n";
  for (const Abbreviation* a : ordered) out += toUtf8(a->abbreviation) + "=" + toUtf8(a->expansion) + "\n";
}

ClueResult clueWithin(std::string_view member, const std::vector<Abbreviation>& abbreviations, size_t longest) {
  ClueResult tooLong;
  tooLong.rejection = ClueRejection::TooLong;
  if (member.size() > kMaxEntryLength) return tooLong;
  ClueResult result = makeClue(member, abbreviations);
  if (result.clue && (result.clue->shown.size() > longest || result.clue->text.size() > longest)) return tooLong;
  return result;
}

void tallyUnknown(std::map<std::string, UnknownAbbreviation>& unknown, const std::string& abbreviation,
                  std::string_view member) {
  UnknownAbbreviation& u = unknown[abbreviation];
  if (u.count++ == 0) {
    u.abbreviation = abbreviation;
    u.example = std::string(member);
  }
}

}  // namespace

Conversion convertThesaurus(std::string_view thesaurusUtf8, const std::vector<Abbreviation>& abbreviations,
                            const Limits& limits) {
  Conversion result;
  ConversionReport& report = result.report;
  std::vector<Group> groups;
  std::map<std::string, std::vector<size_t>> groupsOfKey;
  std::map<std::string, UnknownAbbreviation> unknown;
  std::vector<std::string_view> header;
  bool inHeader = true;

  for (std::string_view line : splitLines(thesaurusUtf8)) {
    if (!line.empty() && line.front() == '#') {
      bool copyable = inHeader && header.size() < kMaxHeaderLines && line.size() <= kMaxHeaderLineLength &&
                      cp437::fromUtf8(line).has_value() &&
                      std::none_of(line.begin(), line.end(), [](char c) { return byteOf(c) < 0x20; });
      if (copyable) header.push_back(line);
      continue;
    }
    if (trimBlanks(line).empty()) continue;
    inHeader = false;
    ++report.lines;

    Group group;
    std::vector<std::string> rejectedMembers;
    std::vector<ClueResult> rejections;
    size_t taken = 0;
    for (std::string_view raw : splitMembers(line)) {
      raw = trimBlanks(raw);
      if (raw.empty()) {
        ++report.emptyMembers;
        continue;
      }
      ++report.members;
      if (taken == limits.maxGroupMembers) {
        ++report.membersCut;
        continue;
      }
      ++taken;
      std::optional<std::string> text = cp437::fromUtf8(raw);
      bool usable = text && std::none_of(text->begin(), text->end(), [](char c) {
        uint8_t b = byteOf(c);
        return b < 0x20 || b == 0x7F || c == '=';
      });
      if (!usable) {
        ++report.badMembers;
        continue;
      }
      std::replace(text->begin(), text->end(), static_cast<char>(kCp437NoBreakSpace), ' ');

      Member m;
      m.key = answerKey(*text, limits.maxKeyLength);
      // Every stored entry, key and '=' included, must stay within 255 bytes.
      const size_t roomAfterKey =
          limits.maxKeyLength < kMaxEntryLength - 1 ? kMaxEntryLength - 1 - limits.maxKeyLength : 0;
      const size_t longestClue = std::min(limits.maxClueLength, roomAfterKey);
      ClueResult clue = clueWithin(*text, abbreviations, longestClue);
      if (clue.clue) {
        m.clarity = clarityOf(clue.clue->text);
        m.folded = fold(clue.clue->shown);
        // As stored and as shown: "Bd." is no clue for BAND.
        for (const std::string* form : {&clue.clue->text, &clue.clue->shown}) {
          for (std::string& w : capitalWords(fold(*form))) m.foldedWords.push_back(w);
          for (std::string& w : capitalWords(fold(withoutInnerHyphens(*form)))) m.foldedWords.push_back(w);
        }
        m.clue = std::move(clue.clue);
      } else if (clue.rejection != ClueRejection::None) {
        rejectedMembers.push_back(*text);
        rejections.push_back(std::move(clue));
      }
      group.members.push_back(std::move(m));
    }

    std::vector<std::string> keys;
    for (const Member& m : group.members)
      if (m.key) keys.push_back(*m.key);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (keys.empty()) continue;  // nothing in it can be an answer

    report.answerMembers += static_cast<size_t>(
        std::count_if(group.members.begin(), group.members.end(), [](const Member& m) { return m.key.has_value(); }));
    for (size_t i = 0; i < rejections.size(); ++i) {
      if (rejections[i].rejection == ClueRejection::Ellipsis) ++report.ellipsisValues;
      if (rejections[i].rejection == ClueRejection::TooLong) ++report.longValues;
      if (rejections[i].rejection == ClueRejection::UnknownAbbreviation) {
        ++report.unknownAbbreviationValues;
        tallyUnknown(unknown, rejections[i].unknownAbbreviation, rejectedMembers[i]);
      }
    }
    for (const std::string& key : keys) groupsOfKey[key].push_back(groups.size());
    groups.push_back(std::move(group));
  }

  std::vector<Answer> answers;
  answers.reserve(groupsOfKey.size());
  for (const auto& [key, groupIndexes] : groupsOfKey) {
    Answer a{key, groupIndexes.size(), cluesFor(key, groupIndexes, groups, limits.maxValuesPerKey)};
    if (!a.clues.empty()) answers.push_back(std::move(a));
  }

  writeHeader(result.source, header);
  writeAbbreviations(result.source, abbreviations);
  result.source += "\n[entries]\n";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    BlockReport block;
    block.letter = letter;
    std::vector<const Answer*> ofLetter;
    for (const Answer& a : answers)
      if (a.key.front() == letter) ofLetter.push_back(&a);
    block.candidates = ofLetter.size();
    for (const Admitted& entry : fillBlock(ofLetter, limits, block)) {
      const Answer& a = *entry.answer;
      result.source += a.key + "=" + toUtf8(a.clues[0]->text) + "\n";
      for (size_t i = 1; i < entry.taken; ++i) result.source += "=" + toUtf8(a.clues[i]->text) + "\n";
    }
    report.blocks.push_back(block);
  }

  for (auto& [text, u] : unknown) report.unknownAbbreviations.push_back(std::move(u));
  std::stable_sort(report.unknownAbbreviations.begin(), report.unknownAbbreviations.end(),
                   [](const UnknownAbbreviation& a, const UnknownAbbreviation& b) { return a.count > b.count; });
  return result;
}

std::string formatReport(const ConversionReport& report, const Limits& limits) {
  std::string out;
  char line[200];
  std::snprintf(line, sizeof line,
                "Thesaurus: %zu groups, %zu members (%zu unusable, %zu beyond %zu on a line), %zu empty "
                "members\n",
                report.lines, report.members, report.badMembers, report.membersCut, limits.maxGroupMembers,
                report.emptyMembers);
  out += line;
  std::snprintf(line, sizeof line,
                "Clues left out: %zu word parts (\"...\"), %zu longer than %zu characters, %zu with "
                "unknown abbreviations\n",
                report.ellipsisValues, report.longValues, limits.maxClueLength,
                report.unknownAbbreviationValues);
  out += line;
  out += "Block   bytes  entries (keys + more)  answers  dropped: answers  clues  longest\n";
  BlockReport total;
  for (const BlockReport& b : report.blocks) {
    std::snprintf(line, sizeof line, "  %c   %6zu  %6zu (%5zu + %5zu)  %7zu           %6zu %6zu  %7zu\n", b.letter,
                  b.bytes, b.keys + b.continuations, b.keys, b.continuations, b.candidates, b.keysDropped,
                  b.valuesDropped, b.longestKey);
    out += line;
    total.bytes += b.bytes;
    total.keys += b.keys;
    total.continuations += b.continuations;
    total.candidates += b.candidates;
    total.keysDropped += b.keysDropped;
    total.valuesDropped += b.valuesDropped;
  }
  std::snprintf(line, sizeof line, "Total %7zu  %6zu (%5zu + %5zu)  %7zu           %6zu %6zu\n", total.bytes,
                total.keys + total.continuations, total.keys, total.continuations, total.candidates,
                total.keysDropped, total.valuesDropped);
  out += line;
  if (report.unknownAbbreviations.empty()) {
    out += "Unknown abbreviations: none\n";
  } else {
    out += "Unknown abbreviations (their clues were left out):\n";
    for (const UnknownAbbreviation& u : report.unknownAbbreviations)
      out += "  " + toUtf8(u.abbreviation) + " x" + std::to_string(u.count) + "   e.g. " + toUtf8(u.example) + "\n";
  }
  return out;
}

}  // namespace quiblox::thesaurus
