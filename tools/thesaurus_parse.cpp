// Reading: our own lists, and the thesaurus's lines into groups of members,
// each member judged by its labels (its sense, how it reads in a puzzle, its
// gender) and made into the answer, clue and definition key it gives.
#include <algorithm>
#include <cstdio>
#include <map>

#include "base/text.h"
#include "platform/cp437.h"
#include "thesaurus_units.h"

namespace quiblox::thesaurus {
namespace {

const Abbreviation* findAbbreviation(const std::vector<Abbreviation>& list, std::string_view text) {
  for (const Abbreviation& a : list)
    if (a.abbreviation == text) return &a;
  return nullptr;
}

// Whether a parenthesised part holds only the small words the thesaurus
// marks as optional: "(sich) stützen (auf)", "(ein) Geschäft", "(der)
// Dichterfürst", "(jemandes) erste Lebensjahre".
bool onlyOptionalWords(std::string_view inner) {
  // UTF-8 in this file; the member is CP437 by now.
  static const std::vector<std::string> kOptional = [] {
    std::vector<std::string> words;
    for (std::string_view w :
         {"sich",  "etwas", "jemand", "jemanden", "jemandem", "jemandes", "es",  "ein", "eine",
          "einen", "einem", "einer",  "eines",    "der",      "die",      "das", "den", "dem",
          "des",   "von",   "mit",    "zu",       "an",       "auf",      "aus", "für", "über",
          "um",    "in",    "bei",    "nach",     "sehr",     "so"})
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

bool isLowerCaseLetter(char c) {
  uint8_t b = byteOf(c);
  if (b >= 'a' && b <= 'z') return true;
  static constexpr std::string_view kUpperAccented = "\x80\x8E\x8F\x90\x92\x99\x9A\xA5";
  return b >= 128 && isFoldLetter(c) && kUpperAccented.find(c) == std::string_view::npos;
}

void tallyUnknown(std::map<std::string, UnknownAbbreviation>& unknown,
                  const std::string& abbreviation, std::string_view member) {
  UnknownAbbreviation& u = unknown[abbreviation];
  if (u.count++ == 0) {
    u.abbreviation = abbreviation;
    u.example = std::string(member);
  }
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
      list.errors.push_back(where + "a control character (" + code +
                            (control == '\t' ? ", a tab" : "") + ") in column " +
                            std::to_string(at + 1) + "; only printable characters are allowed");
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
                            "and its expansion begin with different letters: the program could "
                            "never " "write it out");
    } else if (auto [at, fresh] = definedIn.emplace(abbreviation, index + 1); !fresh) {
      list.errors.push_back(where + shown + "is already defined in line " +
                            std::to_string(at->second));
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
                 member.find('(', i + 1) > close &&
                 (close + 1 == member.size() || member[close + 1] == ' ');
    if (!apart) return std::nullopt;
    outside.push_back(' ');
    i = close;
  }
  std::string_view word = trimBlanks(outside);
  if (word.empty() || !isFoldLetter(word.front()) || !isFoldLetter(word.back()))
    return std::nullopt;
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
  bool hasLetterOrDigit = std::any_of(
      text.begin(), text.end(), [](char c) { return isFoldLetter(c) || (c >= '0' && c <= '9'); });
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
    if (phrase && onlyLabelsFollow(std::string_view(text).substr(i + 1)))
      continue;  // a sentence ends
    result.rejection = ClueRejection::UnknownAbbreviation;
    result.unknownAbbreviation = run;
    return result;
  }
  if (trimBlanks(clue).size() != clue.size()) clue = collapseBlanks(clue);
  if (trimBlanks(shown).size() != shown.size()) shown = collapseBlanks(shown);
  result.clue = Clue{clue, shown};
  return result;
}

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
    bool letters = !rest.empty() && rest.size() <= kMaxEntryLength &&
                   std::all_of(rest.begin(), rest.end(), isFoldLetter);
    if (!letters) {
      list.errors.push_back(
          where + "expected one word of letters, with '*' before or after it for compounds");
      continue;
    }
    word.folded = fold(rest);
    list.entries.push_back(std::move(word));
  }
  return list;
}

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
  static constexpr std::string_view kLabelWords[] = {"veraltet", "regional", "Jargon",
                                                     "salopp",   "Slang",    "scherzhaft",
                                                     "ironisch", "variabel", "selten"};
  for (std::string_view word : kLabelWords)
    if (rest.find(word) != std::string::npos) label = true;
  if (label) return Sense::Side;
  return main ? Sense::Main : Sense::Plain;
}

Clarity clarityOf(const Clue& clue) {
  const std::string_view text = clue.text;
  if (std::none_of(text.begin(), text.end(), isLowerCaseLetter)) return Clarity::Symbol;
  const std::string labels = fold(labelsOf(clue.shown));
  if (labels.empty()) return Clarity::Plain;
  if (holdsAny(labels, {"VERALTET",    "ALTERTUEML", "SELTEN", "REGIONAL",  "MUNDARTL", "DIALEKT",
                        "JARGON",      "SLANG",      "SALOPP", "DERB",      "VULG",     "OESTERR",
                        "SCHWEIZ",     "BAIR",       "BAYR",   "LIECHT",    "LUXEMB",   "SUEDTIROL",
                        "DEUTSCH",     "KOELSCH",    "BERLIN", "HAMBURG",   "SCHWAEB",  "HESS",
                        "RHEIN",       "RUHR",       "SAECHS", "FRAENK",    "THUER",    "WUERTTEMB",
                        "ALEMANN",     "ELSAESS",    "FRIES",  "OLDENBURG", "SAARL",    "WESTFAEL",
                        "SCHWARZWAELD"}) &&
      !holdsAny(labels, {"AMTSDEUTSCH"}))
    return Clarity::Remote;
  if (holdsAny(labels, {"UMGANGSSPR", "FACHSPR",  "BILDUNGSSPR", "AMTSDEUTSCH", "AMTSSPR",
                        "LATEIN",     "ENGLISCH", "FRANZOES",    "ITALIEN",     "GRIECH",
                        "SPANISCH",   "RUSSISCH", "NIEDERL",     "HEBRAEISCH",  "TUERKISCH",
                        "JUGENDSPR",  "SZENESPR", "GAUNERSPR",   "JAEGERSPR",   "SEEMANNSSPR"}))
    return Clarity::Register;
  return Clarity::Labelled;
}

