// The search options: the repair of the three option characters and the
// options screen with its keys.
#include "dictionary/search_options.h"
#include "ui/dictionary/search_options_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/memory_console.h"
#include "platform/keys.h"
#include "printer/settings.h"
#include "support/test_program.h"
#include "ui/help.h"

namespace quiblox::dictionary {
namespace {

using testing::TempDir;
using testing::TestProgram;

struct ValidateCase {
  std::string stored;
  std::string repaired;
  int minLength;
  int maxLength;
};

TEST(ValidateSearchOptions, CutsExtendsAndRepairsPositionByPosition) {
  const std::vector<ValidateCase> cases = {
      {"41N", "41N", 1, 30},       {"2", "21N", 1, 30},     // missing positions from the defaults
      {"", "41N", 1, 30},          {"5AZ", "4AN", 17, 30},  // mode above 4, maximum above 'N'
      {"4:5", "4:5", 10, 5},                                // a minimum above the maximum stays
      {"31N-extra", "31N", 1, 30}, {"0 O", "41N", 1, 30},   // each below or above its bound
      {"1NN", "1NN", 30, 30},      {"\x84\x84\x84", "41N", 1, 30},  // above every bound, not below
  };
  for (const ValidateCase& c : cases) {
    TestProgram t;
    t.program.settings.optionsSetting = c.stored;
    validateSearchOptions(t.program.settings.optionsSetting, t.program.options);
    EXPECT_EQ(t.program.settings.optionsSetting, c.repaired) << c.stored;
    EXPECT_EQ(t.program.options.minLength, c.minLength) << c.stored;
    EXPECT_EQ(t.program.options.maxLength, c.maxLength) << c.stored;
    EXPECT_EQ(t.program.options.mode, c.repaired[0]) << c.stored;
  }
}

class OptionsMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    printer::setDefaultSettings(program().settings);
    validateSearchOptions(program().settings.optionsSetting, program().options);
  }
  Program& program() { return t.program; }
  const std::string& setting() { return program().settings.optionsSetting; }
  const std::vector<ShortText>& exceptions() { return program().options.exceptions; }
  // Runs the menu on the typed keys; it must end by itself with V.
  void run(std::string_view keys) {
    t.console.type(keys);
    runSearchOptionsMenu(program(), program().options, program().configuration());
    EXPECT_EQ(t.console.pendingKeys(), 0u);
  }

  TestProgram t;
};

TEST_F(OptionsMenu, DigitsSetTheModeAndDRestoresTheDefaultsButKeepsTheExceptions) {
  run("2V");
  EXPECT_EQ(setting(), "21N");
  run("Exyz\rDv");
  EXPECT_EQ(setting(), "41N");
  EXPECT_EQ(exceptions(), std::vector<ShortText>{"xyz"});
}

TEST_F(OptionsMenu, EnterAndEscLeaveOtherKeysBeep) {
  run("\r");
  run("\x1b");
  EXPECT_EQ(t.console.bells(), 0);
  t.console.type("H9");
  t.console.typeExtended(platform::scan::F1);
  run("AV");
  EXPECT_EQ(t.console.bells(), 3) << "H, 9 and F1 beep; A only draws again";
  EXPECT_EQ(setting(), "41N");
}

TEST_F(OptionsMenu, ExceptionsAreAddedInFrontAndRemovedOneAtATime) {
  run("Exyz\rEabc\rExyz\rE\rV");
  EXPECT_EQ(exceptions(), (std::vector<ShortText>{"xyz", "abc", "xyz"})) << "empty text ignored";
  run("Lxyz\rLXYZ\rV");
  EXPECT_EQ(exceptions(), (std::vector<ShortText>{"abc", "xyz"})) << "exact comparison";
}

TEST_F(OptionsMenu, LengthsAreAskedInRangeAndTheMaximumNotBelowTheMinimum) {
  // 0 and 31 are out of 1..30; a maximum of 4 is below the minimum of 5.
  run("M0\r31\r5\r4\r20\rV");
  EXPECT_EQ(setting(), "45D");
  EXPECT_EQ(program().options.minLength, 5);
  EXPECT_EQ(program().options.maxLength, 20);
}

TEST_F(OptionsMenu, ShowsTheValuesAndTheExceptionsWrappedAt80Columns) {
  for (int i = 0; i < 20; ++i)
    program().options.exceptions.push_back(std::string(29, static_cast<char>('a' + i)) + "!");
  program().settings.optionsSetting = "3:N";
  validateSearchOptions(program().settings.optionsSetting, program().options);
  // The values stand at the insertion mark of the page's first line.
  ASSERT_EQ(loadHelpBytes(program(), "QUIBLOX.HLP", "\xFEQSuch-Option \xF9\r\n"), 0);
  t.console.type("V");
  runSearchOptionsMenu(program(), program().options, program().configuration());
  EXPECT_EQ(t.console.row(1), "Such-Option 3, erlaubte L\xC3\xA4nge des Begriffs: 10-30");

  // Two exceptions (4 + 2 * 32 = 68) fit a line; a third would reach 100.
  int exceptionLines = 0;
  for (int row = 1; row <= 25; ++row) {
    const std::string line = t.console.row(row);
    if (line.find('!') == std::string::npos) continue;
    ++exceptionLines;
    EXPECT_EQ(line.substr(0, 4), "    ") << row;
    EXPECT_NE(line[4], ' ') << row;
    EXPECT_LE(line.size(), 80u) << row;
  }
  EXPECT_EQ(exceptionLines, 10);
}

TEST_F(OptionsMenu, WithoutExceptionsSaysSo) {
  run("V");
  EXPECT_NE(t.console.text().find("    <keine>"), std::string::npos);
}

TEST_F(OptionsMenu, SWritesTheConfigurationFileWithTheOptions) {
  TempDir dir;
  program().shell.secondDataDir = dir.prefix();
  run("3SV");
  const std::string written = dir.read("QUIBLOX.CFG");
  EXPECT_NE(written.find("OPTIONS: 31N"), std::string::npos) << written;
}

}  // namespace
}  // namespace quiblox::dictionary
