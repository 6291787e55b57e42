// Converts OpenThesaurus into the dictionary entry source, in both
// directions: answer entries for the word search and the editor, definition
// entries for the search by definition.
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
// it gives the answer away (the answer folded is a word of it or a part of
// one, "Opernhaus" for OPER, or a word of it is a part of the answer, "Öl"
// for ERDOEL), when it is a fragment ("Deputat...", "etwas ... tun"), a
// symbol or unit sign ("' (Einheitenzeichen)", "C17H21NO4"), longer than 49
// characters as shown (abbreviations written out: it would not fit the
// definition column), or when it holds an abbreviation the list does not
// know. The program takes any run of letters directly before a dot for an
// abbreviation, so every such run in a clue must be in the list: a dot that
// ends a phrase ("Das geht dich nichts an.") is removed, and "z.B." becomes
// "z. B." (the program would otherwise read "zumB." after writing out
// "z."). The editorial mark "(Hauptform)" is removed too.
//
// Definition keys. The other direction: a member that is a word or a short
// phrase (up to three words of letters, 24 characters, labels removed, not
// all capitals, which the search would take for an answer) becomes a key
// "Narr" with the answers of its groups as values in capitals, "ESEL",
// "TOELPEL", none that it gives away or that gives it away.
//
// Offensive words. A member the thesaurus marks coarse, vulgar or
// derogatory ("derb", "vulg.", "abwertend", "beleidigend", ...) or that
// holds a word of our own list (data/offensive_words.txt) is dropped before
// anything else: it is never an answer, a clue or a definition key.
//
// Merging and order. An answer that stands in several groups gets one
// entry with the clues of all of them, best first: clues of groups where the
// answer is its main form or plain before those where it carries a usage
// label (a side sense, "Schnee (ugs.)" among the drugs) or a context that
// narrows it ("Fahne (zum Befestigen)", "(jemanden) bringen (zu)"; "(sich)"
// or "(etwas)" do not); then clues a puzzle prints as is before colloquial,
// trade, foreign, regional or old words and before a clue of the other
// grammatical gender ("Anleiter (männl.)" for TUTORIN); then a clue that
// meets the answer in two groups of its main senses before one that meets
// it once; then by the sense; then words of four to 18 letters before very
// short ones (which nearly always have many senses) and huge ones; then
// clues from the answer's main group, the largest where it stands plain,
// before those of its other groups ("immer" before "unbedingt" for STETS);
// then the group's main form ("(Hauptform)") first; then by how the clue
// reads (plain, labelled, colloquial/trade/foreign, regional/old/rare,
// abbreviations); then a clue that shares at least a third of its company
// (the words it stands with in any group) with the answer before one whose
// company lies elsewhere ("Kantine" before "Casino" for MENSA); then the
// commonly used (how many members of the thesaurus use the clue's word, up
// to 4) before the rare; then from the smaller group, the shorter as shown,
// then by their bytes. A clue that is only another spelling of the answer
// ("Panter" for PANTHER; a shared ending such as "-chen" does not count)
// comes after all others, and an answer with nothing better is left out.
// So is an answer of five letters or more whose best clue is regional, old
// or rare, an abbreviation or of the other gender, or technical or foreign
// while fewer than three members of the thesaurus use the answer's word
// ("purulent (fachspr.)" for EITRIG, not "Quercus (fachspr.)" for EICHE), or
// that is itself regional, old or rare wherever it stands ("Erchtag
// (bair.)"): the shorter ones are the common words a grid needs most. The
// report counts them all.
// Our own choices (data/clue_choices.txt), read by hand, come before all of
// this: the clue chosen for an answer goes first (the thesaurus's, or our
// own words where none of its clues will do), or the answer is left out,
// also among the answers of the definition keys.
// Clues that show the same text once folded are kept once; at most 8 per
// answer. The answers of a definition
// key: those of its main or plain sense first, of
// 3 to 12 letters before others, the commonly used first, then shorter,
// then alphabetically; at most 10. Nothing depends on hash order or on the
// order of the lines.
//
// Block budget. All entries of a letter go to one block of at most 65,520
// bytes; we stop at 65,000. Answer entries come first, within half of it
// (answerShare): answers of 3 to 12 letters before others, then answers
// standing in more groups first, then shorter first, then alphabetically,
// each with its best clue (an answer that does not fit is dropped; later
// smaller ones may still fit). Definition keys take the rest: single words
// before phrases, commonly used first, each with up to six answers. What is
// left goes round by round to further clues of the answers (every answer's
// second clue in rank order, then the third, ...), then to further answers
// of the keys. Within the block the entries stand by their folded key, an
// answer before a definition key that folds the same.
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
#include <deque>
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
// A clue word used this often counts as common; beyond it, how often says
// little more, and very common words ("aber", "Zeit") often stand in a far
// sense of the answer.
constexpr size_t kCommonEnough = 4;
// Answers of up to this many letters are kept even with a remote clue.
constexpr size_t kShortAnswer = 4;
// An answer whose word this many members of the thesaurus use is a word in
// common use, kept even with a technical or foreign clue.
constexpr size_t kUsedOften = 3;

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

// Whether a parenthesised part holds only the small words the thesaurus
// marks as optional: "(sich) stützen (auf)", "(ein) Geschäft", "(der)
// Dichterfürst", "(jemandes) erste Lebensjahre".
bool onlyOptionalWords(std::string_view inner) {
  // UTF-8 in this file; the member is CP437 by now.
  static const std::vector<std::string> kOptional = [] {
    std::vector<std::string> words;
    for (std::string_view w : {"sich", "etwas", "jemand", "jemanden", "jemandem", "jemandes", "es", "ein", "eine",
                               "einen", "einem", "einer", "eines", "der", "die", "das", "den", "dem", "des", "von",
                               "mit", "zu", "an", "auf", "aus", "für", "über", "um", "in", "bei", "nach", "sehr",
                               "so"})
      words.push_back(cp437::fromUtf8(w).value_or(std::string(w)));
    return words;
  }();
  bool any = false;
  size_t start = 0;
  while (start <= inner.size()) {
    size_t end = inner.find(' ', start);
    if (end == std::string_view::npos) end = inner.size();
    const std::string_view word = inner.substr(start, end - start);
    if (!word.empty()) {
      if (std::find(kOptional.begin(), kOptional.end(), word) == kOptional.end()) return false;
      any = true;
    }
    start = end + 1;
  }
  return any;
}

