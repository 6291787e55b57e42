#include "ui/printer/printer_menu_screen.h"

#include "printer/settings.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/printer/config_screen.h"
#include "ui/ui.h"

namespace quiblox::printer {
namespace {

constexpr int16_t kAnswerMax = 255;

struct EditedSetting {
  std::string_view key;
  std::string& (*field)(PrinterProfile&);
};

// The order F offers them in; the screen setting and the search options
// have their own ways to be changed.
constexpr EditedSetting kControlStrings[] = {
    {"INIT", [](PrinterProfile& p) -> std::string& { return p.initCode; }},
    {"END", [](PrinterProfile& p) -> std::string& { return p.endCode; }},
    {"10CPI", [](PrinterProfile& p) -> std::string& { return p.pitch10; }},
    {"12CPI", [](PrinterProfile& p) -> std::string& { return p.pitch12; }},
    {"20CPI", [](PrinterProfile& p) -> std::string& { return p.pitch20; }},
    {"LF", [](PrinterProfile& p) -> std::string& { return p.lineFeed; }},
    {"NEG_LF", [](PrinterProfile& p) -> std::string& { return p.reverseLineFeed; }},
    {"HALF_LF", [](PrinterProfile& p) -> std::string& { return p.halfLineFeed; }},
    {"NEG_HALF_LF", [](PrinterProfile& p) -> std::string& { return p.reverseHalfLineFeed; }},
    {"QUARTER_LF", [](PrinterProfile& p) -> std::string& { return p.quarterLineFeed; }},
    {"NEG_QUARTER_LF", [](PrinterProfile& p) -> std::string& { return p.reverseQuarterLineFeed; }},
    {"BS", [](PrinterProfile& p) -> std::string& { return p.backspace; }},
    {"FF", [](PrinterProfile& p) -> std::string& { return p.formFeed; }},
    {"EMPTYZR", [](PrinterProfile& p) -> std::string& { return p.blockedCellFill; }},
    {"RIGHT", [](PrinterProfile& p) -> std::string& { return p.arrowRight; }},
    {"DOWNRIGHT", [](PrinterProfile& p) -> std::string& { return p.arrowDownRight; }},
    {"UPRIGHT", [](PrinterProfile& p) -> std::string& { return p.arrowUpRight; }},
    {"RIGHTDOWN", [](PrinterProfile& p) -> std::string& { return p.arrowRightDown; }},
    {"DOWN", [](PrinterProfile& p) -> std::string& { return p.arrowDown; }},
    {"LEFTDOWN", [](PrinterProfile& p) -> std::string& { return p.arrowLeftDown; }},
};

void editAll(Ui& ui, Settings& settings) {
  editSetting(ui, "PRINTER", settings.profile.printerName, false);
  for (const EditedSetting& setting : kControlStrings)
    editSetting(ui, setting.key, setting.field(settings.profile), true);
}

void save(Ui& ui, const Configuration& configuration) {
  // A failure is reported on the screen, which the menu draws anew right
  // after this: wait, so that the message can be read.
  const uint64_t before = ui.console.screen().version();
  writeConfiguration(ui, configuration, true);
  if (ui.console.screen().version() != before) waitForKeyPrompt(ui);
}

}  // namespace

void editSetting(Ui& ui, std::string_view key, std::string& field, bool byteString) {
  auto& console = ui.console;
  console.write("Daten f\x81r " + std::string(key) + " (\"=\" \x81" "bernimmt alte Daten):");
  console.newLine();
  console.write("alt: " + (byteString ? formatByteList(field) : field));
  console.newLine();
  console.write("neu: ");
  const ShortText answer = readLine(ui, kAnswerMax);
  if (answer == "=") return;
  if (byteString)
    parseByteList(answer, field, ui.reporter);
  else
    field = parseTextSetting(answer);
}

void runPrinterMenu(Ui& ui, const Configuration& configuration) {
  auto& console = ui.console;
  for (;;) {
    console.clearScreen();
    showHelpPage(ui, 'O');
    switch (readMenuKey(ui)) {
      case 'A':
        console.clearScreen();
        writeConfiguration(ui, configuration, false);
        waitForKeyPrompt(ui);
        break;
      case 'D': setDefaultSettings(configuration.settings); break;
      case 'F':
        console.clearScreen();
        editAll(ui, configuration.settings);
        waitForKeyPrompt(ui);
        break;
      case 'S': save(ui, configuration); break;
      case 'V': return;
      default: beep(ui);
    }
  }
}

}  // namespace quiblox::printer
