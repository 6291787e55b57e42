// quiblox-print on any command line and any puzzle or printer stream. The
// fuzzer's bytes are a byte of flags, then parts separated by 0 bytes: the
// arguments (a line each), the input file (a printer stream, or a puzzle's
// grid file with --ipuz), the definitions file beside the grid, and a
// settings file. Flags: bit 0 --ipuz; bit 1 the stream on standard input;
// bit 2 the output to standard output; bit 3 an old output file stands;
// bit 4 a definitions file beside the grid; bit 5 --config with the
// settings file; bits 6 and 7 the output format (SVG, PDF, PNG; ipuz with
// --ipuz). Unless the arguments hold "@", the input and "-o" with the
// output follow them; with "@" they are the whole command line.
//
// Promises: the exit code is 0, 1 or 2, and the error stream is UTF-8
// when the arguments are. With 2 the usage follows and no file is written.
// With 1 an old output file stays as it was. With 0 the output is what its
// format begins with; an ipuz file is JSON with a puzzle of its dimensions and, if
// it gives the solution, a solution of the same shape holding every letter
// of the grid in its place. No temporary file is left behind.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "print_command.h"
#include "puzzlefiles/puzzle_format.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;
namespace fs = std::filesystem;

std::optional<std::string> contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool isUtf8(std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    char32_t cp = 0;
    const int used = cp437::decodeUtf8(text.substr(at), cp);
    if (used <= 0) return false;
    at += static_cast<size_t>(used);
  }
  return true;
}

void checkIpuz(const std::string& json, std::string_view gridFile) {
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  FUZZ_PROMISE(!document.is_discarded(), "not JSON:\n" + escaped(json));
  FUZZ_PROMISE(document.contains("dimensions") && document.contains("puzzle"),
               "no dimensions or puzzle");
  const int width = document["dimensions"].value("width", 0);
  const int height = document["dimensions"].value("height", 0);
  FUZZ_PROMISE(width >= 1 && width <= 60 && height >= 1 && height <= 50,
               "dimensions " + std::to_string(width) + "x" + std::to_string(height));
  auto checkShape = [&](const nlohmann::json& rows, const char* name) {
    FUZZ_PROMISE(rows.is_array() && rows.size() == static_cast<size_t>(height),
                 std::string(name) + " rows");
    for (const nlohmann::json& row : rows)
      FUZZ_PROMISE(row.is_array() && row.size() == static_cast<size_t>(width),
                   std::string(name) + " row width");
  };
  checkShape(document["puzzle"], "puzzle");
  if (!document.contains("solution")) return;
  const nlohmann::json& solution = document["solution"];
  checkShape(solution, "solution");
  const editor::Grid grid = puzzlefiles::decodeGridFile(gridFile);
  for (int row = 1; row <= height; ++row) {
    for (int column = 1; column <= width; ++column) {
      const char c = grid.at(row, column);
      if (c < 'A' || c > 'Z') continue;
      const nlohmann::json& cell =
          solution[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
      FUZZ_PROMISE(
          cell.is_string() && cell.get<std::string>() == std::string(1, c),
          "solution at " + std::to_string(row) + "," + std::to_string(column) + ": " + cell.dump());
    }
  }
}

}  // namespace