// "(Hauptform)" tells the thesaurus's editors which variant is the main
// one; as part of a clue it is noise. Brackets around words the thesaurus
// marks as optional are its editorial notation too: a puzzle prints "sich
// stützen auf", not "(sich) stützen (auf)".
std::string withoutEditorialMarks(std::string_view member) {
  static constexpr std::string_view kMainForm = "(Hauptform)";
  std::string out(member);
  for (size_t at = out.find(kMainForm); at != std::string::npos; at = out.find(kMainForm))
    out.erase(at, kMainForm.size());
  for (size_t open = out.find('('); open != std::string::npos; open = out.find('(', open + 1)) {
    const size_t close = out.find_first_of("()", open + 1);
    if (close == std::string::npos || out[close] != ')') continue;
    if (!onlyOptionalWords(std::string_view(out).substr(open + 1, close - open - 1))) continue;
    out.erase(close, 1);
    out.erase(open, 1);
  }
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

size_t firstControlCharacter(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (byteOf(line[i]) < 0x20 || byteOf(line[i]) == 0x7F) return i;
  return std::string_view::npos;
}

// A symbol, unit sign or formula rather than a word: "' (Einheitenzeichen)",
// "km/h (Einheitenzeichen)", "Cr (Symbol)", "C17H21NO4", "1000", "%". Only a
// label says so: "Anzeichen" and "Warenzeichen" are words.
bool isSymbol(std::string_view text) {
  std::string outside;  // the text without its parenthesised parts
  std::string inside;   // and those parts
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    else if (c == ')') depth = std::max(depth - 1, 0);
    else if (depth == 0) outside.push_back(c);
    else inside.push_back(c);
  }
  static constexpr std::string_view kSignLabels[] = {"Einheit", "zeichen", "Zeichen", "Symbol", "Formel"};
  for (std::string_view label : kSignLabels)
    if (inside.find(label) != std::string::npos) return true;
  bool twoLetters = false;
  bool digit = false;
  bool small = false;
  for (size_t i = 0; i < outside.size(); ++i) {
    if (i + 1 < outside.size() && isFoldLetter(outside[i]) && isFoldLetter(outside[i + 1])) twoLetters = true;
    if (outside[i] >= '0' && outside[i] <= '9') digit = true;
    uint8_t b = byteOf(outside[i]);
    if ((b >= 'a' && b <= 'z') || (b >= 128 && isFoldLetter(outside[i]))) small = true;
  }
  return !twoLetters || (digit && !small);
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
    // A tab or another control character would pass into the entry source,
    // which the dictionary compiler refuses, naming a line of a file the
    // user never edits: say so here, naming the line of this one.
    if (size_t at = firstControlCharacter(lines[index]); at != std::string_view::npos) {
      const char control = lines[index][at];
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(byteOf(control)));
      list.errors.push_back(where + "a control character (" + code + (control == '\t' ? ", a tab" : "") +
                            ") in column " + std::to_string(at + 1) + "; only printable characters are allowed");
      continue;
    }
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
  // "etwas ... tun", "Deputat...": a fragment, not a clue.
  if (text.find("..") != std::string::npos) {
    result.rejection = ClueRejection::Ellipsis;
    return result;
  }
  if (isSymbol(text)) {
    result.rejection = ClueRejection::Symbol;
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

// The lines of one of our own lists that carry content, as CP437, each with
// its number and the prefix of its error messages ("line 3: "); comments
// and blank lines are skipped, and lines that cannot be read are reported.
struct ListLine {
  size_t number;
  std::string where;
  std::string text;
};

std::vector<ListLine> readListLines(std::string_view utf8, std::vector<std::string>& errors) {
  std::vector<ListLine> result;
  std::vector<std::string_view> lines = splitLines(utf8);
  for (size_t index = 0; index < lines.size(); ++index) {
    std::string where = "line " + std::to_string(index + 1) + ": ";
    std::string_view line = trimBlanks(lines[index]);
    if (line.empty() || line.front() == '#') continue;
    if (firstControlCharacter(lines[index]) != std::string_view::npos) {
      errors.push_back(where + "a control character; only printable characters are allowed");
      continue;
    }
    std::optional<std::string> text = cp437::fromUtf8(line);
    if (!text) {
      errors.push_back(where + "not UTF-8, or a character outside code page 437");
      continue;
    }
    result.push_back({index + 1, std::move(where), std::move(*text)});
  }
  return result;
}

}  // namespace

OffensiveList parseOffensiveList(std::string_view utf8) {
  OffensiveList list;
  for (const ListLine& listLine : readListLines(utf8, list.errors)) {
    const std::string& where = listLine.where;
    OffensiveWord word;
    std::string_view rest = listLine.text;
    if (!rest.empty() && rest.front() == '*') {
      word.asTail = true;
      rest.remove_prefix(1);
    }
    if (!rest.empty() && rest.back() == '*') {
      word.asHead = true;
      rest.remove_suffix(1);
    }
    bool letters = !rest.empty() && rest.size() <= kMaxEntryLength && std::all_of(rest.begin(), rest.end(), isFoldLetter);
    if (!letters) {
      list.errors.push_back(where + "expected one word of letters, with '*' before or after it for compounds");
      continue;
    }
    word.folded = fold(rest);
    list.entries.push_back(std::move(word));
  }
  return list;
}

namespace {

// The parts of a member in parentheses, joined: "(ugs., abwertend)".
std::string labelsOf(std::string_view member) {
  std::string labels;
  int depth = 0;
  for (char c : member) {
    if (c == '(') ++depth;
    if (depth > 0) labels.push_back(c);
    if (c == ')') depth = std::max(depth - 1, 0);
  }
  return labels;
}

// The member without its parenthesised parts, blanks collapsed: the form a
// clue word takes as a definition key.
std::string bareOf(std::string_view member) {
  std::string bare;
  int depth = 0;
  for (char c : member) {
    if (c == '(') ++depth;
    if (depth == 0) bare.push_back(c);
    if (c == ')') depth = std::max(depth - 1, 0);
  }
  return collapseBlanks(bare);
}

// The thesaurus's own marks for coarse, vulgar and derogatory words.
bool markedOffensive(std::string_view labels) {
  static constexpr std::string_view kMarks[] = {"derb",        "vulg",        "abwertend",  "beleidigend",
                                                "Schimpfwort", "rassistisch", "pejorativ", "diskriminierend"};
  for (std::string_view mark : kMarks)
    if (labels.find(mark) != std::string_view::npos) return true;
  return false;
}

bool onOffensiveList(const std::vector<std::string>& foldedWords, const std::vector<OffensiveWord>& list) {
  for (const std::string& w : foldedWords) {
    for (const OffensiveWord& o : list) {
      if (w == o.folded) return true;
      if (w.size() <= o.folded.size()) continue;
      if (o.asHead && w.starts_with(o.folded)) return true;
      if (o.asTail && w.ends_with(o.folded)) return true;
      if (o.asHead && o.asTail && w.find(o.folded) != std::string::npos) return true;
    }
  }
  return false;
}

// Which sense of a word a group stands for, seen from one of its members:
// the thesaurus marks a word's main form "(Hauptform)"; a word with a usage
// label ("Schnee (ugs.)" among the drugs) stands there in a side sense.
enum class Sense { Main, Plain, Side };

Sense senseOf(std::string_view labels) {
  std::string rest(labels);
  static constexpr std::string_view kMainForm = "(Hauptform)";
  bool main = false;
  for (size_t at = rest.find(kMainForm); at != std::string::npos; at = rest.find(kMainForm)) {
    rest.erase(at, kMainForm.size());
    main = true;
  }
  // Grammatical context such as "(sich)" or "(etwas)" is no usage label; a
  // label holds a dot ("ugs.") or a word such as "veraltet".
  bool label = rest.find('.') != std::string::npos;
  static constexpr std::string_view kLabelWords[] = {"veraltet", "regional", "Jargon", "salopp", "Slang",
                                                     "scherzhaft", "ironisch", "variabel", "selten"};
  for (std::string_view word : kLabelWords)
    if (rest.find(word) != std::string::npos) label = true;
  if (label) return Sense::Side;
  return main ? Sense::Main : Sense::Plain;
}

// How good a clue reads in a printed puzzle: a plain word or phrase; one
// with a mild label or context; one from colloquial speech, a trade or
// another language; one that is regional, old or rare, which most solvers
// would not know ("Gerner (österr.)" for BEINHAUS); one without small
// letters ("PKW", "JVA"), an abbreviation itself.
enum class Clarity { Plain, Labelled, Register, Remote, Symbol };

bool isLowerCaseLetter(char c) {
  uint8_t b = byteOf(c);
  if (b >= 'a' && b <= 'z') return true;
  static constexpr std::string_view kUpperAccented = "\x80\x8E\x8F\x90\x92\x99\x9A\xA5";
  return b >= 128 && isFoldLetter(c) && kUpperAccented.find(c) == std::string_view::npos;
}

bool holdsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(),
                     [&](std::string_view part) { return text.find(part) != std::string_view::npos; });
}

