#include "print_command.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "page_drawing.h"
#include "platform/atomic_file.h"
#include "platform/cp437.h"
#include "printer/config_file.h"
#include "printer/print_page_model.h"
#include "printer/settings.h"
#include "puzzle/puzzle.h"
#include "puzzlefiles/finished_model.h"
#include "puzzlefiles/ipuz_export.h"
#include "puzzlefiles/puzzle_load.h"
#include "sheet_drawing.h"
#include "whole_file.h"

namespace quiblox::printtool {
namespace {

namespace fs = std::filesystem;

struct Options {
  bool ipuz = false;
  bool pages = false;  // a puzzle's files drawn as pages (not a stream)
  char layout = 0;     // 'I', 'S' or 'Z'; 0 when not given
  std::optional<std::string> title;
  Paper paper = a4Paper();
  bool solution = false;
  std::string input;
  std::string output;
  std::optional<std::string> config;
  std::optional<ImageFormat> format;
  double dotsPerInch = 100;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::optional<ImageFormat> formatNamed(const std::string& name) {
  const std::string n = lower(name);
  if (n == "pdf") return ImageFormat::kPdf;
  if (n == "png") return ImageFormat::kPng;
  if (n == "svg") return ImageFormat::kSvg;
  return std::nullopt;
}

Options parse(const std::vector<std::string>& arguments) {
  Options o;
  std::vector<std::string> positional;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw UsageError(a + " needs a value");
      return arguments[++i];
    };
    if (a == "-o" || a == "--output") {
      o.output = value();
    } else if (a == "--config") {
      o.config = value();
    } else if (a == "--ipuz") {
      o.ipuz = true;
    } else if (a == "--layout") {
      const std::string& v = value();
      if (v.size() != 1 || !puzzlefiles::layoutOf(static_cast<char>(std::toupper(v[0]))))
        throw UsageError("--layout takes Z, I or S");
      o.layout = static_cast<char>(std::toupper(v[0]));
    } else if (a == "--title") {
      o.title = value();
    } else if (a == "--paper") {
      const std::optional<Paper> paper = paperNamed(value());
      if (!paper) throw UsageError("--paper takes a4, letter or auto");
      o.paper = *paper;
    } else if (a == "--solution") {
      o.solution = true;
    } else if (a == "--format") {
      o.format = formatNamed(value());
      if (!o.format) throw UsageError("--format takes pdf, png or svg");
    } else if (a == "--dpi") {
      const std::string& v = value();
      char* end = nullptr;
      o.dotsPerInch = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end != '\0' || !(o.dotsPerInch >= 10 && o.dotsPerInch <= 1200))
        throw UsageError("--dpi takes a number from 10 to 1200");
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      throw UsageError("unknown option " + a);
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 1) throw UsageError("name one input file");
  o.input = positional[0];
  if (o.output.empty()) throw UsageError("name the output file with -o");
  if (o.ipuz && o.input == "-") throw UsageError("--ipuz reads a puzzle file, not standard input");
  // A finished-puzzle stream is drawn as it is; any other name is a
  // puzzle, drawn from its grid and definitions files.
  const std::string inputExtension = lower(fs::path(o.input).extension().string());
  o.pages = !o.ipuz && o.input != "-" && inputExtension != ".kxf";
  if (o.pages && o.layout == 0) throw UsageError("a puzzle is drawn with --layout Z, I or S");
  if (!o.pages && !o.ipuz && (o.layout != 0 || o.title || o.solution))
    throw UsageError("--layout, --title and --solution draw a puzzle (NAME.KXL), not a stream");
  if (o.ipuz && o.layout == 0) o.layout = 'Z';
  if (!o.ipuz && !o.format) {
    const std::string extension = fs::path(o.output).extension().string();
    o.format = extension.empty() ? std::nullopt : formatNamed(extension.substr(1));
    if (!o.format)
      throw UsageError("the output name must end in .pdf, .png or .svg (or give --format)");
  }
  return o;
}

// Reports the configuration reader's messages on the error stream.
class ErrorStreamReporter : public Reporter {
 public:
  ErrorStreamReporter(std::ostream& errors, std::string prefix)
      : errors_(errors), prefix_(std::move(prefix)) {}
  void line(std::string_view cp437) override {
    errors_ << "quiblox-print: " << prefix_ << cp437::toUtf8(cp437, false) << "\n";
  }
  void beep() override {}

