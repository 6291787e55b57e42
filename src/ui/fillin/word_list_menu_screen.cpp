#include "ui/fillin/word_list_menu_screen.h"

#include <algorithm>
#include <functional>
#include <string>

#include "base/text.h"
#include "ui/dictionary/search_screen.h"
#include "fillin/dictionary_import.h"
#include "ui/fillin/fill_in_data_screen.h"
#include "fillin/fill_in_list.h"
#include "fillin/word_list_format.h"
#include "platform/dos_files.h"
#include "platform/new_file.h"
#include "puzzlefiles/puzzle_format.h"
#include "ui/file_list.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::fillin {
namespace {

constexpr int16_t kTypedLineMax = 70;
constexpr int16_t kFileNameMax = 60;
constexpr int kFileListWidth = 79;
// An .EBR file of the whole dictionary has well under a megabyte; a file
// much larger than any list the heap can hold is not read whole.
constexpr size_t kWordListFileMax = 16 * 1024 * 1024;

void showFreeMemory(Program& program) {
  program.console.writeLine("Freier Speicher: " + std::to_string(program.heap.freeBytes()));
}

// The reason page in full, then a key.
bool listReady(Program& program) {
  const int16_t reason = checkFillInReady(program.fillIn);
  if (reason == 0) return true;
  showHelpPage(program, static_cast<uint8_t>('Q' + reason));
  beepAndReadKey(program);
  return false;
}

// Writes a progress dot and remembers that a line end is owed.
struct Dots {
  explicit Dots(Program& shownOn) : program(shownOn) {}
  void operator()() {
    program.console.write(".");
    written = true;
  }
  void endLine() {
    if (written) program.console.newLine();
  }
  Program& program;
  bool written = false;
};

// The lengths a word typed or imported may have: up to the larger grid
// side and the search options' longest, at least their shortest and 2.
WordLengths menuWordLengths(const Program& program) {
  const FillInList& list = program.fillIn;
  int maximum = std::max<int>(list.maxWidth, list.maxHeight);
  if (maximum == 0 || maximum > kMaxWordLength) maximum = kMaxWordLength;
  maximum = std::min<int>(maximum, program.options.maxLength);
  const int minimum = std::max<int>(program.options.minLength, kMinWordLength);
  return {minimum, std::max(maximum, minimum)};
}

class ScreenImport final : public ImportListener {
 public:
  explicit ScreenImport(Program& program) : program_(program) {}
  void letterStarted(char letter) override { program_.console.write(static_cast<uint8_t>(letter)); }
  bool checkpoint() override {
    program_.console.write(".");
    if (!program_.console.keyWaiting()) return true;
    return readAnswerKey(program_) != kAbortAnswer;
  }

