// The search screens (by term or definition, by word pattern) and the
// silent search for a word that fits a slot, with the keyboard's Esc or A
// to stop it.
#include "ui/dictionary/search_screen.h"

#include <string>

#include "base/text.h"
#include "dictionary/abbreviations.h"
#include "dictionary/search_engine.h"
#include "ui/dictionary/search_options_screen.h"
#include "fillin/dictionary_slots.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/program.h"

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

// The keyboard asked at every checkpoint of a slot lookup.
class KeyboardAbort final : public fillin::AbortCheck {
 public:
  explicit KeyboardAbort(Program& program) : program_(program) {}
  bool abortRequested() override { return quiblox::abortRequested(program_); }

 private:
  Program& program_;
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
    if (expandAbbreviations(program.dictionary, work)) console.writeLine(work);
    console.write("erlaubte L\x84nge des Begriffs/der Definition: ");
    writeNumber(program, program.options.minLength);
    console.write("-");
    writeNumber(program, program.options.maxLength);
    if (!program.options.exceptions.empty()) console.write("   Suche mit Ausnahmen");
    console.newLine();
    return makeTermQuery(program.options, work,
                         checkAbbreviations(program.dictionary, program.reporter, work));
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
  KeyboardAbort abort(program);
  fillin::DictionarySlots slots(program.dictionary, program.options, program.reporter, abort,
                                program.failedSlotPattern);
  switch (slots.findWord(pattern, allowShorter)) {
    case fillin::SlotLookup::Found:
      return WordLookup::Found;
    case fillin::SlotLookup::NotFound:
      return WordLookup::NotFound;
    case fillin::SlotLookup::Aborted:
      break;
  }
  return WordLookup::Aborted;
}

}  // namespace quiblox::dictionary
