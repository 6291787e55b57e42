// The search screens (by term or definition, by word pattern) and the
// fill-in builder's silent search for a word that fits a slot.
#include "dictionary/search_screen.h"

#include <string>

#include "base/text.h"
#include "dictionary/abbreviations.h"
#include "dictionary/search_engine.h"
#include "dictionary/search_options_screen.h"
#include "shell/help.h"
#include "shell/input.h"
#include "shell/program.h"

namespace quiblox::dictionary {

namespace {

constexpr uint8_t kTextColor = 15;
constexpr uint8_t kDefinitionColor = 2;
constexpr size_t kRightColumnStart = 50;  // blanks fill the left column to this width

void writeNumber(Program& program, int number) { program.console.write(std::to_string(number)); }

void showHit(Program& program, std::string_view entry) {
  auto& console = program.console;
  const HitColumns columns = hitColumns(entry);
  const size_t blanks =
      columns.left.size() < kRightColumnStart ? kRightColumnStart - columns.left.size() : 1;
  console.setTextColor(columns.valueLeft ? kDefinitionColor : kTextColor);
  console.write(columns.left);
  console.setTextColor(kTextColor);
  console.write(std::string(blanks, ' '));
  if (!columns.valueLeft) console.setTextColor(kDefinitionColor);
  console.write(columns.right);
  console.setTextColor(kTextColor);
  console.newLine();
}

// The screen side of a search: progress dots while nothing is found, each
// hit on a line of its own followed by a key wait, and the abort key.
class ScreenListener : public SearchListener {
 public:
  explicit ScreenListener(Program& program) : program_(program) {}

  void blockStarted() override { quietWindow_ = true; }

  bool checkpoint() override {
    if (quietWindow_) {
      program_.console.write(uint8_t{'.'});
      lineClean_ = false;
    }
    quietWindow_ = true;
    aborted_ = abortRequested(program_);
    return !aborted_;
  }

  bool hit(std::string_view entry, const ShortText&) override {
    if (!lineClean_) program_.console.newLine();
    lineClean_ = true;
    quietWindow_ = false;
    showHit(program_, entry);
    aborted_ = readAnswerKey(program_) == kAbortAnswer;
    return !aborted_;
  }

  bool aborted() const { return aborted_; }

 private:
  Program& program_;
  bool lineClean_ = true;
  bool quietWindow_ = true;
  bool aborted_ = false;
};

// Takes the first hit and stops; a waiting Esc or A gives up.
class FirstWordListener : public SearchListener {
 public:
  explicit FirstWordListener(Program& program) : program_(program) {}

  bool checkpoint() override {
    aborted_ = abortRequested(program_);
    return !aborted_;
  }

  bool hit(std::string_view, const ShortText& key) override {
    // Only letters go into a grid. A definition key ("kalt werden", "Öl" in
    // the modes that keep umlauts or blanks) can fit the pattern, since '?'
    // stands for any character: pass it over and look on.
    if (!isCapitalWord(key)) return true;
    word_ = key;
    found_ = true;
    return false;
  }

  bool found() const { return found_; }
  bool aborted() const { return aborted_; }
  const ShortText& word() const { return word_; }

 private:
  Program& program_;
  bool found_ = false;
  bool aborted_ = false;
  ShortText word_;
};

// Reads the search text and writes what will be searched for; the query
// comes back empty when there is nothing to search.
SearchQuery askForQuery(Program& program, bool byTermOrDefinition, bool& finished) {
  auto& console = program.console;
  console.write(byTermOrDefinition ? "Begriff oder Definition: " : "Wort: ");
  ShortText work = readLine(program, 55);
  finished = work.empty();
  if (finished) return {};

  if (byTermOrDefinition) {
    expandAbbreviations(program.dictionary, work);
    if (program.dictionary.abbreviationFound) console.writeLine(work);
    console.write("erlaubte L\x84nge des Begriffs/der Definition: ");
    writeNumber(program, program.options.minLength);
    console.write("-");
    writeNumber(program, program.options.maxLength);
    if (!program.options.exceptions.empty()) console.write("   Suche mit Ausnahmen");
    console.newLine();
    return makeTermQuery(program.dictionary, program.options, program.reporter, work);
  }

  bool valid = false;
  SearchQuery query = makeWordQuery(program.options, work, valid);
  if (valid) {
    console.write("Wort: ");
    console.write(query.pattern);
    console.write("   L\x84nge: ");
    writeNumber(program, static_cast<int>(query.pattern.size()));
    showSearchOption(program);
  } else {
    console.writeLine("Falsche Eingabe!");
  }
  return query;
}

}  // namespace

void runSearch(Program& program, bool byTermOrDefinition) {
  auto& console = program.console;
  for (;;) {
    console.clearScreen();
    showHelpPage(program, byTermOrDefinition ? 'F' : 'G');
    showHelpPage(program, 'H');
    bool finished = false;
    const SearchQuery query = askForQuery(program, byTermOrDefinition, finished);
    if (finished) return;

    console.newLine();
    console.write("Definition");
    console.write(std::string(40, ' '));
    console.writeLine("Begriff");

    ScreenListener listener(program);
    searchDictionary(program.dictionary, program.options, program.reporter, query, listener);

    beep(program);
    if (!listener.aborted()) {
      console.newLine();
      console.write("Suche beendet. Taste dr\x81" "cken...");
      readKeyUpper(program);
    }
  }
}

void showSearchOption(Program& program) {
  auto& console = program.console;
  console.write("   Such-Option: ");
  console.write(static_cast<uint8_t>(searchMode(program)));
  if (!program.options.exceptions.empty()) console.write("   Ausnahmen");
  console.newLine();
}

WordLookup findDictionaryWord(Program& program, ShortText& pattern, bool allowShorter) {
  const size_t length = pattern.size();
  if (length == 0) return WordLookup::NotFound;
  if (length == 1 && isCapital(byteOf(pattern[0]))) return WordLookup::Found;

  // Open cells become '?'; with allowShorter, the open cells at the end may
  // also stay empty.
  ShortText wanted = pattern;
  if (allowShorter && wanted.back() == ' ') {
    const size_t lastKnown = wanted.find_last_not_of(' ');
    wanted.resize(lastKnown == ShortText::npos ? 1 : lastKnown + 2);
    wanted.back() = '*';
  }
  for (char& c : wanted)
    if (c == ' ') c = '?';
  if (wanted == program.dictionary.failedPattern) return WordLookup::NotFound;

  SearchQuery query;
  query.rule = KeyRule::Word;
  query.mode = searchMode(program);
  query.pattern = wanted;
  query.minLength = 2;  // a one-letter key is never a word for a slot
  query.maxLength = static_cast<int>(length);
  if (isCapital(byteOf(wanted[0]))) query.firstLetter = query.lastLetter = byteOf(wanted[0]);

  FirstWordListener listener(program);
  // A one-cell open slot can take no key of two letters or more: no need to
  // read the dictionary to know.
  if (length >= 2)
    searchDictionary(program.dictionary, program.options, program.reporter, query, listener);
  if (listener.found()) {
    storeCut(pattern, listener.word(), 80);
    return WordLookup::Found;
  }
  storeCut(program.dictionary.failedPattern, wanted, 60);
  return listener.aborted() ? WordLookup::Aborted : WordLookup::NotFound;
}

}  // namespace quiblox::dictionary
