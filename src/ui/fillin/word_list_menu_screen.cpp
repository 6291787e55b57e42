#include "ui/fillin/word_list_menu_screen.h"

#include <algorithm>
#include <functional>
#include <string>

#include "base/text.h"
#include "fillin/dictionary_import.h"
#include "fillin/fill_in_list.h"
#include "fillin/word_list_format.h"
#include "platform/dos_files.h"
#include "platform/new_file.h"
#include "puzzlefiles/puzzle_format.h"
#include "ui/dictionary/search_screen.h"
#include "ui/file_list.h"
#include "ui/fillin/fill_in_data_screen.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::fillin {
namespace {

constexpr int16_t kTypedLineMax = 70;
constexpr int16_t kFileNameMax = 60;
constexpr int kFileListWidth = 79;
// An .EBR file of the whole dictionary has well under a megabyte; a file
// much larger than any list the heap can hold is not read whole.
constexpr size_t kWordListFileMax = 16 * 1024 * 1024;

void showFreeMemory(Ui& ui) {
  ui.console.writeLine("Freier Speicher: " + std::to_string(ui.heap.freeBytes()));
}

// The reason page in full, then a key.
bool listReady(Ui& ui, const FillInList& list) {
  const int16_t reason = checkFillInReady(list);
  if (reason == 0) return true;
  showHelpPage(ui, static_cast<uint8_t>('Q' + reason));
  beepAndReadKey(ui);
  return false;
}

// Writes a progress dot and remembers that a line end is owed.
struct Dots {
  explicit Dots(Ui& shownOn) : ui(shownOn) {}
  void operator()() {
    ui.console.write(".");
    written = true;
  }
  void endLine() {
    if (written) ui.console.newLine();
  }
  Ui& ui;
  bool written = false;
};

// The lengths a word typed or imported may have: up to the larger grid
// side and the search options' longest, at least their shortest and 2.
WordLengths menuWordLengths(const FillInList& list, const dictionary::SearchOptions& options) {
  int maximum = std::max<int>(list.maxWidth, list.maxHeight);
  if (maximum == 0 || maximum > kMaxWordLength) maximum = kMaxWordLength;
  maximum = std::min<int>(maximum, options.maxLength);
  const int minimum = std::max<int>(options.minLength, kMinWordLength);
  return {minimum, std::max(maximum, minimum)};
}

class ScreenImport final : public ImportListener {
 public:
  explicit ScreenImport(Ui& ui) : ui_(ui) {}
  void letterStarted(char letter) override { ui_.console.write(static_cast<uint8_t>(letter)); }
  bool checkpoint() override {
    ui_.console.write(".");
    if (!ui_.console.keyWaiting()) return true;
    return readAnswerKey(ui_) != kAbortAnswer;
  }