 private:
  std::ostream& errors_;
  std::string prefix_;
};

// Writes the bytes to standard output or, through a temporary file beside
// it, to the named file.
bool writeOutput(const std::string& name, const std::string& bytes, std::ostream& output,
                 std::ostream& errors) {
  if (name == "-") {
    output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    output.flush();
    if (!output) errors << "quiblox-print: standard output: write failed\n";
    return static_cast<bool>(output);
  }
  platform::AtomicFile file;
  int result = file.createAtHostPath(name);
  if (result == 0) {
    file.write(bytes);
    result = platform::commitTogether({&file});
  }
  if (result != 0) {
    errors << "quiblox-print: " << name << ": cannot be written (error " << result << ")\n";
    return false;
  }
  return true;
}

std::string describeMove(int across, int down) {
  std::ostringstream text;
  text << across << "/60 inch across, " << down << "/4 line down";
  return text.str();
}

int printStream(const Options& o, std::istream& input, std::ostream& output, std::ostream& errors) {
  printer::Settings settings;
  printer::setDefaultSettings(settings);
  if (o.config) {
    std::error_code error;
    if (!fs::is_regular_file(*o.config, error)) {
      errors << "quiblox-print: " << *o.config << ": no such settings file\n";
      return kPrintFailed;
    }
    ErrorStreamReporter reporter(errors, *o.config + ": ");
    printer::readConfiguration(settings, *o.config, reporter);
  }
  std::string problem;
  const std::optional<std::string> stream =
      o.input == "-" ? tools::readWholeStream(input, problem, kMaxInputBytes)
                     : tools::readWholeFile(o.input, problem, kMaxInputBytes);
  if (!stream) {
    errors << "quiblox-print: " << (o.input == "-" ? "standard input" : o.input) << ": " << problem
           << "\n";
    return kPrintFailed;
  }
  const printer::PrintedDocument document = printer::layOutPrintStream(*stream, settings.profile);
  // The figures' contract is what keeps a grid together on paper: say
  // where a control string breaks it, so the settings can be mended.
  constexpr size_t kShownBreaches = 5;
  for (size_t i = 0; i < document.breaches.size() && i < kShownBreaches; ++i) {
    const printer::FigureBreach& b = document.breaches[i];
    errors << "quiblox-print: byte " << b.offset << ": " << printer::controlName(b.control)
           << " moves the head " << describeMove(b.movedAcross, b.movedDown) << ", must move "
           << describeMove(b.expectedAcross, b.expectedDown) << "\n";
  }
  if (document.breaches.size() > kShownBreaches)
    errors << "quiblox-print: " << document.breaches.size() - kShownBreaches
           << " more figures break their movement\n";
  std::string drawn;
  try {
    DrawingOptions drawing;
    drawing.pngDotsPerInch = o.dotsPerInch;
    drawn = drawDocument(document, *o.format, drawing);
  } catch (const DrawingError& e) {
    errors << "quiblox-print: drawing failed: " << e.what() << "\n";
    return kPrintFailed;
  }
  return writeOutput(o.output, drawn, output, errors) ? kPrintDone : kPrintFailed;
}

// The definitions file beside a grid file: the same name with ".KXD" (or
// ".kxd" when that is the file there).
fs::path definitionsBeside(const fs::path& grid) {
  fs::path upper = grid, lowerCase = grid;
  upper.replace_extension(".KXD");
  lowerCase.replace_extension(".kxd");
  std::error_code error;
  if (!fs::exists(upper, error) && fs::exists(lowerCase, error)) return lowerCase;
  return upper;
}

class KeyedListener : public puzzlefiles::PuzzleLoadListener {
 public:
  void keyedSolution() override { keyed = true; }
  void malformedLine(int) override { ++malformed; }
  bool keyed = false;
  int malformed = 0;
};

// The grid file a name means: the name itself, or with ".KXL" (".kxl")
// when it has no extension.
fs::path gridFileOf(const std::string& name) {
  fs::path path = name;
  if (path.has_extension()) return path;
  fs::path upper = path, lowerCase = path;
  upper += ".KXL";
  lowerCase += ".kxl";
  std::error_code error;
  if (!fs::exists(upper, error) && fs::exists(lowerCase, error)) return lowerCase;
  return upper;
}

// Both files of a puzzle loaded as the editor loads them; false (and said
// on the error stream) when the grid cannot be read.
bool loadPuzzleFiles(const fs::path& gridPath, editor::Puzzle& loaded, KeyedListener& listener,
                     std::ostream& errors) {
  std::string problem;
  const std::optional<std::string> grid = tools::readWholeFile(gridPath, problem, kMaxInputBytes);
  if (!grid) {
    errors << "quiblox-print: " << gridPath.string() << ": " << problem << "\n";
    return false;
  }
  const fs::path definitionsPath = definitionsBeside(gridPath);
  std::optional<std::string> definitions;
  std::error_code error;
  if (fs::exists(definitionsPath, error)) {
    definitions = tools::readWholeFile(definitionsPath, problem, kMaxInputBytes);
    if (!definitions) {
      errors << "quiblox-print: " << definitionsPath.string() << ": " << problem << "\n";
      return false;
    }
  } else {
    errors << "quiblox-print: " << definitionsPath.string() << " is missing: no clues\n";
  }
  std::optional<std::string_view> definitionsBytes;
  if (definitions) definitionsBytes = *definitions;
  puzzlefiles::loadPuzzleData(loaded, *grid, definitionsBytes, listener);
  if (listener.malformed > 0)
    errors << "quiblox-print: " << listener.malformed << " lines of the definitions file skipped\n";
  return true;
}

int drawPuzzle(const Options& o, std::ostream& output, std::ostream& errors) {
  const fs::path gridPath = gridFileOf(o.input);
  editor::Puzzle loaded;
  KeyedListener listener;
  if (!loadPuzzleFiles(gridPath, loaded, listener, errors)) return kPrintFailed;
  if (o.solution && listener.keyed) {
    errors << "quiblox-print: the puzzle is keyed: its solution is not printed\n";
    return kPrintFailed;
  }
  const puzzlefiles::Layout layout = *puzzlefiles::layoutOf(o.layout);
  const puzzlefiles::FinishedPuzzle puzzle{loaded.wordGrid(), loaded.definitions(Direction::Across),
                                           loaded.definitions(Direction::Down), ShortText{}};
  puzzlefiles::FinishedModel model(puzzle.grid, layout);
  puzzlefiles::prepareFinishedModel(model, puzzle);
  PageOptions pageOptions;
  pageOptions.paper = o.paper;
  pageOptions.title = o.title ? *o.title : gridPath.stem().string();
  pageOptions.solution = o.solution;
  std::string drawn;
  try {
    const PuzzlePages pages(model, pageOptions);
    if (pages.cluesListedBelow() > 0)
      errors << "quiblox-print: " << pages.cluesListedBelow()
             << " clues do not fit their cell and are listed under the grid\n";
    drawn = pages.draw(*o.format, o.dotsPerInch);
  } catch (const DrawingError& e) {
    errors << "quiblox-print: drawing failed: " << e.what() << "\n";
    return kPrintFailed;
  }
  if (model.cluesWithoutPlace > 0)
    errors << "quiblox-print: " << model.cluesWithoutPlace
           << " clues have no blocked cell beside their word and are not printed\n";
  return writeOutput(o.output, drawn, output, errors) ? kPrintDone : kPrintFailed;
}

int exportPuzzle(const Options& o, std::ostream& output, std::ostream& errors) {
  const fs::path gridPath = gridFileOf(o.input);
  editor::Puzzle loaded;
  KeyedListener listener;
  if (!loadPuzzleFiles(gridPath, loaded, listener, errors)) return kPrintFailed;
  const std::string stem = gridPath.stem().string();
  const std::string title = cp437::fromUtf8(stem).value_or(stem);
  const puzzlefiles::IpuzLayout ipuzLayout = o.layout == 'S' ? puzzlefiles::IpuzLayout::kCluesInGrid
                                             : o.layout == 'I'
                                                 ? puzzlefiles::IpuzLayout::kCoordinates
                                                 : puzzlefiles::IpuzLayout::kNumbered;
  const puzzlefiles::IpuzExport exported =
      puzzlefiles::exportIpuz(loaded, title, ipuzLayout, !listener.keyed);
  if (exported.json.empty()) {
    errors << "quiblox-print: " << o.input << ": the grid is empty\n";
    return kPrintFailed;
  }
  if (exported.cluesWithoutPlace > 0)
    errors << "quiblox-print: " << exported.cluesWithoutPlace
           << " clues have no blocked cell beside their word and are listed without a place\n";
  if (listener.keyed) errors << "quiblox-print: the puzzle is keyed: no solution written\n";
  return writeOutput(o.output, exported.json, output, errors) ? kPrintDone : kPrintFailed;
}

}  // namespace

