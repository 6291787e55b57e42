#include "ui/printer/printer_menu_screen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "printer/settings.h"
#include "support/test_program.h"

namespace quiblox::printer {
namespace {

ByteString bytes(std::initializer_list<int> values) {
  ByteString result;
  for (int v : values) result.push_back(static_cast<char>(v));
  return result;
}

// The answers F asks for after PRINTER: one per control string.
constexpr int kControlStrings = 20;

std::string keepRest(int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += "=\r";
  return keys;
}

class PrinterMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setDefaultSettings(settings());
    t.program.shell.secondDataDir = dir.prefix();
  }
  Settings& settings() { return t.program.settings; }
  PrinterProfile& profile() { return t.program.settings.profile; }
  // Runs the menu on the typed keys; it must end by itself.
  void run(std::string_view keys) {
    t.console.type(keys);
    runPrinterMenu(t.program, t.program.configuration());
    EXPECT_EQ(t.console.pendingKeys(), 0u);
  }

  testing::TempDir dir;
  testing::TestProgram t;
};

TEST_F(PrinterMenuTest, FEditsThePrinterNameAndEveryControlStringInOrder) {
  // PRINTER, INIT kept, END emptied, 10CPI with blanks, 12CPI kept, 20CPI
  // with a number too large, then the rest kept; a key for the wait.
  run("Fnadel 9\r=\r\r1 2;3\r=\r27,300\r" + keepRest(kControlStrings - 5) + "xV");
  EXPECT_EQ(profile().printerName, "nadel 9");
  EXPECT_EQ(profile().initCode, bytes({17, 27, 51, 30, 27, 37, 48, 48, 27, 80, 27, 54}));
  EXPECT_EQ(profile().endCode, bytes({}));
  EXPECT_EQ(profile().pitch10, bytes({1, 2, 3}));
  EXPECT_EQ(profile().pitch12, bytes({18, 27, 31, 11}));
  EXPECT_EQ(profile().pitch20, bytes({27, 15, 27, 31, 12})) << "kept: 300 is no byte";
  EXPECT_EQ(profile().arrowLeftDown, bytes({32, 32, 27, 106, 15, 218, 196, 27, 74, 15}));
  EXPECT_EQ(t.console.bells(), 1) << "the wait after the last setting";
  EXPECT_TRUE(dir.read("QUIBLOX.CFG").empty()) << "only S writes the file";
}

