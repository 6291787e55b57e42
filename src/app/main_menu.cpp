// The main menu and the title page.
#include "app/editor_loop.h"
#include "app/program.h"
#include "app/startup.h"
#include "ui/dictionary/abbreviation_list_screen.h"
#include "ui/dictionary/search_options_screen.h"
#include "ui/dictionary/search_screen.h"
#include "ui/fillin/word_list_menu_screen.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/printer/printer_menu_screen.h"

namespace quiblox {
namespace {

constexpr std::string_view kTitle = "QUIBLOX f\x81r PC/MS-DOS";
constexpr std::string_view kVersion = "Version 1.0 vom 12.12.2026";

void showMenuScreen(Program& program) {
  auto& console = program.console;
  console.clearScreen();
  console.write(kTitle);
  console.write("   ");
  console.write(kVersion);
  console.write(program.shell.screenModeLabel);
  console.gotoXY(1, 4);
  showHelpPage(program, 'I');
}

// False when the user stopped the page at a page break.
bool showHelpScreen(Program& program, uint8_t page) {
  program.console.clearScreen();
  return showHelpPage(program, page);
}

}  // namespace

void showTitlePage(Program& program) {
  program.console.clearScreen();
  program.console.gotoXY(1, 5);
  showHelpPage(program, 'A');
  flushKeyboard(program);
  waitForKeyPrompt(program);
}

void runMainMenu(Program& program) {
  for (;;) {
    showMenuScreen(program);
    switch (readMenuKey(program)) {
      case 'A': dictionary::listAbbreviationsByLetter(program, program.dictionary); break;
      case 'B': dictionary::runSearch(program, program.lookup(), true); break;
      case 'C': showTitlePage(program); break;
      case 'D': printer::runPrinterMenu(program, program.configuration()); break;
      case 'E': editor::runEditor(program); break;
      case 'F': fillin::runWordListMenu(program, program.fillIn, program.lookup()); break;
      case 'H':
        if (showHelpScreen(program, 'C')) waitForKeyPrompt(program);
        break;
      case 'O':
        dictionary::runSearchOptionsMenu(program, program.options, program.configuration());
        break;
      case 'U':
        showHelpScreen(program, 'B');
        waitForKeyPrompt(program);
        break;
      case 'V': showTitlePage(program); return;
      case 'W': dictionary::runSearch(program, program.lookup(), false); break;
      default: beep(program);
    }
  }
}

}  // namespace quiblox