// The clue as stored and as shown, its abbreviations written out: the labels
// are judged in the written-out form, folded ("(bair., österr.)" reads
// "(BAIRISCH, OESTERREICHISCH)").
Clarity clarityOf(const Clue& clue) {
  const std::string_view text = clue.text;
  if (std::none_of(text.begin(), text.end(), isLowerCaseLetter)) return Clarity::Symbol;
  const std::string labels = fold(labelsOf(clue.shown));
  if (labels.empty()) return Clarity::Plain;
  if (holdsAny(labels, {"VERALTET", "ALTERTUEML", "SELTEN", "REGIONAL", "MUNDARTL", "DIALEKT", "JARGON", "SLANG",
                        "SALOPP", "DERB", "VULG", "OESTERR", "SCHWEIZ", "BAIR", "BAYR", "LIECHT", "LUXEMB",
                        "SUEDTIROL", "DEUTSCH", "KOELSCH", "BERLIN", "HAMBURG", "SCHWAEB", "HESS", "RHEIN",
                        "RUHR", "SAECHS", "FRAENK", "THUER", "WUERTTEMB", "ALEMANN", "ELSAESS", "FRIES",
                        "OLDENBURG", "SAARL", "WESTFAEL", "SCHWARZWAELD"}) &&
      !holdsAny(labels, {"AMTSDEUTSCH"}))
    return Clarity::Remote;
  if (holdsAny(labels, {"UMGANGSSPR", "FACHSPR", "BILDUNGSSPR", "AMTSDEUTSCH", "AMTSSPR", "LATEIN", "ENGLISCH",
                        "FRANZOES", "ITALIEN", "GRIECH", "SPANISCH", "RUSSISCH", "NIEDERL", "HEBRAEISCH",
                        "TUERKISCH", "JUGENDSPR", "SZENESPR", "GAUNERSPR", "JAEGERSPR", "SEEMANNSSPR"}))
    return Clarity::Register;
  return Clarity::Labelled;
}

// Whether a clue is labelled as a word of a trade, a science or another
// language: "Mus musculus (fachspr., zoologisch)", "Anno (lat.)".
bool technicalOrForeign(const Clue& clue) {
  return holdsAny(fold(labelsOf(clue.shown)), {"FACHSPR", "LATEIN", "ENGLISCH", "FRANZOES", "ITALIEN", "GRIECH",
                                               "SPANISCH", "RUSSISCH", "NIEDERL", "HEBRAEISCH", "TUERKISCH",
                                               "ZOOLOG", "BOTAN", "MEDIZIN"});
}

// The grammatical gender a member is labelled with: "Anleiter (männl.)" is
// no clue for TUTORIN, which the thesaurus labels "(weibl.)".
enum class Gender { None, Male, Female };

Gender genderOf(std::string_view labels) {
  const std::string folded = fold(labels);
  const bool male = holdsAny(folded, {"MAENNL"});
  const bool female = holdsAny(folded, {"WEIBL"});
  if (male == female) return Gender::None;
  return male ? Gender::Male : Gender::Female;
}

// Whether a member's parentheses hold a context that narrows the word to
// one of its senses ("Fahne (zum Befestigen)", "abdrucken (in einer
// Zeitung)"): not a usage label, not the main-form mark, and more than the
// grammatical hints "(sich)", "(etwas)", "(jemandem)" or an article.
bool narrowedBy(std::string_view labels) {
  static constexpr std::string_view kGrammar[] = {"SICH", "ETWAS", "EIN", "EINE", "DER", "DIE", "DAS", "HAUPTFORM",
                                                  "MAENNL", "WEIBL", "PL", "PLURAL", "SINGULAR"};
  size_t open = labels.find('(');
  while (open != std::string_view::npos) {
    const size_t close = labels.find(')', open);
    const std::string_view part = labels.substr(open, close == std::string_view::npos ? close : close - open + 1);
    if (senseOf(part) != Sense::Side)
      for (const std::string& w : capitalWords(fold(part)))
        if (std::find(std::begin(kGrammar), std::end(kGrammar), w) == std::end(kGrammar)) return true;
    if (close == std::string_view::npos) break;
    open = labels.find('(', close);
  }
  return false;
}

struct Member {
  std::optional<std::string> key;       // the answer it gives
  std::optional<Clue> clue;             // the clue it gives
  std::optional<std::string> definition;// the definition key it gives (CP437)
  Sense sense = Sense::Plain;
  Clarity clarity = Clarity::Plain;
  Gender gender = Gender::None;
  std::string folded;                   // of the clue as shown, for merging equal clues
  std::string foldedBare;               // of the member without labels, for counting its groups
  std::vector<std::string> foldedWords; // of the clue, hyphens both kept and dropped
  size_t words = 1;                     // of the clue as shown
  size_t word = 0;                      // the number of its bare form among all members' bare forms
  bool narrowed = false;                // carries a context that narrows its sense: "Fahne (zum Befestigen)"
};

struct Group {
  std::vector<Member> members;
};

struct Answer {
  std::string key;
  size_t groupCount = 0;
  std::vector<const Clue*> clues;  // best first
};

struct Definition {
  std::string key;  // CP437, as a clue would write it
  size_t uses = 0;  // members that use its word: how common it is
  size_t words = 1;
  std::vector<std::string> answers;  // best first
};

// The words that stand with a word in any of its groups, its company. A
// clue that shares a good part of its company with the answer shares the
// answer's sense; one whose company lies mostly elsewhere stands with the
// answer only in a side sense of its own ("Casino" among the canteens).
class Company {
 public:
  Company(const std::vector<Group>& groups, size_t words)
      : groups_(groups), groupsOfWord_(words), companions_(words), known_(words, false), mark_(words, 0),
        own_(words, 0) {
    for (size_t g = 0; g < groups.size(); ++g)
      for (const Member& m : groups[g].members)
        if (groupsOfWord_[m.word].empty() || groupsOfWord_[m.word].back() != g) groupsOfWord_[m.word].push_back(g);
  }

  // Marks the answer's company in its groups, and its own words.
  void markAnswer(const std::string& key, const std::vector<size_t>& groupIndexes) {
    ++epoch_;
    for (size_t g : groupIndexes)
      for (const Member& m : groups_[g].members) (m.key == key ? own_ : mark_)[m.word] = epoch_;
  }

  // Whether less than a third of the word's company, the answer left out,
  // is company of the marked answer too.
  bool distant(size_t word) {
    size_t common = 0;
    size_t others = 0;
    for (size_t w : companionsOf(word)) {
      if (own_[w] == epoch_) continue;
      ++others;
      if (mark_[w] == epoch_) ++common;
    }
    return 3 * common < others;
  }

 private:
  const std::vector<size_t>& companionsOf(size_t word) {
    if (!known_[word]) {
      std::vector<size_t>& company = companions_[word];
      for (size_t g : groupsOfWord_[word])
        for (const Member& m : groups_[g].members)
          if (m.word != word) company.push_back(m.word);
      std::sort(company.begin(), company.end());
      company.erase(std::unique(company.begin(), company.end()), company.end());
      known_[word] = true;
    }
    return companions_[word];
  }

  const std::vector<Group>& groups_;
  std::vector<std::vector<size_t>> groupsOfWord_;
  std::vector<std::vector<size_t>> companions_;
  std::vector<bool> known_;
  std::vector<uint32_t> mark_;
  std::vector<uint32_t> own_;
  uint32_t epoch_ = 0;
};

