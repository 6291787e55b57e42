// The search options screen (main-menu key O): mode, lengths, exceptions,
// and saving them with the rest of the configuration.
#include "ui/dictionary/search_options_screen.h"

#include <algorithm>
#include <string>

#include "dictionary/search_options.h"
#include "ui/printer/config_screen.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::dictionary {

namespace {

constexpr size_t kExceptionMax = 30;
constexpr int kScreenWidth = 80;
constexpr int kExceptionIndent = 4;

void setOption(Program& program, size_t position, int code) {
  validateSearchOptions(program);  // makes sure all three positions exist
  program.settings.optionsSetting[position] = static_cast<char>(code);
  validateSearchOptions(program);
}

void showExceptions(Program& program) {
  auto& console = program.console;
  const std::string indent(kExceptionIndent, ' ');
  console.write(indent);
  const auto& exceptions = program.options.exceptions;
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

ShortText askForException(Program& program) {
  program.console.newLine();
  program.console.write("Ausnahme: ");
  return readLine(program, static_cast<int16_t>(kExceptionMax));
}

void askForLengths(Program& program) {
  program.console.newLine();
  const int16_t minimum = readIntegerInRange(program, "Minimale L\x84nge", 1, 30);
  const int16_t maximum = readIntegerInRange(program, "Maximale L\x84nge", minimum, 30);
  setOption(program, 1, kLengthBase + minimum);
  setOption(program, 2, kLengthBase + maximum);
}

void saveConfiguration(Program& program) {
  // The writer reports a failure on the screen, which is drawn anew right
  // after this: wait, so that the message can be read.
  const uint64_t before = program.console.screen().version();
  printer::writeConfiguration(program, true);
  if (program.console.screen().version() != before) waitForKeyPrompt(program);
}

}  // namespace

void validateSearchOptions(Program& program) {
  validateSearchOptions(program.settings.optionsSetting, program.options);
}

void runSearchOptionsMenu(Program& program) {
  auto& console = program.console;
  auto& exceptions = program.options.exceptions;
  for (;;) {
    console.clearScreen();
    ShortText values(1, searchMode(program));
    values += ", erlaubte L\x84nge des Begriffs: ";
    values += std::to_string(program.options.minLength);
    values += "-";
    values += std::to_string(program.options.maxLength);
    showHelpPage(program, 'Q', values);
    showExceptions(program);
    showHelpPage(program, 'P');

    const uint8_t key = readMenuKey(program);
    switch (key) {
      case '1':
      case '2':
      case '3':
      case '4':
        setOption(program, 0, key);
        break;
      case 'A':
        break;
      case 'D':
        program.settings.optionsSetting = kDefaultOptionsSetting;
        validateSearchOptions(program);
        break;
      case 'E': {
        ShortText exception = askForException(program);
        if (!exception.empty()) exceptions.insert(exceptions.begin(), exception);
        break;
      }
      case 'L': {
        const ShortText exception = askForException(program);
        auto found = std::find(exceptions.begin(), exceptions.end(), exception);
        if (!exception.empty() && found != exceptions.end()) exceptions.erase(found);
        break;
      }
      case 'M':
        askForLengths(program);
        break;
      case 'S':
        saveConfiguration(program);
        break;
      case 'V':
        return;
      default:
        beep(program);
    }
  }
}

char searchMode(const Program& program) { return program.options.mode; }

}  // namespace quiblox::dictionary
