#include "ui/printer/printer_menu_screen.h"

#include "ui/printer/config_screen.h"
#include "printer/settings.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/program.h"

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
    {"NEG_QUARTER_LF",
     [](PrinterProfile& p) -> std::string& { return p.reverseQuarterLineFeed; }},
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

void editAll(Program& program) {
  editSetting(program, "PRINTER", program.settings.profile.printerName, false);
  for (const EditedSetting& setting : kControlStrings)
    editSetting(program, setting.key, setting.field(program.settings.profile), true);
}

void save(Program& program) {
  // A failure is reported on the screen, which the menu draws anew right
  // after this: wait, so that the message can be read.
  const uint64_t before = program.console.screen().version();
  writeConfiguration(program, true);
  if (program.console.screen().version() != before) waitForKeyPrompt(program);
}

}  // namespace

void editSetting(Program& program, std::string_view key, std::string& field, bool byteString) {
  auto& console = program.console;
  console.write("Daten f\x81r " + std::string(key) + " (\"=\" \x81" "bernimmt alte Daten):");
  console.newLine();
  console.write("alt: " + (byteString ? formatByteList(field) : field));
  console.newLine();
  console.write("neu: ");
  const ShortText answer = readLine(program, kAnswerMax);
  if (answer == "=") return;
  if (byteString)
    parseByteList(answer, field, program.reporter);
  else
    field = parseTextSetting(answer);
}

void runPrinterMenu(Program& program) {
  auto& console = program.console;
  for (;;) {
    console.clearScreen();
    showHelpPage(program, 'O');
    switch (readMenuKey(program)) {
      case 'A':
        console.clearScreen();
        writeConfiguration(program, false);
        waitForKeyPrompt(program);
        break;
      case 'D':
        setDefaultSettings(program.settings);
        break;
      case 'F':
        console.clearScreen();
        editAll(program);
        waitForKeyPrompt(program);
        break;
      case 'S':
        save(program);
        break;
      case 'V':
        return;
      default:
        beep(program);
    }
  }
}

}  // namespace quiblox::printer