// Whether one text gives the other away: the answer is a word of the clue
// or a part of one ("Opernhaus" for OPER, "Erdöl" for ÖL), or a word of the
// clue is a part of the answer ("Öl" for ERDÖL). Short function words of a
// phrase ("und", "der") do not count as parts.
bool givesAway(const std::vector<std::string>& foldedWords, size_t clueWords, const std::string& answer) {
  for (const std::string& word : foldedWords) {
    if (word == answer) return true;
    if (answer.size() >= 3 && word.find(answer) != std::string::npos) return true;
    const size_t shortestPart = clueWords == 1 ? 2 : 4;
    if (word.size() >= shortestPart && answer.find(word) != std::string::npos) return true;
  }
  return false;
}

// Whether a clue is only another spelling or a near form of the answer
// ("Panter" for PANTHER, "Feme" for VEME, "nirgendwo" for NIRGENDS,
// "Obstanbau" for OBSTBAU): a word of it shares four letters in a row with
// the answer (three, if that is half of the longer), or differs from it in
// a letter or two.
bool spelledAlike(const std::vector<std::string>& foldedWords, const std::string& answer) {
  for (const std::string& word : foldedWords) {
    // Longest run of letters both share; a run that only ends both words is
    // a common ending ("-chen", "-ung"), which says nothing about spelling
    // unless it is half of the longer word.
    size_t longest = 0;
    size_t longestEnding = 0;
    std::vector<size_t> previous(answer.size() + 1, 0);
    std::vector<size_t> current(answer.size() + 1, 0);
    for (size_t i = 1; i <= word.size(); ++i) {
      for (size_t j = 1; j <= answer.size(); ++j) {
        current[j] = word[i - 1] == answer[j - 1] ? previous[j - 1] + 1 : 0;
        if (i == word.size() && j == answer.size())
          longestEnding = current[j];
        else
          longest = std::max(longest, current[j]);
      }
      std::swap(previous, current);
    }
    const size_t longer = std::max(word.size(), answer.size());
    if (longest >= 4 || (longest >= 3 && 2 * longest >= longer)) return true;
    if (longestEnding >= 3 && 2 * longestEnding >= longer) return true;
    // Variants that differ in a letter or two: one for words of four or five
    // letters ("Feme" for VEME, but "Bau" stays a clue for HAUS), two for
    // longer ones ("Gartsee" for GARDASEE).
    const size_t shorter = std::min(word.size(), answer.size());
    const size_t allowed = shorter < 4 ? 0 : shorter < 6 ? 1 : 2;
    if (allowed > 0 && word.size() + allowed >= answer.size() && answer.size() + allowed >= word.size()) {
      std::vector<size_t> row(answer.size() + 1);
      for (size_t j = 0; j <= answer.size(); ++j) row[j] = j;
      for (size_t i = 1; i <= word.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= answer.size(); ++j) {
          size_t above = row[j];
          row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (word[i - 1] == answer[j - 1] ? 0 : 1)});
          diagonal = above;
        }
      }
      if (row[answer.size()] <= allowed) return true;
    }
  }
  return false;
}

size_t groupsOf(const std::map<std::string, size_t>& counts, const std::string& folded) {
  auto it = counts.find(folded);
  return it == counts.end() ? 0 : it->second;
}

// The usage labels of a member's clue, as stored and as shown: its
// parenthesised parts that mark a register, region, age or trade ("(ugs.)",
// "(geh., lat.)", "(fachspr.)"), not a gender or a context.
std::optional<Clue> usageLabelsOf(const Clue& clue) {
  const std::string text = labelsOf(clue.text);
  const std::string shown = labelsOf(clue.shown);
  if (text.empty() || senseOf(text) != Sense::Side || genderOf(text) != Gender::None) return std::nullopt;
  if (std::count(text.begin(), text.end(), '(') != 1) return std::nullopt;  // more than one part: leave it
  return Clue{text, shown};
}

// Clues that took their answer's labels, kept for the whole conversion.
struct LabelledClues {
  std::deque<Clue> clues;
  size_t longest;  // characters a clue may have as shown or stored
};

// A clue with the answer's labels when it has none of its own and they fit
// the definition column; otherwise the clue itself.
const Clue* withLabels(const Clue& clue, const std::optional<Clue>& labels, LabelledClues& labelled) {
  if (!labels || !labelsOf(clue.text).empty()) return &clue;
  Clue both{clue.text + " " + labels->text, clue.shown + " " + labels->shown};
  if (both.shown.size() > labelled.longest || both.text.size() > labelled.longest) return &clue;
  return &labelled.clues.emplace_back(std::move(both));
}

// One of our own choices, with the clue it names as the converter keeps
// clues.
struct Chosen {
  const ClueChoice* choice;
  Clue clue;
};