 private:
  Program& program_;
};

void typeWords(Program& program, WordLengths lengths) {
  showHelpPage(program, 'N');
  showHelpPage(program, 'K');
  for (;;) {
    ShortText line = readLine(program, kTypedLineMax);
    if (line.empty()) return;
    upperCaseText(line);
    const bool deleting = line.size() >= 3 && line[0] == '-';
    if (deleting) line.erase(0, 1);
    addOrDeleteWord(program.fillIn, line, deleting, lengths, program.reporter);
  }
}

void buildList(Program& program, bool fromDictionary) {
  auto& console = program.console;
  FillInList& list = program.fillIn;
  if (!list.empty()) {
    console.write("Vorhandene W\x94rterliste l\x94schen (J/N) ? ");
    const bool clear = askYesNo(program);
    console.newLine();
    if (clear) list.clear();
  }
  const WordLengths lengths = menuWordLengths(program);
  showFreeMemory(program);
  if (!fromDictionary) console.write("Bitte geben Sie alle erlaubten W\x94rter ein. ");
  console.write("Wortl\x84nge: " + std::to_string(lengths.minimum) + "-" +
                std::to_string(lengths.maximum) + " Zeichen.");
  if (fromDictionary) {
    dictionary::showSearchOption(program);
    ScreenImport listener(program);
    importDictionaryWords(program.dictionary, program.options, list, lengths, program.reporter,
                          listener);
    console.newLine();
  } else {
    console.newLine();
    typeWords(program, lengths);
  }
  showFreeMemory(program);
  beepAndPause(program);
}

void setLimits(Program& program) {
  FillInList& list = program.fillIn;
  list.maxWidth = readIntegerInRange(program, "Maximale Breite", kMinGridSide, kMaxGridWidth);
  list.maxHeight = readIntegerInRange(program, "Maximale H\x94he", kMinGridSide, kMaxGridHeight);
  program.console.write("Darf jedes Wort aus der Liste nur einmal verwendet werden (J/N) ? ");
  list.eachWordOnce = askYesNo(program);
}

void setLetterPoints(Program& program) {
  program.console.write("Alle Buchstaben auf 0 Punkte setzen (J/N) ? ");
  if (askYesNo(program)) program.fillIn.letterPoints.fill(0);
  program.console.newLine();
  showHelpPage(program, 'J');
  showHelpPage(program, 'K');
  for (;;) {
    const ShortText line = readLine(program, kTypedLineMax);
    if (line.empty()) return;
    parseLetterPoints(program.fillIn, line, program.reporter);
  }
}

ShortText askFileName(Program& program) {
  program.console.write(takeHelpPrompt(program, 'W'));
  return readLine(program, kFileNameMax);
}

void loadList(Program& program) {
  auto& console = program.console;
  ShortText name = askFileName(program);
  if (name.empty()) return;
  puzzlefiles::setFileExtension(name, 'E');
  std::string bytes;
  if (platform::readFilePrefix(name, kWordListFileMax, bytes) != 0) {
    console.writeLine(name + " nicht gefunden.");
    listMatchingFiles(program, false, kFileListWidth, name);
    return;
  }
  // The file is read into a list of its own, which replaces the one in use
  // only once the file has shown itself to be a word list.
  FillInList fresh(&program.heap);
  showFreeMemory(program);
  Dots dots(program);
  const WordListReading reading = readWordList(bytes, fresh, program.reporter, std::ref(dots));
  dots.endLine();
  if (reading.headerRead) {
    fresh.listFileName = name;
    program.fillIn = std::move(fresh);
  }
  if (!reading.complete) {
    console.writeLine("Fehler in Datei!");
    beepAndReadKey(program);
  }
  showFreeMemory(program);
  beepAndPause(program);
}

void saveList(Program& program) {
  auto& console = program.console;
  FillInList& list = program.fillIn;
  if (!listReady(program)) return;
  ShortText name;
  for (;;) {
    if (list.listFileName.empty()) {
      name = askFileName(program);
    } else {
      console.write(takeHelpPrompt(program, 'W'));
      name = list.listFileName;
      console.writeLine(name);
    }
    if (name.empty()) return;
    puzzlefiles::setFileExtension(name, 'E');
    if (!platform::nameTaken(name)) break;
    console.write(name + " \x81" "berschreiben (J/N) ? ");
    const bool overwrite = askYesNo(program);
    console.newLine();
    if (overwrite) break;
    list.listFileName.clear();
  }
  Dots dots(program);
  const int status = writeWordListFile(name, list, std::ref(dots));
  dots.endLine();
  if (status != 0) {
    // The old file and the list in memory are as they were.
    beep(program);
    console.writeLine("Schreibfehler!");
    waitForKeyPrompt(program);
    return;
  }
  list.listFileName = name;
}

void showData(Program& program) {
  if (!listReady(program)) return;
  program.console.clearScreen();
  showFillInData(program);
}

}  // namespace

void runWordListMenu(Program& program) {
  for (;;) {
    program.console.clearScreen();
    showHelpPage(program, 'E');
    switch (readMenuKey(program)) {
      case 'A':
        buildList(program, true);
        break;
      case 'W':
        buildList(program, false);
        break;
      case 'B':
        setLimits(program);
        break;
      case 'H':
        program.console.clearScreen();
        if (showHelpPage(program, 'C')) waitForKeyPrompt(program);
        break;
      case 'L':
        loadList(program);
        break;
      case 'P':
        setLetterPoints(program);
        break;
      case 'S':
        saveList(program);
        break;
      case 'Z':
        showData(program);
        break;
      case 'V':
        // The word count needs no recount: the list keeps it as it changes.
        return;
      default:
        beep(program);
    }
  }
}

}  // namespace quiblox::fillin
