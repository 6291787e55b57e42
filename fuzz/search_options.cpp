// The search options: the OPTIONS setting as the configuration gives it,
// and the options screen on any keys. The fuzzer's bytes are the setting,
// then (after a 0 byte) the keys typed at the screen: a 0 byte there and
// the byte after it are one extended key, every other byte an ordinary key.
//
// Promises: the repair of any setting gives what the rule gives (cut to
// three characters, missing ones from "41N", each outside "111".."4NN"
// replaced by its default) and the lengths are read from it; repairing
// again changes nothing. Whatever keys the screen gets, the setting stays
// three characters within their bounds with the options taken from it, and
// every exception is a text of 1 to 30 characters.
#include <string>

#include "dictionary/search_options.h"
#include "support/fuzz_support.h"
#include "ui/dictionary/search_options_screen.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;

// The repair as the rule states it, position by position.
std::string repaired(std::string_view setting) {
  const std::string defaults = "41N", lowest = "111", highest = "4NN";
  std::string out;
  for (size_t i = 0; i < 3; ++i) {
    const int code = i < setting.size() ? static_cast<unsigned char>(setting[i]) : -1;
    const bool inBounds = code >= static_cast<unsigned char>(lowest[i]) &&
                          code <= static_cast<unsigned char>(highest[i]);
    out.push_back(inBounds ? static_cast<char>(code) : defaults[i]);
  }
  return out;
}

void checkOptions(const ShortText& setting, const dictionary::SearchOptions& options,
                  const std::string& context) {
  FUZZ_PROMISE(setting == repaired(setting), context + "setting " + escaped(setting));
  FUZZ_PROMISE(options.mode == setting[0],
               context + "mode " + escaped(std::string(1, options.mode)));
  FUZZ_PROMISE(options.minLength == setting[1] - 48 && options.maxLength == setting[2] - 48,
               context + "lengths " + std::to_string(options.minLength) + "-" +
                   std::to_string(options.maxLength) + " for " + escaped(setting));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The screen's S writes the configuration into the current directory.
  std::filesystem::current_path(scratchDirectory());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = asText(data, size);
  const size_t split = input.find('\0');
  const std::string_view given = input.substr(0, split);
  const std::string_view keys =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  ShortText setting(given.substr(0, kShortTextMax));
  dictionary::SearchOptions options;
  dictionary::validateSearchOptions(setting, options);
  FUZZ_PROMISE(setting == repaired(given),
               "given " + escaped(given) + ", repaired " + escaped(setting));
  checkOptions(setting, options, "");
  const ShortText once = setting;
  dictionary::validateSearchOptions(setting, options);
  FUZZ_PROMISE(setting == once, "repaired again: " + escaped(setting));

  if (keys.empty()) return 0;
  FuzzProgram fuzz;
  Program& program = fuzz.program;
  program.settings.optionsSetting = ShortText(given.substr(0, kShortTextMax));
  dictionary::validateSearchOptions(program.settings.optionsSetting, program.options);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '\0' && i + 1 < keys.size()) {
      fuzz.console.typeExtended(static_cast<uint8_t>(keys[++i]));
    } else {
      fuzz.console.typeByte(static_cast<uint8_t>(keys[i]));
    }
  }
  try {
    dictionary::runSearchOptionsMenu(program, program.options, program.configuration());
  } catch (const platform::KeysExhausted&) {
    // The screen still waited for a key: the options are checked as they are.
  }
  checkOptions(program.settings.optionsSetting, program.options, "after the screen: ");
  for (const ShortText& exception : program.options.exceptions)
    FUZZ_PROMISE(!exception.empty() && exception.size() <= 30, "exception " + escaped(exception));
  return 0;
}
