// The help file loader and the help display on any help file. The fuzzer's
// bytes are the file.
//
// Promises: an empty file or one of 21,000 bytes or more is refused
// (result 2); otherwise every page start points just behind the last
// "■letter" of its letter, and the result is 1 exactly when some page mark
// is not followed by a capital letter. Every page then shows, and gives a
// prompt of at most 60 characters, without reading past the text.
#include <algorithm>
#include <array>
#include <string>

#include "support/fuzz_support.h"
#include "ui/help.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;

constexpr char kPageMark = '\xFE';

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = asText(data, size);
  FuzzProgram fuzz;
  Program& program = fuzz.program;
  const int16_t result = loadHelpBytes(program, "QUIBLOX.HLP", bytes);
  if (bytes.empty() || bytes.size() >= HelpText::kCapacity) {
    FUZZ_PROMISE(result == 2, "result " + std::to_string(result));
    return 0;
  }

  std::array<int16_t, 26> expected{};
  bool badMark = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != kPageMark) continue;
    const char letter = i + 1 < bytes.size() ? bytes[i + 1] : kPageMark;
    if (letter >= 'A' && letter <= 'Z')
      expected[letter - 'A'] = static_cast<int16_t>(i + 3);
    else
      badMark = true;
  }
  FUZZ_PROMISE(result == (badMark ? 1 : 0), "result " + std::to_string(result));
  FUZZ_PROMISE(program.help.pageStart == expected, "page starts differ");

  // Every page in both modes. A page break waits for a key: enough keys
  // that are not the abort key are queued for all of them.
  const auto breaks = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\xF8'));
  for (uint8_t letter = 'A'; letter <= 'Z'; ++letter) {
    for (size_t k = 0; k <= breaks; ++k) fuzz.console.typeByte('X');
    showHelpPage(program, letter, "Eingabe");
    const ShortText prompt = takeHelpPrompt(program, letter);
    FUZZ_PROMISE(prompt.size() <= 60, escaped(prompt));
    fuzz.console.clearScreen();
  }
  return 0;
}
