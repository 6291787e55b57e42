#include "batch_fill.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>

#include "autofill/clue_completion.h"
#include "autofill/dictionary_words.h"
#include "autofill/pattern_fill.h"
#include "base/text.h"
#include "dictionary/dictionary.h"
#include "fillin/fill_in_list.h"
#include "fillin/word_list_format.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/heap_budget.h"
#include "puzzle/puzzle.h"
#include "puzzle/words.h"
#include "puzzlefiles/puzzle_format.h"
#include "puzzlefiles/puzzle_load.h"
#include "puzzlefiles/puzzle_save.h"

namespace quiblox::autofill {

namespace {

constexpr size_t kMaxInputFile = 64u << 20;
constexpr double kDefaultTimeLimit = 60;

constexpr std::string_view kUsage =
    "Aufruf: quiblox-fill RAHMEN.KXL [--words LISTE.EBR | --dictionary VERZ] [--seed N]\n"
    "                    [--time-limit S] -o NAME\n"
    "F\xC3\xBCllt jeden Platz des Rahmens (zwei oder mehr offene Felder zwischen anderen\n"
    "Zeichen oder dem Rand) mit einem Wort, gibt jedem Wort ohne Definition die erste\n"
    "freie Erkl\xC3\xA4rung aus dem W\xC3\xB6rterbuch und schreibt NAME.KXL und NAME.KXD.\n"
    "  --words LISTE.EBR   W\xC3\xB6rter aus der Einbau-Liste statt aus dem W\xC3\xB6rterbuch\n"
    "  --dictionary VERZ   Verzeichnis von QUIBLOX1.DAT und QUIBLOX2.DAT\n"
    "  --seed N            Startwert des Zufalls (Vorgabe 1)\n"
    "  --time-limit S      h\xC3\xB6" "chstens S Sekunden suchen (Vorgabe 60)\n"
    "Ende: 0 gef\xC3\xBCllt, 1 keine F\xC3\xBCllung in der Zeit, 2 falscher Aufruf oder Fehler.\n";

struct UsageError {
  std::string message;
};

struct Request {
  std::string frame;
  std::optional<std::string> words;
  std::optional<std::string> dictionary;
  uint32_t seed = 1;
  double timeLimit = kDefaultTimeLimit;
  std::string output;
};

// A name from the command line (UTF-8) as the program spells names (CP437).
std::string cp437Name(const std::string& utf8, std::string_view what) {
  std::optional<std::string> name = cp437::fromUtf8(utf8);
  if (!name || name->empty()) throw UsageError{std::string(what) + ": kein g\xC3\xBCltiger Name"};
  return *name;
}

Request parse(const std::vector<std::string>& arguments) {
  Request request;
  bool outputGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw UsageError{argument + " ohne Wert"};
      return arguments[++i];
    };
    if (argument == "--words") {
      request.words = value();
    } else if (argument == "--dictionary") {
      request.dictionary = value();
    } else if (argument == "--seed") {
      const std::string& text = value();
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), request.seed);
      if (error != std::errc{} || end != text.data() + text.size())
        throw UsageError{"--seed: keine Zahl: " + text};
    } else if (argument == "--time-limit") {
      const std::string& text = value();
      auto [end, error] =
          std::from_chars(text.data(), text.data() + text.size(), request.timeLimit);
      if (error != std::errc{} || end != text.data() + text.size() || !(request.timeLimit > 0))
        throw UsageError{"--time-limit: keine Zahl \xC3\xBC" "ber 0: " + text};
    } else if (argument == "-o") {
      request.output = value();
      outputGiven = true;
    } else if (!argument.empty() && argument[0] == '-') {
      throw UsageError{"Unbekannte Option: " + argument};
    } else if (request.frame.empty()) {
      request.frame = argument;
    } else {
      throw UsageError{"Zu viele Argumente: " + argument};
    }
  }
  if (request.frame.empty()) throw UsageError{"Kein Rahmen angegeben"};
  if (!outputGiven || request.output.empty())
    throw UsageError{"Kein Name f\xC3\xBCr die Ausgabe (-o NAME)"};
  return request;
}

class StreamReporter final : public Reporter {
 public:
  explicit StreamReporter(std::ostream& err) : err_(err) {}
  void line(std::string_view text) override { err_ << cp437::toUtf8(text) << '\n'; }
  void beep() override {}

 private:
  std::ostream& err_;
};

class SilentLoad final : public puzzlefiles::PuzzleLoadListener {};

std::string slotName(const Slot& slot) {
  return "Zeile " + std::to_string(slot.row) + ", Kolonne " + std::to_string(slot.column) + ", " +
         (slot.across() ? "waagrecht" : "senkrecht") + " (" + std::to_string(slot.length) +
         " Felder)";
}

