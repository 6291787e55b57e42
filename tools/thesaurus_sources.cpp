// The sources beside the thesaurus: our own category and country lists, the
// German-English dictionary Ding and FreeDict's foreign-German dictionaries.
// The thesaurus knows synonyms; most clues of a German crossword name a
// category ("Nadelbaum" for TANNE), a place ("Hauptstadt Norwegens" for OSLO)
// or a foreign word ("engl.: Ende" for END), and many short staples (IGEL,
// KUH, TAL) are no member of any synonym group.
//
// Our lists. Every form of a category becomes a definition key listing its
// members, before the answers the thesaurus gives the same key; every member
// becomes an answer with the first form that does not give it away as a
// clue: the second clue when the thesaurus has one (its first clue is the
// synonym our own choices settled), the first otherwise. A country gives its
// capital ("Hauptstadt Norwegens", "Hauptstadt von Norwegen"), its currency
// ("Währung Japans", "Währung in Japan"; a currency of three countries or
// more is a "Währungseinheit") and its continent ("Staat in Europa", "Land in
// Europa", the shortest names first).
//
// Ding. Its entries of chemistry with an element symbol ("Neon {n} /Ne/
// [chem.]") give the chemical elements; the first English word of an entry
// gives the English foreign word for the German headword.
//
// Foreign words. Short (2 to 6 letters) foreign words whose first German
// meaning is a single word the thesaurus uses often (the words a solver
// knows): the answer END gets the clue "engl.: Ende", and the definition key
// "Ende" lists "END (engl.)" among its first answers, so that a search for
// "Ende" shows the foreign answers with their language. Per language and
// German word one foreign word (the shortest), per language at most
// kForeignPerLanguage, the most commonly used German words first. Offensive
// words stay out: the foreign word or its meaning on our list, or an entry
// marked vulgar or derogatory.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>

#include "base/text.h"
#include "platform/cp437.h"
#include "thesaurus_units.h"

