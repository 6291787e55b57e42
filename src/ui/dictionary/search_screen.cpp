// The search screens (by term or definition, by word pattern) and the
// silent search for a word that fits a slot, with the keyboard's Esc or A
// to stop it.
#include "ui/dictionary/search_screen.h"

#include <string>

#include "base/text.h"
#include "dictionary/abbreviations.h"
#include "dictionary/search_engine.h"
#include "fillin/dictionary_slots.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::dictionary {

namespace {

constexpr uint8_t kTextColor = 15;
constexpr uint8_t kDefinitionColor = 2;
constexpr size_t kRightColumnStart = 50;  // blanks fill the left column to this width

void writeNumber(Ui& ui, int number) { ui.console.write(std::to_string(number)); }

void showHit(Ui& ui, std::string_view entry) {
  auto& console = ui.console;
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
  explicit ScreenListener(Ui& ui) : ui_(ui) {}

  void blockStarted() override { quietWindow_ = true; }

  bool checkpoint() override {
    if (quietWindow_) {
      ui_.console.write(uint8_t{'.'});
      lineClean_ = false;
    }
    quietWindow_ = true;
    aborted_ = abortRequested(ui_);
    return !aborted_;
  }

  bool hit(std::string_view entry, const ShortText&) override {
    if (!lineClean_) ui_.console.newLine();
    lineClean_ = true;
    quietWindow_ = false;
    showHit(ui_, entry);
    aborted_ = readAnswerKey(ui_) == kAbortAnswer;
    return !aborted_;
  }

  bool aborted() const { return aborted_; }

 private:
  Ui& ui_;
  bool lineClean_ = true;
  bool quietWindow_ = true;
  bool aborted_ = false;
};

// The keyboard asked at every checkpoint of a slot lookup.
class KeyboardAbort final : public fillin::AbortCheck {
 public:
  explicit KeyboardAbort(Ui& ui) : ui_(ui) {}
  bool abortRequested() override { return quiblox::abortRequested(ui_); }

 private:
  Ui& ui_;
};

// Reads the search text and writes what will be searched for; the query
// comes back empty when there is nothing to search.
SearchQuery askForQuery(Ui& ui, const fillin::DictionaryLookup& lookup, bool byTermOrDefinition,
                        bool& finished) {
  auto& console = ui.console;
  console.write(byTermOrDefinition ? "Begriff oder Definition: " : "Wort: ");
  ShortText work = readLine(ui, 55);
  finished = work.empty();
  if (finished) return {};

  if (byTermOrDefinition) {
    if (expandAbbreviations(lookup.dictionary, work)) console.writeLine(work);
    console.write("erlaubte L\x84nge des Begriffs/der Definition: ");
    writeNumber(ui, lookup.options.minLength);
    console.write("-");
    writeNumber(ui, lookup.options.maxLength);
    if (!lookup.options.exceptions.empty()) console.write("   Suche mit Ausnahmen");
    console.newLine();
    return makeTermQuery(lookup.options, work,
                         checkAbbreviations(lookup.dictionary, ui.reporter, work));
  }

  bool valid = false;
  SearchQuery query = makeWordQuery(lookup.options, work, valid);
  if (valid) {
    console.write("Wort: ");
    console.write(query.pattern);
    console.write("   L\x84nge: ");
    writeNumber(ui, static_cast<int>(query.pattern.size()));
    showSearchOption(ui, lookup.options);
  } else {
    console.writeLine("Falsche Eingabe!");
  }
  return query;
}

}  // namespace

void runSearch(Ui& ui, const fillin::DictionaryLookup& lookup, bool byTermOrDefinition) {
  auto& console = ui.console;
  for (;;) {
    console.clearScreen();
    showHelpPage(ui, byTermOrDefinition ? 'F' : 'G');
    showHelpPage(ui, 'H');
    bool finished = false;
    const SearchQuery query = askForQuery(ui, lookup, byTermOrDefinition, finished);
    if (finished) return;

    console.newLine();
    console.write("Definition");
    console.write(std::string(40, ' '));
    console.writeLine("Begriff");

    ScreenListener listener(ui);
    searchDictionary(lookup.dictionary, lookup.options, ui.reporter, query, listener);

    beep(ui);
    if (!listener.aborted()) {
      console.newLine();
      console.write("Suche beendet. Taste dr\x81" "cken...");
      readKeyUpper(ui);
    }
  }
}

void showSearchOption(Ui& ui, const SearchOptions& options) {
  auto& console = ui.console;
  console.write("   Such-Option: ");
  console.write(static_cast<uint8_t>(options.mode));
  if (!options.exceptions.empty()) console.write("   Ausnahmen");
  console.newLine();
}

WordLookup findDictionaryWord(Ui& ui, const fillin::DictionaryLookup& lookup, ShortText& pattern,
                              bool allowShorter) {
  KeyboardAbort abort(ui);
  fillin::DictionarySlots slots(lookup.dictionary, lookup.options, ui.reporter, abort,
                                lookup.failedSlotPattern);
  switch (slots.findWord(pattern, allowShorter)) {
    case fillin::SlotLookup::Found: return WordLookup::Found;
    case fillin::SlotLookup::NotFound: return WordLookup::NotFound;
    case fillin::SlotLookup::Aborted: break;
  }
  return WordLookup::Aborted;
}

}  // namespace quiblox::dictionary