int fill(const Request& request, const dictionary::BlockDirectory& directory,
         const std::filesystem::path& defaultData, std::ostream& out, std::ostream& err) {
  StreamReporter reporter(err);

  // The frame, with the definitions beside it if there are any.
  ShortText frameName = cp437Name(request.frame, "Rahmen");
  std::string gridBytes;
  if (platform::readFilePrefix(frameName, kMaxInputFile, gridBytes) != 0) {
    err << request.frame << " nicht gefunden!\n";
    return kFillFailed;
  }
  puzzlefiles::setFileExtension(frameName, 'D');
  std::string definitionsBytes;
  std::optional<std::string_view> definitions;
  if (platform::readFilePrefix(frameName, kMaxInputFile, definitionsBytes) == 0)
    definitions = definitionsBytes;
  editor::Puzzle puzzle;
  SilentLoad listener;
  puzzlefiles::loadPuzzleData(puzzle, gridBytes, definitions, listener);
  if (puzzle.solving) {
    err << request.frame << ": die L\xC3\xB6sung ist verschl\xC3\xBCsselt\n";
    return kFillFailed;
  }
  const editor::UsedExtent used = editor::measureUsedExtent(puzzle.grid);

  // The dictionary: the words, or the clues for the list's words.
  ShortText dataDir = request.dictionary ? cp437Name(*request.dictionary, "Verzeichnis")
                                         : ShortText(defaultData.string());
  normalizeDirectory(dataDir);
  dictionary::Dictionary dictionary(directory);
  platform::HeapBudget heap;
  allocateBlockBuffer(dictionary, heap);
  FillWords dictionaryWords;
  if (openDictionaryFiles(dictionary, dataDir, dataDir) == 0) {
    dictionaryWords = dictionaryFillWords(dictionary, reporter);
    closeDictionaryFiles(dictionary);
  } else if (!request.words || request.dictionary) {
    err << cp437::toUtf8(platform::hostSpelling(dictionary.dataFilePath)) << " nicht gefunden!\n";
    return kFillFailed;
  }

  FillWords listWords;
  if (request.words) {
    const std::string listName = cp437Name(*request.words, "Einbau-Liste");
    std::string bytes;
    if (platform::readFilePrefix(listName, kMaxInputFile, bytes) != 0) {
      err << *request.words << " nicht gefunden!\n";
      return kFillFailed;
    }
    fillin::FillInList list;
    if (!fillin::readWordList(bytes, list, reporter).headerRead) {
      err << *request.words << ": keine Einbau-Liste\n";
      return kFillFailed;
    }
    listWords = listFillWords(list, &dictionaryWords);
  }
  const FillWords& words = request.words ? listWords : dictionaryWords;

  FillOptions options;
  options.seed = request.seed;
  options.timeLimitSeconds = request.timeLimit;
  NoFillObserver observer;
  const FillResult result =
      fillPattern(puzzle.grid, used.height, used.width, words, options, observer);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", result.seconds);
  out << "Gitter: " << used.height << " x " << used.width << "\n"
      << "Pl\xC3\xA4tze: " << result.slots.size() << "\n"
      << "W\xC3\xB6rter: " << result.slotsFilled << "\n"
      << "Neustarts: " << result.restarts << "\n"
      << "Versuchte W\xC3\xB6rter: " << result.wordsTried << "\n"
      << "Zeit: " << seconds << " s\n";
  if (result.end != FillEnd::Filled) {
    out << (result.end == FillEnd::NoFill ? "Keine F\xC3\xBCllung m\xC3\xB6glich!\n"
                                          : "Keine F\xC3\xBCllung in der Zeit gefunden!\n");
    if (result.hardestSlot >= 0)
      out << "Am h\xC3\xA4ufigsten gescheitert: "
          << slotName(result.slots[static_cast<size_t>(result.hardestSlot)]) << "\n";
    return kFillNotFound;
  }

  puzzle.grid = result.grid;
  const ClueCompletion clues = completeDefinitions(puzzle.grid, puzzle.acrossDefinitions,
                                                   puzzle.downDefinitions, dictionaryWords);
  int printable = 0;
  for (const int32_t word : result.words)
    if (word >= 0 && words[static_cast<size_t>(word)].printableClue()) ++printable;
  out << "Mit Erkl\xC3\xA4rung aus dem W\xC3\xB6rterbuch: " << printable << "\n"
      << "Definitionen erg\xC3\xA4nzt: " << clues.added << "\n";
  if (!clues.unclued.empty()) {
    out << "Ohne Definition:";
    for (const std::string& word : clues.unclued) out << ' ' << word;
    out << "\n";
  }

  ShortText outputName = cp437Name(request.output, "Ausgabe");
  puzzlefiles::setFileExtension(outputName, 'L');
  const puzzlefiles::PuzzleFileBytes bytes = puzzlefiles::encodePuzzle(puzzle, "");
  if (puzzlefiles::writePuzzleFiles(bytes, outputName).result != puzzlefiles::SaveResult::saved) {
    err << cp437::toUtf8(platform::hostSpelling(outputName)) << ": Schreibfehler!\n";
    return kFillFailed;
  }
  out << "Geschrieben: " << cp437::toUtf8(platform::hostSpelling(outputName)) << "\n";
  return kFillDone;
}

}  // namespace

int runBatchFill(const std::vector<std::string>& arguments,
                 const dictionary::BlockDirectory& directory,
                 const std::filesystem::path& defaultData, std::ostream& out, std::ostream& err) {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    out << kUsage;
    return kFillDone;
  }
  try {
    return fill(parse(arguments), directory, defaultData, out, err);
  } catch (const UsageError& error) {
    err << "quiblox-fill: " << error.message << "\n" << kUsage;
    return kFillFailed;
  }
}

}  // namespace quiblox::autofill