namespace quiblox::thesaurus {

const char* sourceName(ClueSource source) {
  switch (source) {
    case ClueSource::Thesaurus: return "thesaurus";
    case ClueSource::OurChoice: return "our choice";
    case ClueSource::OurList: return "our list";
    case ClueSource::Ding: return "Ding";
    case ClueSource::Freedict: return "FreeDict";
  }
  return "";
}

namespace {

constexpr size_t kMaxOwnKeyLength = 30;  // the search's longest key by default
constexpr size_t kShortestForeign = 2;
constexpr size_t kLongestForeign = 6;
// A German word used this often in the thesaurus is one every solver knows.
constexpr size_t kCommonMeaning = 6;
constexpr size_t kForeignPerKey = 5;
constexpr size_t kForeignPerLanguage = 400;
// Where a foreign answer goes among the answers of a definition key: after
// the synonyms a key is admitted with; at most one of each language.
constexpr size_t kForeignPlace = 6;

bool isNameCharacter(char c) { return isFoldLetter(c) || c == ' ' || c == '-'; }

// The answer a name gives: its letters folded, blanks and hyphens dropped
// ("Lärche" LAERCHE, "Genfer See" GENFERSEE).
std::optional<std::string> nameKey(std::string_view name) {
  if (name.empty() || !isFoldLetter(name.front()) || !isFoldLetter(name.back()))
    return std::nullopt;
  if (!std::all_of(name.begin(), name.end(), isNameCharacter)) return std::nullopt;
  std::string letters;
  for (char c : name)
    if (isFoldLetter(c)) letters.push_back(c);
  std::string key = fold(letters);
  if (key.size() < 2 || key.size() > Limits{}.maxKeyLength || !isCapitalWord(key))
    return std::nullopt;
  return key;
}

// A definition key of our own: a phrase of letters, blanks, hyphens and dots
// ("Staat in Südamerika", "Hieb- und Stichwaffe") that the search does not
// take for an answer.
bool ownKey(std::string_view key) {
  if (key.size() < 2 || key.size() > kMaxOwnKeyLength || !isFoldLetter(key.front())) return false;
  const bool characters =
      std::all_of(key.begin(), key.end(), [](char c) { return isNameCharacter(c) || c == '.'; });
  return characters && !isCapitalWord(std::string(key));
}

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(
        trimBlanks(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

CategoryList parseCategories(std::string_view utf8) {
  CategoryList list;
  for (const ListLine& line : readListLines(utf8, list.errors)) {
    const size_t colon = line.text.find(':');
    if (colon == std::string::npos) {
      list.errors.push_back(line.where + "expected Category | further form: Member, Member");
      continue;
    }
    Category category;
    std::string error;
    for (std::string_view form : splitAt(std::string_view(line.text).substr(0, colon), '|')) {
      if (!ownKey(form))
        error = "a category of 2 to 30 letters, blanks, hyphens or dots, not all capitals";
      category.forms.emplace_back(form);
    }
    for (std::string_view member : splitAt(std::string_view(line.text).substr(colon + 1), ',')) {
      if (!nameKey(member))
        error = "a member of letters, blanks or hyphens giving an answer of 2 to 30 letters";
      category.members.emplace_back(member);
    }
    if (!error.empty()) {
      list.errors.push_back(line.where + "expected " + error);
      continue;
    }
    list.entries.push_back(std::move(category));
  }
  return list;
}

CountryList parseCountries(std::string_view utf8) {
  CountryList list;
  for (const ListLine& line : readListLines(utf8, list.errors)) {
    const std::vector<std::string_view> fields = splitAt(line.text, '|');
    if (fields.size() != 6) {
      list.errors.push_back(line.where +
                            "expected CODE | Name | Genitiv | Hauptstadt | CODE Währung | Erdteil");
      continue;
    }
    Country country;
    country.name = std::string(trimBlanks(fields[1].substr(0, fields[1].find('='))));
    country.genitive = std::string(fields[2]);
    country.capital = std::string(trimBlanks(fields[3].substr(0, fields[3].find('='))));
    const size_t blank = fields[4].find(' ');
    country.currency =
        blank == std::string_view::npos ? "" : std::string(trimBlanks(fields[4].substr(blank + 1)));
    country.continent = std::string(fields[5]);
    const bool good =
        nameKey(country.name) && !country.genitive.empty() &&
        std::all_of(country.genitive.begin(), country.genitive.end(), isNameCharacter) &&
        (country.capital.empty() || nameKey(country.capital)) && nameKey(country.currency) &&
        nameKey(country.continent);
    if (!good) {
      list.errors.push_back(line.where + "a field that is no name of letters, blanks or hyphens");
      continue;
    }
    list.entries.push_back(std::move(country));
  }
  return list;
}

namespace {

// dictd's numbers: base 64, most significant digit first.
std::optional<size_t> dictdNumber(std::string_view digits) {
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  size_t value = 0;
  for (char c : digits) {
    const size_t digit = kDigits.find(c);
    if (digit == std::string_view::npos) return std::nullopt;
    value = value * 64 + digit;
  }
  return value;
}

// The entries of a dictd dictionary: headword and text, through its index.
template <class Visit>
void forEachDictdEntry(std::string_view text, std::string_view index, Visit visit) {
  for (std::string_view line : splitLines(index)) {
    const size_t tab = line.find('\t');
    const size_t secondTab = tab == std::string_view::npos ? tab : line.find('\t', tab + 1);
    if (secondTab == std::string_view::npos) continue;
    const std::optional<size_t> offset = dictdNumber(line.substr(tab + 1, secondTab - tab - 1));
    const std::optional<size_t> length = dictdNumber(line.substr(secondTab + 1));
    if (!offset || !length || *offset > text.size() || *length > text.size() - *offset) continue;
    visit(line.substr(0, tab), text.substr(*offset, *length));
  }
}

// The text without its parts in (), [], {}, <> or //, blanks collapsed.
std::string withoutMarks(std::string_view text) {
  std::string out;
  char closing = 0;
  for (char c : text) {
    if (closing) {
      if (c == closing) closing = 0;
      continue;
    }
    switch (c) {
      case '(': closing = ')'; break;
      case '[': closing = ']'; break;
      case '{': closing = '}'; break;
      case '<': closing = '>'; break;
      case '/': closing = '/'; break;
      default: out.push_back(c);
    }
  }
  return collapseBlanks(out);
}

// One word of letters, or none.
std::optional<std::string> singleWord(std::string_view text) {
  const std::string bare = withoutMarks(text);
  if (bare.empty() || !std::all_of(bare.begin(), bare.end(), isFoldLetter)) return std::nullopt;
  return bare;
}

bool isSmallWord(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    const uint8_t b = byteOf(c);
    return (b >= 'a' && b <= 'z') ||
           (b >= 128 && isFoldLetter(c) && fold(std::string(1, c)) != std::string(1, c));
  });
}

struct ForeignCandidate {
  std::string answer;  // folded
  std::string german;  // CP437, one word
  ClueSource source;
};

// FreeDict: headword line ("mer /mɛʁ/ <n, fem>"), then the German meanings
// ("Meer, See 2." or "1. und"). The first meaning, when it is one word.
std::vector<ForeignCandidate> freedictWords(const Dictd& dictionary,
                                            const std::vector<OffensiveWord>& offensive,
                                            OtherReport& report) {
  std::vector<ForeignCandidate> found;
  forEachDictdEntry(
      dictionary.text, dictionary.index, [&](std::string_view headword, std::string_view entry) {
        if (headword.size() < kShortestForeign || headword.size() > 2 * kLongestForeign) return;
        const std::optional<std::string> foreign = cp437::fromUtf8(headword);
        if (!foreign || !isSmallWord(*foreign)) return;
        const std::string answer = fold(*foreign);
        if (answer.size() < kShortestForeign || answer.size() > kLongestForeign ||
            !isCapitalWord(answer))
          return;
        const std::vector<std::string_view> lines = splitLines(entry);
        if (lines.size() < 2 || lines[0].find("<pn") != std::string_view::npos ||
            lines[0].find("abbr") != std::string_view::npos)
          return;
        // The entry of the headword itself, not one it is a form of ("diei"
        // under "dies"); no Latin verb, whose headword is the first person.
        const std::string_view head = lines[0];
        if (!head.starts_with(headword) ||
            (head.size() > headword.size() && head[headword.size()] != ' '))
          return;
        const size_t tag = head.find('<');
        const std::string_view tags = tag == std::string_view::npos ? "" : head.substr(tag);
        if (dictionary.language == "lat." && (tags.find("v>") != std::string_view::npos ||
                                              tags.find(" v,") != std::string_view::npos ||
                                              tags.find("<v") != std::string_view::npos))
          return;
        // Without a word class the entry must name one meaning only.
        if (tags.empty() && lines[1].find(',') != std::string_view::npos) return;
        std::string_view meaning = trimBlanks(lines[1]);
        if (meaning.size() > 3 && meaning[0] == '1' && meaning[1] == '.')
          meaning = trimBlanks(meaning.substr(2));
        meaning = meaning.substr(0, std::min(meaning.find(','), meaning.find(';')));
        const std::optional<std::string> germanText = cp437::fromUtf8(meaning);
        if (!germanText) return;
        const std::optional<std::string> german = singleWord(*germanText);
        if (!german) return;
        // A noun means a German noun, an adjective a German word in small
        // letters: "aérien <adj>" is no "Luft".
        const bool noun = tags.starts_with("<n");
        const bool capital = isCapital(byteOf((*german)[0]));
        if (!tags.empty() && (tags.starts_with("<n") || tags.starts_with("<adj")) &&
            noun != capital)
          return;
        const std::optional<std::string> wholeEntry = cp437::fromUtf8(entry);
        if ((wholeEntry && markedOffensive(*wholeEntry)) || onOffensiveList({answer}, offensive) ||
            onOffensiveList(foldedWordsOf(*german), offensive)) {
          ++report.offensiveForeign;
          return;
        }
        found.push_back({answer, *german, ClueSource::Freedict});
      });
  return found;
}

// What Ding gives: the chemical elements, and the first English word of
// each German headword's first entry.
struct DingFacts {
  std::vector<std::string> elements;  // CP437 names: "Neon"
  std::map<std::string, std::string>
      english;  // German headword (CP437) -> English word, small letters
};

DingFacts readDing(std::string_view text, const std::vector<OffensiveWord>& offensive,
                   OtherReport& report) {
  DingFacts facts;
  std::string headword;
  std::string label;
  bool translated = false;
  std::set<std::string> elementKeys;
  for (std::string_view line : splitLines(text)) {
    if (line.empty()) continue;
    if (line.front() != ' ') {
      headword = cp437::fromUtf8(line).value_or("");
      label.clear();
      translated = false;
      continue;
    }
    if (!line.starts_with("   ")) {
      label = cp437::fromUtf8(line).value_or("");
      continue;
    }
    if (translated || headword.empty()) continue;
    translated = true;
    const std::optional<std::string> word = singleWord(headword);
    if (!word || markedOffensive(label) || markedOffensive(line)) continue;
    // "Neon {n} /Ne/ [chem.]": an element with its symbol.
    const size_t slash = label.find(" /");
    if (label.find("[chem.]") != std::string::npos && slash != std::string::npos) {
      const size_t end = label.find('/', slash + 2);
      const std::string_view symbol = std::string_view(label).substr(slash + 2, end - slash - 2);
      const bool isSymbolText = end != std::string::npos && !symbol.empty() && symbol.size() <= 3 &&
                                isCapital(byteOf(symbol[0])) &&
                                std::all_of(symbol.begin() + 1, symbol.end(),
                                            [](char c) { return c >= 'a' && c <= 'z'; });
      if (isSymbolText && label.find("{n}") != std::string::npos &&
          elementKeys.insert(fold(*word)).second)
        facts.elements.push_back(*word);
    }
    const std::string_view first = trimBlanks(line.substr(0, line.find(';')));
    const std::optional<std::string> englishText = cp437::fromUtf8(first);
    if (!englishText) continue;
    const std::optional<std::string> english = singleWord(*englishText);
    // A word too long for a foreign answer leaves the headword to its next
    // entry ("Ende": "termination", then "end").
    if (!english || !isSmallWord(*english) || english->size() < kShortestForeign ||
        english->size() > kLongestForeign)
      continue;
    if (onOffensiveList({fold(*english)}, offensive)) {
      ++report.offensiveForeign;
      continue;
    }
    facts.english.emplace(*word, *english);
  }
  return facts;
}

std::set<std::string> headwordsOf(std::string_view index) {
  std::set<std::string> words;
  for (std::string_view line : splitLines(index)) words.emplace(line.substr(0, line.find('\t')));
  return words;
}

class Merger {
 public:
  Merger(const ParsedThesaurus& thesaurus, const Limits& limits,
         const std::vector<Abbreviation>& abbreviations, std::vector<Answer>& answers,
         std::vector<Definition>& definitions, std::deque<Clue>& store, OtherReport& report)
      : thesaurus_(thesaurus),
        limits_(limits),
        abbreviations_(abbreviations),
        answers_(answers),
        definitions_(definitions),
        store_(store),
        report_(report) {
    for (size_t i = 0; i < answers.size(); ++i) answerAt_.emplace(answers[i].key, i);
    for (size_t i = 0; i < definitions.size(); ++i) definitionAt_.emplace(definitions[i].key, i);
  }

  // Our clue for an answer: the first of the texts that makes a clue and
  // does not give the answer away. False when none does.
  // A foreign word's clue is its meaning, often a word of the same stem
  // ("engl.: Ende" for END): it is not held against it.
  bool addClue(const std::string& answer, const std::vector<std::string>& texts, ClueSource source,
               Tier tier, size_t groupCount = 0, bool foreign = false) {
    const Clue* clue = nullptr;
    for (const std::string& text : texts) {
      ClueResult made = clueWithin(text, abbreviations_, longestClueOf(limits_));
      if (!made.clue) continue;
      std::vector<std::string> words = foldedWordsOf(made.clue->shown);
      const size_t count = std::max<size_t>(capitalWords(fold(bareOf(made.clue->shown))).size(), 1);
      if (!foreign && (givesAway(words, count, answer) || spelledAlike(words, answer))) continue;
      made.clue->source = source;
      clue = &store_.emplace_back(std::move(*made.clue));
      break;
    }
    if (!clue) return false;
    auto at = answerAt_.find(answer);
    if (at == answerAt_.end()) {
      answerAt_.emplace(answer, answers_.size());
      answers_.push_back(Answer{answer, groupCount, {clue}, tier});
      if (tier == Tier::Ours) ++report_.newAnswers;
      return true;
    }
    Answer& a = answers_[at->second];
    const std::string folded = fold(clue->shown);
    if (std::any_of(a.clues.begin(), a.clues.end(),
                    [&](const Clue* c) { return fold(c->shown) == folded; }))
      return true;
    a.clues.insert(a.clues.begin() + static_cast<long>(std::min<size_t>(a.clues.size(), 1)), clue);
    if (a.clues.size() > limits_.maxValuesPerKey) a.clues.pop_back();
    a.tier = std::min(a.tier, tier);
    return true;
  }

  // A definition key listing these answers first (`place` 0), or after the
  // first `place` of those it has.
  void addDefinition(const std::string& key, const std::vector<std::string>& given, Tier tier,
                     size_t place = 0, bool foreign = false) {
    const std::string foldedKey = fold(key);
    const std::vector<std::string> keyWords = foldedWordsOf(key);
    const size_t keyWordCount = capitalWords(foldedKey).size();
    std::vector<std::string> fresh;
    for (const std::string& answer : given) {
      const std::string bare = answer.substr(0, answer.find(' '));
      if ((foreign || !givesAway(keyWords, keyWordCount, bare)) &&
          std::find(fresh.begin(), fresh.end(), answer) == fresh.end())
        fresh.push_back(answer);
    }
    if (fresh.empty()) return;
    auto at = definitionAt_.find(key);
    if (at == definitionAt_.end()) {
      definitionAt_.emplace(key, definitions_.size());
      fresh.resize(std::min(fresh.size(), limits_.maxAnswersPerDefinition));
      definitions_.push_back(Definition{key, groupsOf(thesaurus_.wordUses, foldedKey),
                                        std::max<size_t>(keyWordCount, 1), fresh, tier});
      if (tier == Tier::Ours) ++report_.categoryKeys;
      return;
    }
    Definition& d = definitions_[at->second];
    std::vector<std::string> merged(
        d.answers.begin(),
        d.answers.begin() + static_cast<long>(std::min(place, d.answers.size())));
    for (const std::string& answer : fresh)
      if (std::find(merged.begin(), merged.end(), answer) == merged.end()) merged.push_back(answer);
    for (const std::string& answer : d.answers)
      if (std::find(merged.begin(), merged.end(), answer) == merged.end()) merged.push_back(answer);
    // Foreign words come beside the synonyms, not in their place.
    merged.resize(std::min(merged.size(), limits_.maxAnswersPerDefinition +
                                              (tier == Tier::Others ? kForeignPerKey : 0)));
    const size_t before = d.answers.size();
    d.answers = std::move(merged);
    if (foreign && d.answers.size() > before) ++d.foreign;
    if (tier == Tier::Ours && d.tier != Tier::Ours) ++report_.categoryKeys;
    d.tier = std::min(d.tier, tier);
  }

  bool hasDefinition(const std::string& key) const { return definitionAt_.contains(key); }

 private:
  const ParsedThesaurus& thesaurus_;
  const Limits& limits_;
  const std::vector<Abbreviation>& abbreviations_;
  std::vector<Answer>& answers_;
  std::vector<Definition>& definitions_;
  std::deque<Clue>& store_;
  OtherReport& report_;
  std::map<std::string, size_t> answerAt_;
  std::map<std::string, size_t> definitionAt_;
};

bool startsWithArticle(std::string_view genitive) {
  return genitive.starts_with("der ") || genitive.starts_with("des ") ||
         genitive.starts_with("von ");
}

void addCountries(const std::vector<Country>& countries, Merger& merger, OtherReport& report) {
  std::map<std::string, size_t> usersOfCurrency;
  for (const Country& c : countries) ++usersOfCurrency[*nameKey(c.currency)];
  std::map<std::string, std::vector<std::string>> ofContinent;
  for (const Country& c : countries) {
    const std::string country = *nameKey(c.name);
    // Our lists are read as CP437; so are these words.
    static const std::string kCurrency = cp437::fromUtf8("Währung ").value_or("");
    std::vector<std::string> capitalForms{"Hauptstadt " + c.genitive};
    std::vector<std::string> currencyForms{kCurrency + c.genitive};
    if (!startsWithArticle(c.genitive)) {
      capitalForms.push_back("Hauptstadt von " + c.name);
      currencyForms.push_back(kCurrency + "in " + c.name);
    }
    // A key too long for the search stays out ("Hauptstadt der Demokratischen Republik Kongo").
    for (std::vector<std::string>* forms : {&capitalForms, &currencyForms})
      std::erase_if(*forms, [](const std::string& form) { return !ownKey(form); });
    if (!c.capital.empty() && !capitalForms.empty()) {
      const std::string capital = *nameKey(c.capital);
      for (const std::string& form : capitalForms)
        merger.addDefinition(form, {capital}, Tier::Ours);
      report.categoryClues +=
          merger.addClue(capital, capitalForms, ClueSource::OurList, Tier::Ours);
      ++report.categoryAnswers;
    }
    const std::string currency = *nameKey(c.currency);
    if (currencyForms.empty())
      currencyForms.push_back(cp437::fromUtf8("Währungseinheit").value_or(""));
    for (const std::string& form : currencyForms)
      merger.addDefinition(form, {currency}, Tier::Ours);
    const std::string unit = cp437::fromUtf8("Währungseinheit").value_or("");
    report.categoryClues +=
        merger.addClue(currency, usersOfCurrency[currency] >= 3 ? std::vector{unit} : currencyForms,
                       ClueSource::OurList, Tier::Ours);
    ofContinent[c.continent].push_back(country);
    report.categoryClues +=
        merger.addClue(country, {"Staat in " + c.continent}, ClueSource::OurList, Tier::Ours);
    report.categoryAnswers += 2;
  }
  for (auto& [continent, members] : ofContinent) {
    // The shortest names first: those a grid takes most often.
    std::stable_sort(
        members.begin(), members.end(),
        [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    merger.addDefinition("Staat in " + continent, members, Tier::Ours);
    merger.addDefinition("Land in " + continent, members, Tier::Ours);
  }
}

}  // namespace

void addOtherSources(const OtherSources& other, const ParsedThesaurus& thesaurus,
                     const Limits& limits, const std::vector<OffensiveWord>& offensive,
                     const std::vector<Abbreviation>& abbreviations, std::vector<Answer>& answers,
                     std::vector<Definition>& definitions, std::deque<Clue>& store,
                     OtherReport& report) {
  Merger merger(thesaurus, limits, abbreviations, answers, definitions, store, report);
  for (const Category& category : other.categories) {
    std::vector<std::string> members;
    for (const std::string& member : category.members) {
      const std::string key = *nameKey(member);
      if (onOffensiveList({key}, offensive)) continue;
      if (std::find(members.begin(), members.end(), key) == members.end()) members.push_back(key);
    }
    for (const std::string& form : category.forms) merger.addDefinition(form, members, Tier::Ours);
    for (const std::string& key : members) {
      report.categoryClues += merger.addClue(key, category.forms, ClueSource::OurList, Tier::Ours);
      ++report.categoryAnswers;
    }
  }
  addCountries(other.countries, merger, report);

  std::vector<std::pair<std::string, std::vector<ForeignCandidate>>> languages;
  if (!other.ding.empty()) {
    const DingFacts ding = readDing(other.ding, offensive, report);
    std::vector<std::string> elements;
    for (const std::string& element : ding.elements)
      if (std::optional<std::string> key = nameKey(element)) elements.push_back(*key);
    report.elements = elements.size();
    const std::vector<std::string> forms{"chemisches Element", "Element"};
    for (const std::string& key : elements)
      merger.addClue(key, forms, ClueSource::Ding, Tier::Ours);
    std::stable_sort(
        elements.begin(), elements.end(),
        [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    merger.addDefinition("chemisches Element", elements, Tier::Ours);
    const std::set<std::string> confirmed = headwordsOf(other.englishHeadwords);
    std::vector<ForeignCandidate> english;
    for (const auto& [german, word] : ding.english) {
      if (!other.englishHeadwords.empty() && !confirmed.contains(word)) continue;
      const std::string answer = fold(word);
      if (answer.size() < kShortestForeign || answer.size() > kLongestForeign ||
          !isCapitalWord(answer))
        continue;
      english.push_back({answer, german, ClueSource::Ding});
    }
    languages.emplace_back("engl.", std::move(english));
  }
  for (const Dictd& dictionary : other.freedict)
    languages.emplace_back(dictionary.language, freedictWords(dictionary, offensive, report));

  for (auto& [language, candidates] : languages) {
    // The commonly used meanings first, then the shortest foreign word.
    std::vector<std::tuple<size_t, size_t, size_t>> order;  // uses (negated), length, index
    for (size_t i = 0; i < candidates.size(); ++i) {
      const ForeignCandidate& c = candidates[i];
      const std::string meaning = fold(c.german);
      const size_t uses = groupsOf(thesaurus.wordUses, meaning);
      if (uses < kCommonMeaning || c.answer == meaning) continue;
      order.emplace_back(SIZE_MAX - uses, c.answer.size(), i);
    }
    std::sort(order.begin(), order.end());
    std::set<std::string> meanings;
    std::set<std::string> taken;
    size_t count = 0;
    for (const auto& [negatedUses, length, i] : order) {
      const ForeignCandidate& c = candidates[i];
      if (count == kForeignPerLanguage) break;
      if (meanings.contains(fold(c.german)) || taken.contains(c.answer) || !ownKey(c.german))
        continue;
      if (!merger.addClue(c.answer, {language + ": " + c.german}, c.source, Tier::Others, 2, true))
        continue;
      meanings.insert(fold(c.german));
      taken.insert(c.answer);
      merger.addDefinition(c.german, {c.answer + " (" + language + ")"}, Tier::Others,
                           kForeignPlace, true);
      ++report.foreignWords;
      ++count;
    }
  }
}

}  // namespace quiblox::thesaurus
