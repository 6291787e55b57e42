#include "dictionary/batch_find.h"

#include <charconv>
#include <optional>
#include <ostream>
#include <string_view>

#include "base/reporter.h"
#include "base/text.h"
#include "dictionary/abbreviations.h"
#include "dictionary/dictionary.h"
#include "dictionary/search_engine.h"
#include "dictionary/search_options.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/heap_budget.h"
#include "printer/config_file.h"

namespace quiblox::dictionary {

namespace {

constexpr std::string_view kUsage =
    "Aufruf: quiblox-find [-w | -b] [-m MODUS] [--min N] [--max N] [-x AUSNAHME]...\n"
    "                     [VERZ1 [VERZ2]] MUSTER\n"
    "\n"
    "Sucht im QUIBLOX-W\xC3\xB6rterbuch wie die Suche des Hauptmen\xC3\xBCs und schreibt jeden\n"
    "Treffer als eine Zeile \"Definition<Tab>Begriff\" (UTF-8).\n"
    "\n"
    "  -w            Suche nach Wort (Vorgabe): MUSTER aus Buchstaben und '?',\n"
    "                ein '?' f\xC3\xBCr jeden offenen Buchstaben, z.B. H??S\n"
    "  -b            Suche nach Begriff oder Definition: MUSTER mit '*' und '?';\n"
    "                Abk\xC3\xBCrzungen darin werden ausgeschrieben und gepr\xC3\xBC" "ft\n"
    "  -m MODUS      Such-Option 1..4 f\xC3\xBCr die Wortsuche: 1 Schl\xC3\xBCssel unver\xC3\xA4ndert,\n"
    "                2 in Gro\xC3\x9F" "buchstaben, 3 gefaltet (\xC3\xA4 als AE usw.),\n"
    "                4 gefaltet und vor dem ersten ' ', '-', '/' oder ':' abgeschnitten\n"
    "  --min N       kleinste erlaubte L\xC3\xA4nge des Begriffs (1..30, f\xC3\xBCr -b)\n"
    "  --max N       gr\xC3\xB6\xC3\x9Fte erlaubte L\xC3\xA4nge des Begriffs (1..30, f\xC3\xBCr -b)\n"
    "  -x AUSNAHME   Eintr\xC3\xA4ge, die diesen Text enthalten, auslassen (mehrfach m\xC3\xB6glich,\n"
    "                je h\xC3\xB6" "chstens 30 Zeichen, Gro\xC3\x9F- und Kleinschreibung z\xC3\xA4hlt)\n"
    "  --            Ende der Schalter (f\xC3\xBCr ein MUSTER, das mit '-' beginnt)\n"
    "  -h, --help    diese Hilfe\n"
    "\n"
    "VERZ1 ist das Verzeichnis von QUIBLOX1.DAT, VERZ2 das von QUIBLOX2.DAT und\n"
    "QUIBLOX.CFG; ohne VERZ2 gilt VERZ1, ohne beide das aktuelle Verzeichnis.\n"
    "Such-Option und L\xC3\xA4ngen kommen aus QUIBLOX.CFG (OPTIONS), wenn es die Datei\n"
    "gibt; die Schalter gehen vor.\n"
    "\n"
    "Spalten: Ist der Schl\xC3\xBCssel eines Eintrags (vor dem '=') ganz in Gro\xC3\x9F" "buchstaben\n"
    "geschrieben, ist er der Begriff und der Rest die Definition; sonst ist der\n"
    "Schl\xC3\xBCssel die Definition und der Rest der Begriff.\n"
    "\n"
    "Ende mit 0, wenn etwas gefunden wurde, 1, wenn nicht, und 2 bei falschem\n"
    "Aufruf, falschem Muster, unbekannter Abk\xC3\xBCrzung oder fehlenden oder\n"
    "fehlerhaften Dateien.\n";

constexpr size_t kPatternMax = 55;  // as much as the search screens take
constexpr size_t kExceptionMax = 30;

struct Request {
  bool byTermOrDefinition = false;
  std::optional<char> mode;
  std::optional<int> minLength;
  std::optional<int> maxLength;
  std::vector<ShortText> exceptions;  // in the order given
  std::vector<std::string> positional;
  bool help = false;
};

struct UsageError {
  std::string message;  // UTF-8
};

int parseLength(std::string_view option, std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > 30)
    throw UsageError{std::string(option) +
                     " erwartet eine Zahl von 1 bis 30: " + std::string(text)};
  return value;
}

ShortText toCp437(std::string_view utf8, std::string_view what) {
  auto converted = cp437::fromUtf8(utf8);
  if (!converted)
    throw UsageError{std::string(what) +
                     " enth\xC3\xA4lt Zeichen au\xC3\x9F" "erhalb von CP437: " + std::string(utf8)};
  return *converted;
}

// What the line input of the screens would have made of the text: CP437,
// trimmed, inner runs of blanks reduced to one.
ShortText cleanInput(std::string_view utf8, std::string_view what) {
  ShortText text;
  for (char c : toCp437(utf8, what)) {
    if (c == '\t') c = ' ';
    if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
    text.push_back(c);
  }
  trimText(text);
  return text;
}

Request parseArguments(const std::vector<std::string>& arguments) {
  Request request;
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      request.positional.push_back(argument);
      continue;
    }
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw UsageError{argument + " ohne Wert"};
      return arguments[++i];
    };
    if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      request.help = true;
    } else if (argument == "-w") {
      request.byTermOrDefinition = false;
    } else if (argument == "-b") {
      request.byTermOrDefinition = true;
    } else if (argument == "-m") {
      const std::string& mode = value();
      if (mode.size() != 1 || mode[0] < '1' || mode[0] > '4')
        throw UsageError{"-m erwartet 1, 2, 3 oder 4: " + mode};
      request.mode = mode[0];
    } else if (argument == "--min") {
      request.minLength = parseLength(argument, value());
    } else if (argument == "--max") {
      request.maxLength = parseLength(argument, value());
    } else if (argument == "-x") {
      ShortText exception = cleanInput(value(), "Die Ausnahme");
      if (exception.empty()) throw UsageError{"-x mit leerer Ausnahme"};
      if (exception.size() > kExceptionMax)
        throw UsageError{"Ausnahme l\xC3\xA4nger als 30 Zeichen: " + arguments[i]};
      request.exceptions.push_back(exception);
    } else {
      throw UsageError{"Unbekannter Schalter: " + argument};
    }
  }
  if (request.help) return request;
  if (request.positional.empty()) throw UsageError{"Kein Muster angegeben"};
  // A lone directory is what a user gives who forgot the pattern; taken as
  // a pattern it would fail (or, with -b, find nothing) and say why not.
  if (request.positional.size() == 1) {
    const auto asDos = cp437::fromUtf8(request.positional[0]);
    if (asDos && platform::isDirectory(*asDos))
      throw UsageError{"Kein Muster angegeben (" + request.positional[0] + " ist ein Verzeichnis)"};
  }
  if (request.positional.size() > 3) throw UsageError{"Zu viele Argumente"};
  return request;
}