// Clues for an answer, best first, in the order described at the top. A
// clue that gives the answer away is never one.
std::vector<const Clue*> cluesFor(const std::string& key, const std::vector<size_t>& groupIndexes,
                                  const std::vector<Group>& groups, const std::map<std::string, size_t>& wordUses,
                                  Company& company, size_t maxClues, bool printableOnly, size_t& givenAway, DroppedAnswers& dropped,
                                  const Chosen* chosen, ChoiceReport& choiceReport, LabelledClues& labelled) {
  struct Candidate {
    bool alike;
    bool sideSense;   // the answer stands in this group in a labelled side sense
    bool narrowed;    // or with a context that narrows it to one of its senses
    bool unprintable; // a clue of a register, region or form a puzzle would not print as is
    bool technical;   // of those, one that is more than colloquial: a word of a trade, a science or another
                      // language, or worse
    bool once;        // meets the answer in one group only
    Sense sense;
    bool awkward;     // a word of three letters or fewer, or one of more than 18
    bool sideGroup;   // not from the answer's main group
    bool distant;     // less than a third of the clue's company is the answer's too
    bool notHeadword; // the clue is not the group's main form
    Clarity clarity;
    size_t commonness;
    size_t groupSize;
    const Member* member;
    size_t group;     // index into groupIndexes
    auto rank() const {
      return std::tuple(alike, sideSense, narrowed, unprintable, technical, once, sense, awkward, sideGroup, notHeadword, clarity,
                        distant);
    }
  };
  // The answer's own usage labels in each group ("(ugs.)" for BAMMEL):
  // they go with a clue from that group that has none of its own, as a
  // puzzle writes "Angst (ugs.)" for BAMMEL.
  std::vector<std::optional<Clue>> registers;
  for (size_t g : groupIndexes) {
    std::optional<Clue> reg;
    for (const Member& m : groups[g].members)
      if (m.key == key && m.clue && !reg) reg = usageLabelsOf(*m.clue);
    registers.push_back(std::move(reg));
  }
  // Which sense each group stands for, seen from the answer, and its gender.
  std::vector<Sense> senses;
  std::vector<Gender> genders;
  std::vector<bool> narrowedIn;
  bool remoteAnswer = true;  // regional, old or rare wherever it stands
  for (size_t g : groupIndexes) {
    Sense sense = Sense::Side;
    Gender gender = Gender::None;
    bool narrowed = true;
    for (const Member& m : groups[g].members)
      if (m.key == key) {
        sense = std::min(sense, m.sense);
        if (m.gender != Gender::None) gender = m.gender;
        narrowed = narrowed && m.narrowed;
        remoteAnswer = remoteAnswer && m.clue && m.clarity == Clarity::Remote;
      }
    senses.push_back(sense);
    genders.push_back(gender);
    narrowedIn.push_back(narrowed);
  }
  // The answer's main groups: the largest where it stands unlabelled and
  // without a narrowing context. The thesaurus gathers most words for a
  // word's main sense: STETS stands among eighteen words for "always" and
  // among six for "without fail".
  company.markAnswer(key, groupIndexes);
  std::vector<bool> mainGroup(groupIndexes.size(), false);
  size_t largest = 0;
  for (size_t i = 0; i < groupIndexes.size(); ++i)
    if (senses[i] != Sense::Side && !narrowedIn[i]) largest = std::max(largest, groups[groupIndexes[i]].members.size());
  for (size_t i = 0; i < groupIndexes.size(); ++i)
    mainGroup[i] = senses[i] != Sense::Side && !narrowedIn[i] && groups[groupIndexes[i]].members.size() == largest;
  // A clue that stands with the answer in more than one group shares its
  // main sense: HAUS and "Heim" meet twice, HAUS and "Sippe" once. Groups of
  // a side sense do not count when there are others: "Kampf" meets TREFFEN
  // among the matches and among the battles, where TREFFEN is labelled old.
  const bool anyMainSense = std::any_of(senses.begin(), senses.end(), [](Sense s) { return s != Sense::Side; });
  std::map<std::string_view, size_t> meetings;
  for (size_t i = 0; i < groupIndexes.size(); ++i) {
    const size_t g = groupIndexes[i];
    if (anyMainSense && senses[i] == Sense::Side) continue;
    std::vector<std::string_view> seenHere;
    for (const Member& m : groups[g].members)
      if (m.clue && std::find(seenHere.begin(), seenHere.end(), m.folded) == seenHere.end()) {
        seenHere.push_back(m.folded);
        ++meetings[m.folded];
      }
  }
  auto meetingsOf = [&](std::string_view folded) {
    auto it = meetings.find(folded);
    return it == meetings.end() ? size_t{0} : it->second;
  };
  std::vector<Candidate> candidates;
  for (size_t i = 0; i < groupIndexes.size(); ++i) {
    const size_t g = groupIndexes[i];
    const Sense sense = senses[i];
    const Gender gender = genders[i];
    for (const Member& m : groups[g].members) {
      if (!m.clue || m.key == key) continue;
      if (givesAway(m.foldedWords, m.words, key)) {
        ++givenAway;
        continue;
      }
      const bool otherGender = gender != Gender::None && m.gender != Gender::None && m.gender != gender;
      const std::vector<std::string> bareWords = capitalWords(m.foldedBare);
      const bool tiny = bareWords.size() == 1 && bareWords.front().size() <= 3;
      const bool huge = std::any_of(bareWords.begin(), bareWords.end(),
                                    [](const std::string& w) { return w.size() > 18; });
      candidates.push_back({spelledAlike(m.foldedWords, key), sense == Sense::Side, narrowedIn[i],
                            m.clarity >= Clarity::Register || otherGender,
                            m.clarity > Clarity::Register || otherGender ||
                                (m.clarity == Clarity::Register && technicalOrForeign(*m.clue)),
                            meetingsOf(m.folded) < 2, sense,
                            tiny || huge, !mainGroup[i], company.distant(m.word), m.sense != Sense::Main, m.clarity,
                            std::min<size_t>(groupsOf(wordUses, m.foldedBare), kCommonEnough),
                            groups[g].members.size(), &m, i});
    }
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    // Common clue words first: the commonness is compared the other way.
    return std::tuple(a.rank(), b.commonness, a.groupSize, a.member->clue->shown.size(), a.member->clue->text) <
           std::tuple(b.rank(), a.commonness, b.groupSize, b.member->clue->shown.size(), b.member->clue->text);
  });
  // The clues in rank order after those already taken, each folded text
  // once, at most maxClues in all.
  auto cluesAfter = [&](std::vector<const Clue*> clues, std::vector<const std::string*> seen) {
    for (const Candidate& c : candidates) {
      if (clues.size() >= maxClues) break;
      bool again = std::any_of(seen.begin(), seen.end(), [&](const std::string* s) { return *s == c.member->folded; });
      if (again) continue;
      seen.push_back(&c.member->folded);
      clues.push_back(withLabels(*c.member->clue, registers[c.group], labelled));
    }
    return clues;
  };
  // An answer whose every clue is only another spelling of it ("Klathrat"
  // for CLATHRAT) is itself a variant: no puzzle maker would print the clue.
  // Nor one whose best clue is regional, old or rare, an abbreviation or of
  // the other gender: the answer is left out, and its room goes to others.
  // Colloquial, trade and foreign words remain ("Dickhäuter (ugs.)" for
  // ELEFANT), and so do answers of up to four letters, the common short
  // words a grid needs most ("Traktament (veraltet)" for SOLD).
  // Our own choice overrides the rules: the clue we chose first, the others
  // in their order after it; or the answer left out.
  if (chosen) {
    if (chosen->choice->clueText.empty()) {
      ++dropped.byChoice;
      return {};
    }
    const std::string& folded = chosen->choice->folded;
    auto listed = std::find_if(candidates.begin(), candidates.end(),
                               [&](const Candidate& c) { return c.member->folded == folded; });
    if (listed == candidates.end()) {
      // Our own words stand as we wrote them, labels included.
      ++choiceReport.ownClues;
      return cluesAfter({&chosen->clue}, {&folded});
    }
    ++choiceReport.thesaurusClues;
    return cluesAfter({withLabels(*listed->member->clue, registers[listed->group], labelled)}, {&folded});
  }
  if (candidates.empty()) return {};
  // An answer that is itself regional, old or rare wherever it stands
  // ("Irta (ugs., bair.)" for Tuesday) gets a clue that does not say so:
  // it is left out as well.
  if (printableOnly && remoteAnswer && key.size() > kShortAnswer) {
    ++dropped.remote;
    return {};
  }
  if (candidates.front().alike) {
    ++dropped.variants;
    return {};
  }
  const Candidate& best = candidates.front();
  // A technical or foreign clue will do for a word the thesaurus uses
  // often ("Quercus (fachspr.)" for EICHE), not for a rare one ("purulent
  // (fachspr.)" for EITRIG).
  const bool technical =
      best.technical && best.member->clarity == Clarity::Register && groupsOf(wordUses, key) < kUsedOften;
  const bool remote = technical || best.member->clarity >= Clarity::Remote ||
                      (best.unprintable && best.member->clarity < Clarity::Register);
  if (printableOnly && remote && key.size() > kShortAnswer) {
    ++dropped.unprintable;
    return {};
  }
  return cluesAfter({}, {});
}