Gender genderOf(std::string_view labels) {
  const std::string folded = fold(labels);
  const bool male = holdsAny(folded, {"MAENNL"});
  const bool female = holdsAny(folded, {"WEIBL"});
  if (male == female) return Gender::None;
  return male ? Gender::Male : Gender::Female;
}

bool narrowedBy(std::string_view labels) {
  static constexpr std::string_view kGrammar[] = {"SICH", "ETWAS",  "EIN",       "EINE",   "DER",
                                                  "DIE",  "DAS",    "HAUPTFORM", "MAENNL", "WEIBL",
                                                  "PL",   "PLURAL", "SINGULAR"};
  size_t open = labels.find('(');
  while (open != std::string_view::npos) {
    const size_t close = labels.find(')', open);
    const std::string_view part =
        labels.substr(open, close == std::string_view::npos ? close : close - open + 1);
    if (senseOf(part) != Sense::Side)
      for (const std::string& w : capitalWords(fold(part)))
        if (std::find(std::begin(kGrammar), std::end(kGrammar), w) == std::end(kGrammar))
          return true;
    if (close == std::string_view::npos) break;
    open = labels.find('(', close);
  }
  return false;
}

// A definition key a clue would use: a word or a short phrase of letters,
// blanks and hyphens. A key of capitals alone ("PKW") would be taken for an
// answer by the search, and is left out.
std::optional<std::string> definitionKey(std::string_view member, const Limits& limits) {
  std::string bare = bareOf(member);
  if (bare.size() < 2 || bare.size() > limits.maxDefinitionKeyLength) return std::nullopt;
  if (!isFoldLetter(bare.front()) || !isCapital(foldChar(byteOf(bare.front()))))
    return std::nullopt;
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

ClueResult clueWithin(std::string_view member, const std::vector<Abbreviation>& abbreviations,
                      size_t longest) {
  ClueResult tooLong;
  tooLong.rejection = ClueRejection::TooLong;
  if (member.size() > kMaxEntryLength) return tooLong;
  ClueResult result = makeClue(member, abbreviations);
  if (result.clue && (result.clue->shown.size() > longest || result.clue->text.size() > longest))
    return tooLong;
  return result;
}

// The longest clue an entry can hold: every stored entry, key and '='
// included, must stay within 255 bytes.
size_t longestClueOf(const Limits& limits) {
  const size_t roomAfterKey =
      limits.maxKeyLength < kMaxEntryLength - 1 ? kMaxEntryLength - 1 - limits.maxKeyLength : 0;
  return std::min(limits.maxClueLength, roomAfterKey);
}

ClueChoices parseClueChoices(std::string_view utf8,
                             const std::vector<Abbreviation>& abbreviations) {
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
    const bool capitals = choice.answer.size() >= 2 &&
                          choice.answer.size() <= Limits{}.maxKeyLength &&
                          std::all_of(choice.answer.begin(), choice.answer.end(),
                                      [](char c) { return isCapital(byteOf(c)); });
    if (!capitals || (!leftOut && equals == std::string_view::npos)) {
      choices.errors.push_back(where +
                               "expected ANSWER=clue or -ANSWER, the answer in capitals A..Z");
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
        choices.errors.push_back(where +
                                 "not a clue the dictionary can hold (empty, a fragment, a symbol, "
                                 "too long " "or an unknown abbreviation)");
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
      choices.errors.push_back(where + "a second choice for " + choice.answer +
                               " (the first on line " + std::to_string(at->second) + ")");
      continue;
    }
    choices.entries.push_back(std::move(choice));
  }
  return choices;
}

ParsedThesaurus readThesaurus(std::string_view thesaurusUtf8,
                              const std::vector<Abbreviation>& abbreviations,
                              const std::vector<OffensiveWord>& offensive, const Limits& limits,
                              ConversionReport& report) {
  ParsedThesaurus parsed;
  std::vector<Group>& groups = parsed.groups;
  std::map<std::string, std::vector<size_t>>& groupsOfKey = parsed.groupsOfKey;
  std::map<std::string, std::vector<size_t>>& groupsOfDefinition = parsed.groupsOfDefinition;
  std::map<std::string, size_t>& wordUses = parsed.wordUses;
  std::map<std::string, UnknownAbbreviation>& unknown = parsed.unknown;
  std::vector<std::string_view>& header = parsed.header;
  bool inHeader = true;

  for (std::string_view line : splitLines(thesaurusUtf8)) {
    if (!line.empty() && line.front() == '#') {
      bool copyable =
          inHeader && header.size() < kMaxHeaderLines && line.size() <= kMaxHeaderLineLength &&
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

    report.answerMembers +=
        static_cast<size_t>(std::count_if(group.members.begin(), group.members.end(),
                                          [](const Member& m) { return m.key.has_value(); }));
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
    for (Member& m : group.members)
      m.word = wordNumbers.emplace(m.foldedBare, wordNumbers.size()).first->second;
  parsed.words = wordNumbers.size();
  return parsed;
}

}  // namespace quiblox::thesaurus