// Messages go to the error stream as UTF-8 lines; a beep has nowhere to go.
class StreamReporter : public Reporter {
 public:
  explicit StreamReporter(std::ostream& err) : err_(err) {}
  void line(std::string_view cp437Text) override { err_ << cp437::toUtf8(cp437Text) << '\n'; }
  void beep() override {}

 private:
  std::ostream& err_;
};

class PrintingListener : public SearchListener {
 public:
  explicit PrintingListener(std::ostream& out) : out_(out) {}

  bool hit(std::string_view entry, const ShortText&) override {
    const HitColumns columns = hitColumns(entry);
    out_ << cp437::toUtf8(columns.left) << '\t' << cp437::toUtf8(columns.right) << '\n';
    ++hits_;
    return true;
  }
  void blockUnreadable(uint8_t) override { unreadable_ = true; }

  int hits() const { return hits_; }
  bool unreadable() const { return unreadable_; }

 private:
  std::ostream& out_;
  int hits_ = 0;
  bool unreadable_ = false;
};

void applyOptions(ShortText& setting, SearchOptions& options, const Request& request) {
  validateSearchOptions(setting, options);
  if (request.mode) setting[0] = *request.mode;
  if (request.minLength) setting[1] = static_cast<char>(kLengthBase + *request.minLength);
  if (request.maxLength) setting[2] = static_cast<char>(kLengthBase + *request.maxLength);
  validateSearchOptions(setting, options);
  // Newest first, as the options screen keeps them; the order changes
  // nothing but is kept alike.
  options.exceptions.assign(request.exceptions.rbegin(), request.exceptions.rend());
}