// Fontconfig, under cairo, keeps what it loaded for the first drawing in
// caches it never frees: not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::current_path(scratchDirectory());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  const bool ipuz = (flags & 1) != 0;
  const bool fromStdin = !ipuz && (flags & 2) != 0;
  const bool toStdout = (flags & 4) != 0;
  const std::vector<std::string_view> parts = splitAt(asText(data + 1, size - 1), '\0');
  auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string_view(); };

  const fs::path directory = scratchDirectory() / "print";
  fs::remove_all(directory);
  fs::create_directory(directory);
  fs::current_path(directory);
  const std::string input = ipuz ? "P.KXL" : "IN.KXF";
  writeFile(input, part(1));
  if (ipuz && (flags & 16) != 0) writeFile("P.KXD", part(2));
  static const char* const kOutputs[] = {"out.svg", "out.pdf", "out.png", "out.svg"};
  const std::string output = ipuz ? "out.ipuz" : kOutputs[flags >> 6];
  const std::string oldOutput = "old output\n";
  if ((flags & 8) != 0) writeFile(output, oldOutput);

  std::vector<std::string> arguments;
  bool whole = false;
  if (!part(0).empty()) {
    for (std::string_view argument : splitAt(part(0), '\n')) {
      if (argument == "@") {
        whole = true;
        continue;
      }
      arguments.emplace_back(argument);
    }
  }
  if (ipuz) arguments.emplace_back("--ipuz");
  if ((flags & 32) != 0) {
    writeFile("QUIBLOX.CFG", part(3));
    arguments.emplace_back("--config");
    arguments.emplace_back("QUIBLOX.CFG");
  }
  if (!whole) {
    arguments.push_back(fromStdin ? "-" : input);
    arguments.emplace_back("-o");
    arguments.push_back(toStdout ? "-" : output);
  }
  std::set<std::string> before;
  for (const auto& entry : fs::directory_iterator(directory))
    before.insert(entry.path().filename().string());

  std::istringstream in(fromStdin ? std::string(part(1)) : std::string());
  std::ostringstream out, err;
  int code;
  try {
    code = printtool::runPrintCommand(arguments, in, out, err);
  } catch (const std::exception&) {
    // As the program's main reports it.
    code = printtool::kPrintFailed;
  }
  std::string shownArguments;
  for (const std::string& argument : arguments) shownArguments += " [" + escaped(argument) + "]";
  const std::string context = "arguments" + shownArguments + ", exit " + std::to_string(code) +
                              ":\n" + escaped(err.str()) + "\n";

  FUZZ_PROMISE(code == 0 || code == 1 || code == 2, context);
  // The messages are UTF-8 unless they repeat an argument that is not.
  bool utf8Arguments = true;
  for (const std::string& argument : arguments) utf8Arguments = utf8Arguments && isUtf8(argument);
  FUZZ_PROMISE(!utf8Arguments || isUtf8(err.str()), context + "errors not UTF-8");
  // Besides the output of the harness, a whole command line may name its
  // own; nothing else (no temporary) may be left.
  std::set<std::string> named{output};
  for (size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == "-o" || arguments[i] == "--output")
      named.insert(fs::path(arguments[i + 1]).filename().string());
  std::set<std::string> after;
  for (const auto& entry : fs::directory_iterator(directory))
    after.insert(entry.path().filename().string());
  for (const std::string& name : after)
    FUZZ_PROMISE(before.count(name) > 0 || named.count(name) > 0,
                 context + "left behind: " + escaped(name));
  const std::optional<std::string> written = contentOf(output);
  if (code == 2) {
    FUZZ_PROMISE(err.str().find("usage: quiblox-print") != std::string::npos, context + "no usage");
    FUZZ_PROMISE(
        after == before && written == ((flags & 8) != 0 ? std::optional(oldOutput) : std::nullopt),
        context + "written on bad usage");
  }
  // Options among the fuzzer's arguments that change what is written.
  bool help = false, otherOutput = false;
  for (const std::string& argument : arguments) {
    help = help || argument == "--help";
    otherOutput = otherOutput || argument == "--format" || (!ipuz && argument == "--ipuz");
  }
  if (code == 1 && !whole && !toStdout)
    FUZZ_PROMISE(written == ((flags & 8) != 0 ? std::optional(oldOutput) : std::nullopt),
                 context + "the old output changed");
  if (code != 0 || help || whole || otherOutput) return 0;
  const std::string result = toStdout ? out.str() : written.value_or("");
  if (ipuz) {
    checkIpuz(result, part(1));
  } else {
    static const char* const kMagic[] = {"<?xml", "%PDF", "\x89PNG", "<?xml"};
    FUZZ_PROMISE(result.rfind(kMagic[flags >> 6], 0) == 0,
                 context + "output begins " + escaped(result.substr(0, 16)));
  }
  return 0;
}
