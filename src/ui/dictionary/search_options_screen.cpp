// The search options screen (main-menu key O): mode, lengths, exceptions,
// and saving them with the rest of the configuration.
#include "ui/dictionary/search_options_screen.h"

#include <algorithm>
#include <string>

#include "dictionary/search_options.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/printer/config_screen.h"
#include "ui/ui.h"

namespace quiblox::dictionary {

namespace {

constexpr size_t kExceptionMax = 30;
constexpr int kScreenWidth = 80;
constexpr int kExceptionIndent = 4;

// The options screen's own state: the derived options and the settings
// they are saved with.
struct OptionsAt {
  SearchOptions& options;
  const printer::Configuration& configuration;
  ShortText& setting() const { return configuration.settings.optionsSetting; }
};

void setOption(const OptionsAt& at, size_t position, int code) {
  validateSearchOptions(at.setting(), at.options);  // makes sure all three positions exist
  at.setting()[position] = static_cast<char>(code);
  validateSearchOptions(at.setting(), at.options);
}

void showExceptions(Ui& ui, const SearchOptions& options) {
  auto& console = ui.console;
  const std::string indent(kExceptionIndent, ' ');
  console.write(indent);
  const auto& exceptions = options.exceptions;
  if (exceptions.empty()) console.write("<keine>");
  int column = kExceptionIndent;
  for (const ShortText& exception : exceptions) {
    const int width = static_cast<int>(exception.size()) + 2;
    if (column + width >= kScreenWidth) {
      console.newLine();
      console.write(indent);
      column = kExceptionIndent;
    }
    console.write(exception);
    console.write("  ");
    column += width;
  }
  console.newLine();
}

ShortText askForException(Ui& ui) {
  ui.console.newLine();
  ui.console.write("Ausnahme: ");
  return readLine(ui, static_cast<int16_t>(kExceptionMax));
}

void askForLengths(Ui& ui, const OptionsAt& at) {
  ui.console.newLine();
  const int16_t minimum = readIntegerInRange(ui, "Minimale L\x84nge", 1, 30);
  const int16_t maximum = readIntegerInRange(ui, "Maximale L\x84nge", minimum, 30);
  setOption(at, 1, kLengthBase + minimum);
  setOption(at, 2, kLengthBase + maximum);
}

void saveConfiguration(Ui& ui, const printer::Configuration& configuration) {
  // The writer reports a failure on the screen, which is drawn anew right
  // after this: wait, so that the message can be read.
  const uint64_t before = ui.console.screen().version();
  printer::writeConfiguration(ui, configuration, true);
  if (ui.console.screen().version() != before) waitForKeyPrompt(ui);
}

}  // namespace

void runSearchOptionsMenu(Ui& ui, SearchOptions& options,
                          const printer::Configuration& configuration) {
  const OptionsAt at{options, configuration};
  auto& console = ui.console;
  auto& exceptions = options.exceptions;
  for (;;) {
    console.clearScreen();
    ShortText values(1, options.mode);
    values += ", erlaubte L\x84nge des Begriffs: ";
    values += std::to_string(options.minLength);
    values += "-";
    values += std::to_string(options.maxLength);
    showHelpPage(ui, 'Q', values);
    showExceptions(ui, options);
    showHelpPage(ui, 'P');

    const uint8_t key = readMenuKey(ui);
    switch (key) {
      case '1':
      case '2':
      case '3':
      case '4': setOption(at, 0, key); break;
      case 'A': break;
      case 'D':
        at.setting() = kDefaultOptionsSetting;
        validateSearchOptions(at.setting(), options);
        break;
      case 'E': {
        ShortText exception = askForException(ui);
        if (!exception.empty()) exceptions.insert(exceptions.begin(), exception);
        break;
      }
      case 'L': {
        const ShortText exception = askForException(ui);
        auto found = std::find(exceptions.begin(), exceptions.end(), exception);
        if (!exception.empty() && found != exceptions.end()) exceptions.erase(found);
        break;
      }
      case 'M': askForLengths(ui, at); break;
      case 'S': saveConfiguration(ui, configuration); break;
      case 'V': return;
      default: beep(ui);
    }
  }
}

}  // namespace quiblox::dictionary