 private:
  Ui& ui_;
};

void typeWords(Ui& ui, FillInList& list, WordLengths lengths) {
  showHelpPage(ui, 'N');
  showHelpPage(ui, 'K');
  for (;;) {
    ShortText line = readLine(ui, kTypedLineMax);
    if (line.empty()) return;
    upperCaseText(line);
    const bool deleting = line.size() >= 3 && line[0] == '-';
    if (deleting) line.erase(0, 1);
    addOrDeleteWord(list, line, deleting, lengths, ui.reporter);
  }
}

void buildList(Ui& ui, FillInList& list, const DictionaryLookup& lookup, bool fromDictionary) {
  auto& console = ui.console;
  if (!list.empty()) {
    console.write("Vorhandene W\x94rterliste l\x94schen (J/N) ? ");
    const bool clear = askYesNo(ui);
    console.newLine();
    if (clear) list.clear();
  }
  const WordLengths lengths = menuWordLengths(list, lookup.options);
  showFreeMemory(ui);
  if (!fromDictionary) console.write("Bitte geben Sie alle erlaubten W\x94rter ein. ");
  console.write("Wortl\x84nge: " + std::to_string(lengths.minimum) + "-" +
                std::to_string(lengths.maximum) + " Zeichen.");
  if (fromDictionary) {
    dictionary::showSearchOption(ui, lookup.options);
    ScreenImport listener(ui);
    importDictionaryWords(lookup.dictionary, lookup.options, list, lengths, ui.reporter, listener);
    console.newLine();
  } else {
    console.newLine();
    typeWords(ui, list, lengths);
  }
  showFreeMemory(ui);
  beepAndPause(ui);
}

void setLimits(Ui& ui, FillInList& list) {
  list.maxWidth = readIntegerInRange(ui, "Maximale Breite", kMinGridSide, kMaxGridWidth);
  list.maxHeight = readIntegerInRange(ui, "Maximale H\x94he", kMinGridSide, kMaxGridHeight);
  ui.console.write("Darf jedes Wort aus der Liste nur einmal verwendet werden (J/N) ? ");
  list.eachWordOnce = askYesNo(ui);
}

void setLetterPoints(Ui& ui, FillInList& list) {
  ui.console.write("Alle Buchstaben auf 0 Punkte setzen (J/N) ? ");
  if (askYesNo(ui)) list.letterPoints.fill(0);
  ui.console.newLine();
  showHelpPage(ui, 'J');
  showHelpPage(ui, 'K');
  for (;;) {
    const ShortText line = readLine(ui, kTypedLineMax);
    if (line.empty()) return;
    parseLetterPoints(list, line, ui.reporter);
  }
}

ShortText askFileName(Ui& ui) {
  ui.console.write(takeHelpPrompt(ui, 'W'));
  return readLine(ui, kFileNameMax);
}

void loadList(Ui& ui, FillInList& list) {
  auto& console = ui.console;
  ShortText name = askFileName(ui);
  if (name.empty()) return;
  puzzlefiles::setFileExtension(name, 'E');
  std::string bytes;
  if (platform::readFilePrefix(name, kWordListFileMax, bytes) != 0) {
    console.writeLine(name + " nicht gefunden.");
    listMatchingFiles(ui, false, kFileListWidth, name);
    return;
  }
  // The file is read into a list of its own, which replaces the one in use
  // only once the file has shown itself to be a word list.
  FillInList fresh(&ui.heap);
  showFreeMemory(ui);
  Dots dots(ui);
  const WordListReading reading = readWordList(bytes, fresh, ui.reporter, std::ref(dots));
  dots.endLine();
  if (reading.headerRead) {
    fresh.listFileName = name;
    list = std::move(fresh);
  }
  if (!reading.complete) {
    console.writeLine("Fehler in Datei!");
    beepAndReadKey(ui);
  }
  showFreeMemory(ui);
  beepAndPause(ui);
}

void saveList(Ui& ui, FillInList& list) {
  auto& console = ui.console;
  if (!listReady(ui, list)) return;
  ShortText name;
  for (;;) {
    if (list.listFileName.empty()) {
      name = askFileName(ui);
    } else {
      console.write(takeHelpPrompt(ui, 'W'));
      name = list.listFileName;
      console.writeLine(name);
    }
    if (name.empty()) return;
    puzzlefiles::setFileExtension(name, 'E');
    if (!platform::nameTaken(name)) break;
    console.write(name + " \x81" "berschreiben (J/N) ? ");
    const bool overwrite = askYesNo(ui);
    console.newLine();
    if (overwrite) break;
    list.listFileName.clear();
  }
  Dots dots(ui);
  const int status = writeWordListFile(name, list, std::ref(dots));
  dots.endLine();
  if (status != 0) {
    // The old file and the list in memory are as they were.
    beep(ui);
    console.writeLine("Schreibfehler!");
    waitForKeyPrompt(ui);
    return;
  }
  list.listFileName = name;
}

void showData(Ui& ui, const FillInList& list) {
  if (!listReady(ui, list)) return;
  ui.console.clearScreen();
  showFillInData(ui, list);
}

}  // namespace

void runWordListMenu(Ui& ui, FillInList& list, const DictionaryLookup& lookup) {
  for (;;) {
    ui.console.clearScreen();
    showHelpPage(ui, 'E');
    switch (readMenuKey(ui)) {
      case 'A': buildList(ui, list, lookup, true); break;
      case 'W': buildList(ui, list, lookup, false); break;
      case 'B': setLimits(ui, list); break;
      case 'H':
        ui.console.clearScreen();
        if (showHelpPage(ui, 'C')) waitForKeyPrompt(ui);
        break;
      case 'L': loadList(ui, list); break;
      case 'P': setLetterPoints(ui, list); break;
      case 'S': saveList(ui, list); break;
      case 'Z': showData(ui, list); break;
      case 'V':
        // The word count needs no recount: the list keeps it as it changes.
        return;
      default: beep(ui);
    }
  }
}

}  // namespace quiblox::fillin