// Answers for a definition key, best first: those of the groups where the
// key stands in its main or plain sense before those of its side senses;
// answers of crossword length before others; answers that stand in many
// groups (the common words) first; then shorter, then alphabetically. An
// answer that the key gives away, or that gives the key away, is left out.
std::vector<std::string> answersFor(const std::string& definitionKey, const std::vector<size_t>& groupIndexes,
                                    const std::vector<Group>& groups,
                                    const std::map<std::string, size_t>& wordUses, const Limits& limits,
                                    const std::map<std::string, Chosen>& chosenFor) {
  const std::string foldedKey = fold(definitionKey);
  std::vector<std::string> keyWords = capitalWords(foldedKey);
  for (std::string& w : capitalWords(fold(withoutInnerHyphens(definitionKey)))) keyWords.push_back(w);
  const size_t keyWordCount = capitalWords(foldedKey).size();
  struct Candidate {
    Sense sense;
    bool outsideLength;
    size_t commonness;
    const std::string* answer;
  };
  std::map<std::string, Candidate> best;
  for (size_t g : groupIndexes) {
    Sense sense = Sense::Side;
    for (const Member& m : groups[g].members)
      if (m.definition && *m.definition == definitionKey) sense = std::min(sense, m.sense);
    for (const Member& m : groups[g].members) {
      if (!m.key || givesAway(keyWords, keyWordCount, *m.key)) continue;
      auto chosen = chosenFor.find(*m.key);
      if (chosen != chosenFor.end() && chosen->second.choice->clueText.empty()) continue;  // left out by our choice
      const std::string& answer = *m.key;
      bool outside = answer.size() < limits.shortestAnswer || answer.size() > limits.longestPreferredAnswer;
      Candidate c{sense, outside, groupsOf(wordUses, answer), &answer};
      auto [it, fresh] = best.emplace(answer, c);
      if (!fresh && std::tuple(c.sense, c.outsideLength) < std::tuple(it->second.sense, it->second.outsideLength))
        it->second = c;
    }
  }
  std::vector<Candidate> ordered;
  for (auto& [answer, c] : best) ordered.push_back(c);
  std::sort(ordered.begin(), ordered.end(), [](const Candidate& a, const Candidate& b) {
    return std::tuple(a.sense, a.outsideLength, b.commonness, a.answer->size(), std::string_view(*a.answer)) <
           std::tuple(b.sense, b.outsideLength, a.commonness, b.answer->size(), std::string_view(*b.answer));
  });
  std::vector<std::string> answers;
  for (const Candidate& c : ordered) {
    if (answers.size() == limits.maxAnswersPerDefinition) break;
    answers.push_back(*c.answer);
  }
  return answers;
}

// A definition key a clue would use: a word or a short phrase of letters,
// blanks and hyphens. A key of capitals alone ("PKW") would be taken for an
// answer by the search, and is left out.
std::optional<std::string> definitionKey(std::string_view member, const Limits& limits) {
  std::string bare = bareOf(member);
  if (bare.size() < 2 || bare.size() > limits.maxDefinitionKeyLength) return std::nullopt;
  if (!isFoldLetter(bare.front()) || !isCapital(foldChar(byteOf(bare.front())))) return std::nullopt;
  size_t words = 1;
  for (size_t i = 0; i < bare.size(); ++i) {
    char c = bare[i];
    if (c == ' ') {
      ++words;
    } else if (c == '-') {
      if (i + 1 == bare.size()) return std::nullopt;
    } else if (!isFoldLetter(c)) {
      return std::nullopt;
    }
  }
  if (words > limits.maxDefinitionKeyWords || isCapitalWord(bare)) return std::nullopt;
  return bare;
}

size_t answerBaseCost(const Answer& a) { return 1 + a.key.size() + 1 + a.clues[0]->text.size(); }
size_t continuationCost(size_t valueBytes) { return 1 + 1 + valueBytes; }
size_t definitionBaseCost(const Definition& d) { return 1 + d.key.size() + 1 + d.answers[0].size(); }

struct Admitted {
  const std::string* key;  // for the order within the block
  const Answer* answer = nullptr;
  const Definition* definition = nullptr;
  size_t taken = 1;
  bool closed = false;
  size_t values() const { return answer ? answer->clues.size() : definition->answers.size(); }
  size_t valueBytes(size_t i) const { return answer ? answer->clues[i]->text.size() : definition->answers[i].size(); }
};

// Admits entries in rank order, each with its first `first` values (fewer if
// they do not fit; an entry that does not fit with one value is dropped, and
// later smaller ones may still fit). Returns the bytes used.
size_t admit(std::vector<Admitted>& candidates, size_t first, size_t budget, std::vector<Admitted>& admitted,
             size_t& dropped) {
  size_t used = 0;
  for (Admitted& a : candidates) {
    size_t cost = a.answer ? answerBaseCost(*a.answer) : definitionBaseCost(*a.definition);
    if (used + cost > budget) {
      ++dropped;
      continue;
    }
    used += cost;
    a.taken = 1;
    for (size_t i = 1; i < std::min(first, a.values()); ++i) {
      size_t more = continuationCost(a.valueBytes(i));
      if (used + more > budget) break;
      used += more;
      ++a.taken;
    }
    admitted.push_back(a);
  }
  return used;
}

// Further values round by round, in rank order: every entry's next value,
// then the one after, up to `most`.
size_t extend(std::vector<Admitted>& admitted, size_t most, size_t budget) {
  size_t used = 0;
  for (size_t round = 1; round < most; ++round) {
    for (Admitted& entry : admitted) {
      if (entry.closed || entry.taken != round || round >= entry.values()) continue;
      size_t cost = continuationCost(entry.valueBytes(round));
      if (used + cost > budget) {
        entry.closed = true;
        continue;
      }
      used += cost;
      ++entry.taken;
    }
  }
  return used;
}

// Fills one letter block: answers first, within their share of the budget;
// then definition keys in what is left; then further clues for the answers
// and further answers for the definition keys, in that order, until the
// budget is spent.
std::vector<Admitted> fillBlock(std::vector<const Answer*> answers, std::vector<const Definition*> definitions,
                                const Limits& limits, BlockReport& report) {
  std::sort(answers.begin(), answers.end(), [&](const Answer* a, const Answer* b) {
    auto rank = [&](const Answer* x) {
      bool outside = x->key.size() < limits.shortestAnswer || x->key.size() > limits.longestPreferredAnswer;
      return std::tuple(outside, -static_cast<long>(x->groupCount), x->key.size(), std::string_view(x->key));
    };
    return rank(a) < rank(b);
  });
  std::sort(definitions.begin(), definitions.end(), [](const Definition* a, const Definition* b) {
    return std::tuple(a->words, -static_cast<long>(a->uses), a->key.size(), std::string_view(a->key)) <
           std::tuple(b->words, -static_cast<long>(b->uses), b->key.size(), std::string_view(b->key));
  });
  std::vector<Admitted> answerCandidates;
  for (const Answer* a : answers) answerCandidates.push_back({&a->key, a, nullptr});
  std::vector<Admitted> definitionCandidates;
  for (const Definition* d : definitions) definitionCandidates.push_back({&d->key, nullptr, d});

  std::vector<Admitted> kept;
  const size_t answerBudget = limits.blockBudget * std::min<size_t>(limits.answerShare, 100) / 100;
  report.answerBytes = admit(answerCandidates, limits.firstValues, answerBudget, kept, report.keysDropped);
  const size_t answerCount = kept.size();
  report.definitionBytes = admit(definitionCandidates, limits.firstAnswers, limits.blockBudget - report.answerBytes,
                                 kept, report.definitionKeysDropped);
  std::vector<Admitted> keptAnswers(kept.begin(), kept.begin() + static_cast<long>(answerCount));
  std::vector<Admitted> keptDefinitions(kept.begin() + static_cast<long>(answerCount), kept.end());
  size_t used = report.answerBytes + report.definitionBytes;
  size_t more = extend(keptAnswers, limits.maxValuesPerKey, limits.blockBudget - used);
  report.answerBytes += more;
  used += more;
  more = extend(keptDefinitions, limits.maxAnswersPerDefinition, limits.blockBudget - used);
  report.definitionBytes += more;
  report.bytes = report.answerBytes + report.definitionBytes;

  for (const Admitted& entry : keptAnswers) {
    ++report.keys;
    report.continuations += entry.taken - 1;
    report.valuesDropped += entry.values() - entry.taken;
    report.longestKey = std::max(report.longestKey, entry.answer->key.size());
  }
  for (const Admitted& entry : keptDefinitions) {
    ++report.definitionKeys;
    report.definitionAnswers += entry.taken;
    report.definitionAnswersDropped += entry.values() - entry.taken;
  }
  kept = std::move(keptAnswers);
  kept.insert(kept.end(), keptDefinitions.begin(), keptDefinitions.end());
  // Within the block by the key as the search folds it, an answer before a
  // definition key that folds the same: HAUS=Heim before Haus=HEIM.
  std::sort(kept.begin(), kept.end(), [](const Admitted& a, const Admitted& b) {
    return std::tuple(fold(*a.key), a.definition != nullptr, std::string_view(*a.key)) <
           std::tuple(fold(*b.key), b.definition != nullptr, std::string_view(*b.key));
  });
  return kept;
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

// The longest clue an entry can hold: every stored entry, key and '='
// included, must stay within 255 bytes.
size_t longestClueOf(const Limits& limits) {
  const size_t roomAfterKey =
      limits.maxKeyLength < kMaxEntryLength - 1 ? kMaxEntryLength - 1 - limits.maxKeyLength : 0;
  return std::min(limits.maxClueLength, roomAfterKey);
}

std::vector<std::string> foldedWordsOf(std::string_view text) {
  std::vector<std::string> words = capitalWords(fold(text));
  for (std::string& w : capitalWords(fold(withoutInnerHyphens(text)))) words.push_back(std::move(w));
  return words;
}

}  // namespace