int find(const Request& request, const BlockDirectory& directory, std::ostream& out,
         std::ostream& err) {
  ShortText pattern = cleanInput(request.positional.back(), "Das Muster");
  if (pattern.empty()) throw UsageError{"Leeres Muster"};
  if (pattern.size() > kPatternMax)
    throw UsageError{"Muster l\xC3\xA4nger als 55 Zeichen: " + request.positional.back()};

  StreamReporter reporter(err);
  ShortText firstDir, secondDir;
  if (request.positional.size() >= 2) firstDir = toCp437(request.positional[0], "VERZ1");
  if (request.positional.size() == 3) secondDir = toCp437(request.positional[1], "VERZ2");
  normalizeDirectory(firstDir);
  normalizeDirectory(secondDir);
  if (secondDir.empty()) secondDir = firstDir;

  printer::Settings settings;
  printer::setDefaultSettings(settings);
  printer::readConfiguration(settings, secondDir + std::string(printer::kConfigFileName), reporter);
  SearchOptions options;
  applyOptions(settings.optionsSetting, options, request);
  if (request.byTermOrDefinition && options.minLength > options.maxLength) {
    err << "Minimale L\xC3\xA4nge " << options.minLength
        << " \xC3\xBC" "ber maximaler L\xC3\xA4nge " << options.maxLength
        << ": es kann nichts gefunden werden\n";
    return kFindFailed;
  }

  Dictionary dictionary(directory);
  platform::HeapBudget heap;
  allocateBlockBuffer(dictionary, heap);
  if (openDictionaryFiles(dictionary, firstDir, secondDir) != 0) {
    err << cp437::toUtf8(platform::hostSpelling(dictionary.dataFilePath)) << " nicht gefunden!\n";
    return kFindFailed;
  }
  if (!loadAbbreviations(dictionary, heap, reporter)) return kFindFailed;

  SearchQuery query;
  if (request.byTermOrDefinition) {
    expandAbbreviations(dictionary, pattern);
    const LastAbbreviation last = checkAbbreviations(dictionary, reporter, pattern);
    if (last == LastAbbreviation::unknown) return kFindFailed;
    query = makeTermQuery(options, pattern, last);
  } else {
    bool valid = false;
    query = makeWordQuery(options, pattern, valid);
    if (!valid) {
      err << "Falsche Eingabe! Ein Wortmuster besteht aus Buchstaben und '?'.\n";
      return kFindFailed;
    }
  }

  PrintingListener listener(out);
  searchDictionary(dictionary, options, reporter, query, listener);
  out.flush();
  if (listener.unreadable()) return kFindFailed;
  return listener.hits() > 0 ? kFindFound : kFindNothing;
}

}  // namespace

int runBatchFind(const std::vector<std::string>& arguments, const BlockDirectory& directory,
                 std::ostream& out, std::ostream& err) {
  try {
    const Request request = parseArguments(arguments);
    if (request.help) {
      out << kUsage;
      return kFindFound;
    }
    return find(request, directory, out, err);
  } catch (const UsageError& error) {
    err << "quiblox-find: " << error.message << "\n"
        << "Hilfe: quiblox-find --help\n";
    return kFindFailed;
  }
}

}  // namespace quiblox::dictionary