std::string usage() {
  return "usage: quiblox-print NAME[.KXL] --layout Z|I|S -o OUT.pdf|OUT.png|OUT.svg\n"
         "                    [--title TEXT] [--paper a4|letter|auto] [--solution] [--dpi N]\n"
         "       quiblox-print FILE.KXF -o OUT.pdf|OUT.png|OUT.svg [--config QUIBLOX.CFG]\n"
         "                    [--format pdf|png|svg] [--dpi N]\n"
         "       quiblox-print --ipuz PUZZLE.KXL -o OUT.ipuz [--layout Z|I|S]\n"
         "\n"
         "Draws a puzzle (grid and definitions file) as a finished puzzle on pages of\n"
         "paper (A4 unless --paper says otherwise; auto: the system's default paper):\n"
         "Z numbered, I coordinates, S clues in the grid; --solution adds a page with\n"
         "the filled grid; the title is the puzzle's name unless --title gives one.\n"
         "A finished-puzzle file (.KXF) is drawn as the printer would put it on paper,\n"
         "with the printer control strings of QUIBLOX.CFG (default: the built-in\n"
         "settings). FILE - reads standard input; -o - writes to standard output.\n"
         "With --ipuz, writes the puzzle (grid and definitions file) as an ipuz file:\n"
         "layout Z numbered (default), I coordinates, S with the clues in blocked\n"
         "cells; the solution only when the puzzle is not keyed.\n"
         "Exit code: 0 done, 1 input or output failed, 2 bad usage.\n";
}

int runPrintCommand(const std::vector<std::string>& arguments, std::istream& input,
                    std::ostream& output, std::ostream& errors) {
  if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
    output << usage();
    return kPrintDone;
  }
  Options options;
  try {
    options = parse(arguments);
  } catch (const UsageError& e) {
    errors << "quiblox-print: " << e.what() << "\n" << usage();
    return kPrintUsage;
  }
  if (options.ipuz) return exportPuzzle(options, output, errors);
  if (options.pages) return drawPuzzle(options, output, errors);
  return printStream(options, input, output, errors);
}

}  // namespace quiblox::printtool