ClueChoices parseClueChoices(std::string_view utf8, const std::vector<Abbreviation>& abbreviations) {
  ClueChoices choices;
  std::map<std::string, size_t> lineOfAnswer;
  for (const ListLine& listLine : readListLines(utf8, choices.errors)) {
    const std::string& where = listLine.where;
    ClueChoice choice;
    std::string_view rest = listLine.text;
    const bool leftOut = rest.front() == '-';
    const size_t equals = rest.find('=');
    if (leftOut) {
      choice.answer = std::string(trimBlanks(rest.substr(1)));
    } else if (equals != std::string_view::npos) {
      choice.answer = std::string(trimBlanks(rest.substr(0, equals)));
    }
    const bool capitals = choice.answer.size() >= 2 && choice.answer.size() <= Limits{}.maxKeyLength &&
                          std::all_of(choice.answer.begin(), choice.answer.end(), [](char c) { return isCapital(byteOf(c)); });
    if (!capitals || (!leftOut && equals == std::string_view::npos)) {
      choices.errors.push_back(where + "expected ANSWER=clue or -ANSWER, the answer in capitals A..Z");
      continue;
    }
    if (!leftOut) {
      const std::string_view value = trimBlanks(rest.substr(equals + 1));
      if (value.find('=') != std::string_view::npos) {
        choices.errors.push_back(where + "a clue cannot hold '='");
        continue;
      }
      ClueResult clue = clueWithin(value, abbreviations, Limits{}.maxClueLength);
      if (!clue.clue) {
        choices.errors.push_back(where + "not a clue the dictionary can hold (empty, a fragment, a symbol, too long "
                                         "or an unknown abbreviation)");
        continue;
      }
      choice.clueText = clue.clue->text;
      choice.clueShown = clue.clue->shown;
      choice.folded = fold(choice.clueShown);
      for (const std::string* form : {&choice.clueText, &choice.clueShown})
        for (std::string& w : foldedWordsOf(*form)) choice.foldedWords.push_back(std::move(w));
      const size_t words = std::max<size_t>(capitalWords(fold(bareOf(choice.clueShown))).size(), 1);
      if (givesAway(choice.foldedWords, words, choice.answer)) {
        choices.errors.push_back(where + "the clue gives its answer away");
        continue;
      }
    }
    auto [at, fresh] = lineOfAnswer.emplace(choice.answer, listLine.number);
    if (!fresh) {
      choices.errors.push_back(where + "a second choice for " + choice.answer + " (the first on line " +
                               std::to_string(at->second) + ")");
      continue;
    }
    choices.entries.push_back(std::move(choice));
  }
  return choices;
}