// One answer at "neu: ": "=" alone keeps the value, an empty line empties
// it, anything else is parsed anew (the line input trims and collapses
// blanks first).
TEST_F(PrinterMenuTest, AnAnswerKeepsEmptiesOrReplacesTheValue) {
  struct Case {
    bool byteString;
    std::string typed;
    std::string expected;
  };
  const Case cases[] = {
      {false, "=", "DL2400"},  {false, " = ", "DL2400"},
      {false, "", ""},         {false, "  nadel   9 ", "nadel 9"},
      {false, "==", "=="},     {true, "=", bytes({27, 74, 15})},
      {true, "", bytes({})},   {true, "13  10", bytes({13, 10})},
      {true, "==", bytes({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string field = c.byteString ? bytes({27, 74, 15}) : "DL2400";
    t.console.type(c.typed + "\r");
    editSetting(t.program, c.byteString ? "HALF_LF" : "PRINTER", field, c.byteString);
    EXPECT_EQ(field, c.expected);
    EXPECT_EQ(t.console.pendingKeys(), 0u);
  }
}

TEST_F(PrinterMenuTest, EachSettingShowsItsOldValueAndAsksForTheNew) {
  t.console.type("F" + keepRest(1 + kControlStrings - 1));
  EXPECT_THROW(runPrinterMenu(t.program, t.program.configuration()), platform::KeysExhausted);
  // Waiting at the last one: its three lines stand at the bottom.
  EXPECT_EQ(t.console.row(23), "Daten f\xC3\xBCr LEFTDOWN (\"=\" \xC3\xBC" "bernimmt alte Daten):");
  EXPECT_EQ(t.console.row(24), "alt: 32,32,27,106,15,218,196,27,74,15");
  EXPECT_EQ(t.console.row(25), "neu:");
  EXPECT_EQ(t.console.whereY(), 25);
  EXPECT_EQ(t.console.whereX(), 6);
  EXPECT_EQ(t.console.row(20), "Daten f\xC3\xBCr DOWN (\"=\" \xC3\xBC" "bernimmt alte Daten):");
}

TEST_F(PrinterMenuTest, TheFirstSettingIsThePrinterNameAsText) {
  t.console.type("F");
  EXPECT_THROW(runPrinterMenu(t.program, t.program.configuration()), platform::KeysExhausted);
  EXPECT_EQ(t.console.row(1), "Daten f\xC3\xBCr PRINTER (\"=\" \xC3\xBC" "bernimmt alte Daten):");
  EXPECT_EQ(t.console.row(2), "alt: DL2400");
  EXPECT_EQ(t.console.row(3), "neu:");
}

TEST_F(PrinterMenuTest, DResetsEverySettingAndLeavesTheFileAlone) {
  dir.write("QUIBLOX.CFG", "LF: 1\r\n");
  settings().screenSetting = "BIOS";
  settings().optionsSetting = "3:N";
  profile().printerName = "X";
  profile().lineFeed = bytes({1});
  profile().backspace.clear();
  run("DV");
  Settings defaults;
  setDefaultSettings(defaults);
  EXPECT_EQ(settings().screenSetting, defaults.screenSetting);
  EXPECT_EQ(settings().optionsSetting, defaults.optionsSetting);
  EXPECT_EQ(profile().printerName, defaults.profile.printerName);
  EXPECT_EQ(profile().lineFeed, defaults.profile.lineFeed);
  EXPECT_EQ(profile().backspace, defaults.profile.backspace);
  EXPECT_EQ(dir.read("QUIBLOX.CFG"), "LF: 1\r\n");
  EXPECT_EQ(t.console.bells(), 0) << "no pause after D";
}

TEST_F(PrinterMenuTest, SSavesAndAListsWithAWait) {
  profile().lineFeed = bytes({13, 10});
  run("SV");
  EXPECT_NE(dir.read("QUIBLOX.CFG").find("\r\nLF: 13,10\r\n"), std::string::npos);
  EXPECT_EQ(t.console.bells(), 0) << "no pause after a save that worked";

  t.console.type("A");
  EXPECT_THROW(runPrinterMenu(t.program, t.program.configuration()), platform::KeysExhausted);
  EXPECT_EQ(t.console.row(1), "SCREEN: DIREKT");
  EXPECT_EQ(t.console.row(9), "LF: 13,10");
  EXPECT_EQ(t.console.row(25), "Taste dr\xC3\xBC" "cken...");
}

TEST_F(PrinterMenuTest, AFailedSaveWaitsSoThatItsMessageCanBeRead) {
  t.program.shell.secondDataDir = dir.prefix() + "fehlt/";
  t.console.type("S");
  EXPECT_THROW(runPrinterMenu(t.program, t.program.configuration()), platform::KeysExhausted);
  EXPECT_NE(t.console.find("QUIBLOX.CFG nicht schaffbar!").first, 0);
  EXPECT_EQ(t.console.row(25), "Taste dr\xC3\xBC" "cken...");
}

TEST_F(PrinterMenuTest, EnterAndEscLeaveOtherKeysAndF1Beep) {
  run("\r");
  run("\x1b");
  EXPECT_EQ(t.console.bells(), 0);
  t.console.type("Q9");
  t.console.typeExtended(platform::scan::F1);
  run("v");
  EXPECT_EQ(t.console.bells(), 3) << "Q, 9 and F1 (read as H) beep";
}

}  // namespace
}  // namespace quiblox::printer