Conversion convertThesaurus(std::string_view thesaurusUtf8, const std::vector<Abbreviation>& abbreviations,
                            const std::vector<OffensiveWord>& offensive, const Limits& limits,
                            const std::vector<ClueChoice>& choices) {
  Conversion result;
  ConversionReport& report = result.report;
  std::vector<Group> groups;
  std::map<std::string, std::vector<size_t>> groupsOfKey;
  std::map<std::string, std::vector<size_t>> groupsOfDefinition;
  std::map<std::string, size_t> wordUses;      // folded word -> members that use it, as themselves or in a phrase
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

      // A coarse, vulgar or derogatory word is neither answer nor clue nor
      // definition key, whatever its group.
      const std::string labels = labelsOf(*text);
      if (markedOffensive(labels)) {
        ++report.offensiveMembers;
        continue;
      }
      if (onOffensiveList(foldedWordsOf(*text), offensive)) {
        ++report.offensiveMembers;
        ++report.offensiveByList;
        continue;
      }

      for (const std::string& w : capitalWords(fold(*text))) ++wordUses[w];

      Member m;
      m.key = answerKey(*text, limits.maxKeyLength);
      m.definition = definitionKey(*text, limits);
      m.sense = senseOf(labels);
      m.gender = genderOf(labels);
      m.narrowed = narrowedBy(labels);
      m.foldedBare = fold(bareOf(*text));
      ClueResult clue = clueWithin(*text, abbreviations, longestClueOf(limits));
      if (clue.clue) {
        m.clarity = clarityOf(*clue.clue);
        m.folded = fold(clue.clue->shown);
        // As stored and as shown: "Bd." is no clue for BAND.
        for (const std::string* form : {&clue.clue->text, &clue.clue->shown})
          for (std::string& w : foldedWordsOf(*form)) m.foldedWords.push_back(std::move(w));
        m.words = std::max<size_t>(capitalWords(fold(bareOf(clue.clue->shown))).size(), 1);
        m.clue = std::move(clue.clue);
      } else if (clue.rejection != ClueRejection::None) {
        rejectedMembers.push_back(*text);
        rejections.push_back(std::move(clue));
      }
      group.members.push_back(std::move(m));
    }

    std::vector<std::string> keys;
    std::vector<std::string> definitions;
    for (const Member& m : group.members) {
      if (m.key) keys.push_back(*m.key);
      if (m.definition) definitions.push_back(*m.definition);
    }
    for (auto* list : {&keys, &definitions}) {
      std::sort(list->begin(), list->end());
      list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    if (keys.empty()) continue;  // nothing in it can be an answer

    report.answerMembers += static_cast<size_t>(
        std::count_if(group.members.begin(), group.members.end(), [](const Member& m) { return m.key.has_value(); }));
    for (size_t i = 0; i < rejections.size(); ++i) {
      if (rejections[i].rejection == ClueRejection::Ellipsis) ++report.ellipsisValues;
      if (rejections[i].rejection == ClueRejection::Symbol) ++report.symbolValues;
      if (rejections[i].rejection == ClueRejection::TooLong) ++report.longValues;
      if (rejections[i].rejection == ClueRejection::UnknownAbbreviation) {
        ++report.unknownAbbreviationValues;
        tallyUnknown(unknown, rejections[i].unknownAbbreviation, rejectedMembers[i]);
      }
    }
    for (const std::string& key : keys) groupsOfKey[key].push_back(groups.size());
    for (const std::string& d : definitions) groupsOfDefinition[d].push_back(groups.size());
    groups.push_back(std::move(group));
  }

  // Every member's bare form numbered, for the company each keeps.
  std::map<std::string, size_t> wordNumbers;
  for (Group& group : groups)
    for (Member& m : group.members) m.word = wordNumbers.emplace(m.foldedBare, wordNumbers.size()).first->second;
  Company company(groups, wordNumbers.size());
  std::vector<Answer> answers;
  answers.reserve(groupsOfKey.size());
  LabelledClues labelledClues{{}, longestClueOf(limits)};
  std::map<std::string, Chosen> chosenFor;
  for (const ClueChoice& choice : choices) {
    if (!groupsOfKey.contains(choice.answer)) {
      ++report.choices.unknownAnswers;
      continue;
    }
    chosenFor.emplace(choice.answer, Chosen{&choice, Clue{choice.clueText, choice.clueShown}});
  }
  for (const auto& [key, groupIndexes] : groupsOfKey) {
    auto chosen = chosenFor.find(key);
    Answer a{key, groupIndexes.size(),
             cluesFor(key, groupIndexes, groups, wordUses, company, limits.maxValuesPerKey, limits.printableAnswersOnly,
                      report.giveAwayValues, report.answersLeftOut,
                      chosen == chosenFor.end() ? nullptr : &chosen->second, report.choices, labelledClues)};
    if (!a.clues.empty()) answers.push_back(std::move(a));
  }
  std::vector<Definition> definitions;
  for (const auto& [key, groupIndexes] : groupsOfDefinition) {
    Definition d{key, groupsOf(wordUses, fold(key)), capitalWords(fold(key)).size(),
                 answersFor(key, groupIndexes, groups, wordUses, limits, chosenFor)};
    if (!d.answers.empty()) definitions.push_back(std::move(d));
  }

  writeHeader(result.source, header);
  writeAbbreviations(result.source, abbreviations);
  result.source += "\n[entries]\n";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    BlockReport block;
    block.letter = letter;
    std::vector<const Answer*> answersOfLetter;
    for (const Answer& a : answers)
      if (a.key.front() == letter) answersOfLetter.push_back(&a);
    std::vector<const Definition*> definitionsOfLetter;
    for (const Definition& d : definitions)
      if (foldChar(byteOf(d.key.front())) == letter) definitionsOfLetter.push_back(&d);
    block.candidates = answersOfLetter.size();
    block.definitionCandidates = definitionsOfLetter.size();
    for (const Admitted& entry : fillBlock(answersOfLetter, definitionsOfLetter, limits, block)) {
      if (entry.answer) {
        const Answer& a = *entry.answer;
        result.source += a.key + "=" + toUtf8(a.clues[0]->text) + "\n";
        for (size_t i = 1; i < entry.taken; ++i) result.source += "=" + toUtf8(a.clues[i]->text) + "\n";
        result.answerListing += a.key;
        for (size_t i = 0; i < a.clues.size(); ++i)
          result.answerListing += (i == 0 ? "\t" : " | ") + toUtf8(a.clues[i]->text);
        result.answerListing += "\n";
      } else {
        const Definition& d = *entry.definition;
        result.source += toUtf8(d.key) + "=" + d.answers[0] + "\n";
        for (size_t i = 1; i < entry.taken; ++i) result.source += "=" + d.answers[i] + "\n";
      }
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
  char line[300];
  std::snprintf(line, sizeof line,
                "Thesaurus: %zu groups, %zu members (%zu unusable, %zu beyond %zu on a line), %zu empty "
                "members\n",
                report.lines, report.members, report.badMembers, report.membersCut, limits.maxGroupMembers,
                report.emptyMembers);
  out += line;
  std::snprintf(line, sizeof line,
                "Offensive members dropped (never answer, clue or definition key): %zu (%zu of them by our own "
                "list)\n",
                report.offensiveMembers, report.offensiveByList);
  out += line;
  std::snprintf(line, sizeof line,
                "Clues left out: %zu fragments (\"...\"), %zu symbols or unit signs, %zu longer than %zu "
                "characters, %zu with unknown abbreviations, %zu that give their answer away\n",
                report.ellipsisValues, report.symbolValues, report.longValues, limits.maxClueLength,
                report.unknownAbbreviationValues, report.giveAwayValues);
  out += line;
  std::snprintf(line, sizeof line,
                "Answers left out for their clues: %zu whose clues are only their own variants, %zu without a "
                "clue a puzzle prints as is (regional, old or rare; technical or foreign for a rarely used "
                "word; an abbreviation; the other gender)\n",
                report.answersLeftOut.variants, report.answersLeftOut.unprintable);
  out += line;
  std::snprintf(line, sizeof line, "   and %zu that are themselves regional, old or rare wherever they stand\n",
                report.answersLeftOut.remote);
  out += line;
  std::snprintf(line, sizeof line,
                "Our own choices: %zu answers with a clue of the thesaurus put first, %zu with our own clue, %zu "
                "left out; %zu choices for answers the thesaurus does not give\n",
                report.choices.thesaurusClues, report.choices.ownClues, report.answersLeftOut.byChoice,
                report.choices.unknownAnswers);
  out += line;
  std::snprintf(line, sizeof line,
                "Budget per block: %zu bytes; answer entries first, within %zu %%; definition entries in the "
                "rest; then further clues and answers\n",
                limits.blockBudget, limits.answerShare);
  out += line;
  out +=
      "          |          answer entries (HAUS=Gebaeude)          |     definition entries (Narr=ESEL)\n"
      "Block bytes| bytes  answers +clues candidates dropped: answers clues| bytes   keys answers candidates "
      "dropped: keys answers\n";
  BlockReport total;
  for (const BlockReport& b : report.blocks) {
    std::snprintf(line, sizeof line, "  %c  %6zu| %6zu %7zu %6zu %10zu %16zu %5zu| %6zu %6zu %7zu %10zu %13zu %7zu\n",
                  b.letter, b.bytes, b.answerBytes, b.keys, b.continuations, b.candidates, b.keysDropped,
                  b.valuesDropped, b.definitionBytes, b.definitionKeys, b.definitionAnswers, b.definitionCandidates,
                  b.definitionKeysDropped, b.definitionAnswersDropped);
    out += line;
    total.bytes += b.bytes;
    total.answerBytes += b.answerBytes;
    total.keys += b.keys;
    total.continuations += b.continuations;
    total.candidates += b.candidates;
    total.keysDropped += b.keysDropped;
    total.valuesDropped += b.valuesDropped;
    total.definitionBytes += b.definitionBytes;
    total.definitionKeys += b.definitionKeys;
    total.definitionAnswers += b.definitionAnswers;
    total.definitionCandidates += b.definitionCandidates;
    total.definitionKeysDropped += b.definitionKeysDropped;
    total.definitionAnswersDropped += b.definitionAnswersDropped;
  }
  std::snprintf(line, sizeof line, "Total%7zu| %6zu %7zu %6zu %10zu %16zu %5zu| %6zu %6zu %7zu %10zu %13zu %7zu\n",
                total.bytes, total.answerBytes, total.keys, total.continuations, total.candidates, total.keysDropped,
                total.valuesDropped, total.definitionBytes, total.definitionKeys, total.definitionAnswers,
                total.definitionCandidates, total.definitionKeysDropped, total.definitionAnswersDropped);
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

std::string formatSummary(const ConversionReport& report) {
  size_t largest = 0;
  size_t answers = 0;
  size_t definitions = 0;
  for (const BlockReport& b : report.blocks) {
    largest = std::max(largest, b.bytes);
    answers += b.keys;
    definitions += b.definitionKeys;
  }
  char line[200];
  std::snprintf(line, sizeof line,
                "Thesaurus: %zu answers, %zu definition keys, largest block %zu bytes, %zu offensive members "
                "dropped",
                answers, definitions, largest, report.offensiveMembers);
  return line;
}

}  // namespace quiblox::thesaurus
