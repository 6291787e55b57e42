#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "printer/config_file.h"
#include "printer/settings.h"
#include "support/test_program.h"
#include "ui/printer/config_screen.h"

namespace quiblox::printer {
namespace {

using platform::KeysExhausted;

ByteString bytes(std::initializer_list<int> values) {
  ByteString result;
  for (int v : values) result.push_back(static_cast<char>(v));
  return result;
}

using Field = std::string& (*)(Settings&);

// Every setting, in the file's order, to compare whole configurations.
const std::pair<const char*, Field> kAllFields[] = {
    {"SCREEN", [](Settings& s) -> std::string& { return s.screenSetting; }},
    {"OPTIONS", [](Settings& s) -> std::string& { return s.optionsSetting; }},
    {"PRINTER", [](Settings& s) -> std::string& { return s.profile.printerName; }},
    {"INIT", [](Settings& s) -> std::string& { return s.profile.initCode; }},
    {"END", [](Settings& s) -> std::string& { return s.profile.endCode; }},
    {"10CPI", [](Settings& s) -> std::string& { return s.profile.pitch10; }},
    {"12CPI", [](Settings& s) -> std::string& { return s.profile.pitch12; }},
    {"20CPI", [](Settings& s) -> std::string& { return s.profile.pitch20; }},
    {"LF", [](Settings& s) -> std::string& { return s.profile.lineFeed; }},
    {"NEG_LF", [](Settings& s) -> std::string& { return s.profile.reverseLineFeed; }},
    {"HALF_LF", [](Settings& s) -> std::string& { return s.profile.halfLineFeed; }},
    {"NEG_HALF_LF", [](Settings& s) -> std::string& { return s.profile.reverseHalfLineFeed; }},
    {"QUARTER_LF", [](Settings& s) -> std::string& { return s.profile.quarterLineFeed; }},
    {"NEG_QUARTER_LF",
     [](Settings& s) -> std::string& { return s.profile.reverseQuarterLineFeed; }},
    {"BS", [](Settings& s) -> std::string& { return s.profile.backspace; }},
    {"FF", [](Settings& s) -> std::string& { return s.profile.formFeed; }},
    {"EMPTYZR", [](Settings& s) -> std::string& { return s.profile.blockedCellFill; }},
    {"RIGHT", [](Settings& s) -> std::string& { return s.profile.arrowRight; }},
    {"DOWNRIGHT", [](Settings& s) -> std::string& { return s.profile.arrowDownRight; }},
    {"UPRIGHT", [](Settings& s) -> std::string& { return s.profile.arrowUpRight; }},
    {"RIGHTDOWN", [](Settings& s) -> std::string& { return s.profile.arrowRightDown; }},
    {"DOWN", [](Settings& s) -> std::string& { return s.profile.arrowDown; }},
    {"LEFTDOWN", [](Settings& s) -> std::string& { return s.profile.arrowLeftDown; }},
};

Field fieldOf(std::string_view key) {
  for (const auto& [name, field] : kAllFields)
    if (key == name) return field;
  return nullptr;
}

std::vector<std::string> fileLines(const std::string& content) {
  std::vector<std::string> lines;
  std::istringstream in(content);
  std::string line;
  while (std::getline(in, line)) {
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << "line without CR LF: " << line;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override { useDirectory(t); }

  void useDirectory(testing::TestProgram& p) {
    setDefaultSettings(p.program.settings);
    p.program.shell.secondDataDir = dir.prefix();
  }

  void read(const std::string& content) {
    dir.write("QUIBLOX.CFG", content);
    readConfiguration(t.program.settings, t.program.configuration().path, t.program.reporter);
  }

  testing::TempDir dir;
  testing::TestProgram t;
};

TEST_F(ConfigFileTest, ReadingLines) {
  struct Case {
    std::string file;
    const char* key;
    ByteString expected;
    const char* message;  // on the screen's first row
    int bells;
  };
  const Case cases[] = {
      {"lf: 10\r\n", "LF", bytes({10}), "", 0},
      {"INIT:27,64\\\r\n27,80\r\n", "INIT", bytes({27, 64, 27, 80}), "", 0},
      {"END: 5\\\r\n\\\r\n6\r\n", "END", bytes({5, 6}), "", 0},
      {"END: 1,\\", "END", bytes({1}), "", 0},  // continued at the end of the file
      {"FF:\r\n", "FF", bytes({}), "", 0},
      // A number above 255 is reported and the setting keeps its value.
      {"BS:8\r\nBS:300\r\n", "BS", bytes({8}), "Wert zu gro\xC3\x9F: 300", 0},
      {"BS:8\r\nBS:2567\r\n", "BS", bytes({8}), "Wert zu gro\xC3\x9F: 2567", 0},
      {"BS:8\r\nBS:8,9\\\r\n300\r\n", "BS", bytes({8}), "Wert zu gro\xC3\x9F: 8,9,300", 0},
      {"SCREEN:   bios\r\n", "SCREEN", "BIOS", "", 0},
      {"Printer: Nadel 24\r\n", "PRINTER", "NADEL 24", "", 0},
      {"PRINTER:" + std::string(120, 'p') + "\r\n", "PRINTER", std::string(100, 'P'), "", 0},
      {"INIT :27\r\n", "INIT", bytes({17, 27, 51, 30, 27, 37, 48, 48, 27, 80, 27, 54}), "", 0},
      {"LF 10\r\n", "LF", bytes({10}), "", 1},  // no colon: a beep, nothing changes
      {"; LF: 99\r\n\r\nLF: 1\r\nLF: 2\r\n", "LF", bytes({2}), "", 0},
      {"COLOR: 4\r\nLF: 3\n", "LF", bytes({3}), "", 0},  // unknown key, LF line end
      {"EMPTYZR: 1 2;3 , 4\r\n", "EMPTYZR", bytes({1, 2, 3, 4}), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testing::TestProgram fresh;
    useDirectory(fresh);
    dir.write("QUIBLOX.CFG", c.file);
    readConfiguration(fresh.program.settings, fresh.program.configuration().path,
                      fresh.program.reporter);
    EXPECT_EQ(fieldOf(c.key)(fresh.program.settings), c.expected);
    EXPECT_EQ(fresh.console.row(1), c.message);
    EXPECT_EQ(fresh.console.bells(), c.bells);
  }
}

TEST_F(ConfigFileTest, MissingFileLeavesTheDefaultsSilently) {
  readConfiguration(t.program.settings, t.program.configuration().path, t.program.reporter);
  EXPECT_EQ(t.program.settings.screenSetting, "DIREKT");
  EXPECT_EQ(t.console.text().find_first_not_of("\n"), std::string::npos);
}

TEST_F(ConfigFileTest, LongValuesAreSplitAfterACommaInColumns40To79) {
  ByteString init;
  for (int v = 100; v <= 129; ++v) init.push_back(static_cast<char>(v));
  t.program.settings.profile.initCode = init;
  // No comma to split at: the line stays whole.
  t.program.settings.profile.printerName = std::string(100, 'N');
  writeConfiguration(t.program, t.program.configuration(), true);

  std::vector<std::string> lines = fileLines(dir.read("QUIBLOX.CFG"));
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0], "SCREEN: DIREKT");
  EXPECT_EQ(lines[2], "PRINTER: " + std::string(100, 'N'));
  std::string first = "INIT: 100", second = "118";
  for (int v = 101; v <= 117; ++v) first += "," + std::to_string(v);
  for (int v = 119; v <= 129; ++v) second += "," + std::to_string(v);
  EXPECT_EQ(lines[3], first + "\\");  // the '\' in column 78
  EXPECT_EQ(lines[4], second);
  EXPECT_EQ(lines[5], "END: 17");
  EXPECT_EQ(lines[23], "LEFTDOWN: 32,32,27,106,15,218,196,27,74,15");
}

TEST_F(ConfigFileTest, ReadingWhatWasWrittenGivesTheSameSettings) {
  Settings& written = t.program.settings;
  written.screenSetting = "bios";
  written.optionsSetting = "3:N";
  // Lower case, commas and more than 80 characters: split and joined again.
  written.profile.printerName =
      "Nadel, " + std::string(40, 'x') + ", breit, " + std::string(40, 'y');
  written.profile.initCode = ByteString(100, static_cast<char>(255));
  written.profile.formFeed.clear();
  written.profile.arrowDown.clear();
  for (int v = 0; v < 100; ++v) written.profile.arrowDown.push_back(static_cast<char>(v * 2));
  writeConfiguration(t.program, t.program.configuration(), true);

  testing::TestProgram reread;
  useDirectory(reread);
  readConfiguration(reread.program.settings, reread.program.configuration().path,
                    reread.program.reporter);
  for (const auto& [key, field] : kAllFields) {
    SCOPED_TRACE(key);
    std::string expected = field(written);
    if (std::string_view(key) == "SCREEN" || std::string_view(key) == "OPTIONS" ||
        std::string_view(key) == "PRINTER") {
      for (char& c : expected)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    EXPECT_EQ(field(reread.program.settings), expected);
  }
  EXPECT_EQ(reread.console.text().find_first_not_of("\n"), std::string::npos);
}

TEST_F(ConfigFileTest, BytesAreReadAndWrittenLikeTheFile) {
  const std::string content =
      "; Kommentar\r\nprinter: Nadel,\\\r\n breit\r\nINIT: 27,64\r\nohne Doppelpunkt\r\n"
      "FF: 12\x1a" "END: 1\r\n";
  read(content);
  testing::TestProgram fromBytes;
  setDefaultSettings(fromBytes.program.settings);
  readConfigurationBytes(fromBytes.program.settings, content, fromBytes.program.reporter);
  for (const auto& [key, field] : kAllFields) {
    SCOPED_TRACE(key);
    EXPECT_EQ(field(fromBytes.program.settings), field(t.program.settings));
  }
  EXPECT_EQ(fromBytes.console.text(), t.console.text());

  writeConfiguration(t.program, t.program.configuration(), true);
  EXPECT_EQ(configurationBytes(t.program.settings), dir.read("QUIBLOX.CFG"));
}

TEST_F(ConfigFileTest, TextEndingInABackslashDoesNotSwallowTheNextLine) {
  t.program.settings.profile.printerName = "LPT\\";
  t.program.settings.profile.initCode = bytes({1, 2});
  writeConfiguration(t.program, t.program.configuration(), true);
  testing::TestProgram reread;
  useDirectory(reread);
  readConfiguration(reread.program.settings, reread.program.configuration().path,
                    reread.program.reporter);
  EXPECT_EQ(reread.program.settings.profile.printerName.substr(0, 4), "LPT\\");
  EXPECT_EQ(reread.program.settings.profile.initCode, bytes({1, 2}));
}

TEST_F(ConfigFileTest, UnwritableFileIsReported) {
  t.program.shell.secondDataDir = dir.prefix() + "fehlt/";
  writeConfiguration(t.program, t.program.configuration(), true);
  EXPECT_EQ(t.console.row(1), dir.prefix() + "fehlt/QUIBLOX.CFG nicht schaffbar!");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "fehlt"));

  // The directory as the command line gives it to the program, upper case
  // with '\': the message names it as the host spells it.
  std::string upper = dir.prefix();
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  // A directory in the way of the file: it cannot be created.
  std::filesystem::create_directories(dir.path() / "Puzzles" / "quiblox.cfg");
  t.console.clearScreen();
  t.program.shell.secondDataDir = upper + "PUZZLES\\";
  writeConfiguration(t.program, t.program.configuration(), true);
  EXPECT_EQ(t.console.row(1), dir.prefix() + "Puzzles/quiblox.cfg nicht schaffbar!");
}

// A file-size limit makes the disk "full" part way: with the defaults the
// bytes fit the write buffer and fail when it is flushed at the close; with
// long values a line itself fails. Either way the failure is reported as a
// write error, the old file stays as it was and no temporary file is left
// beside it.
TEST_F(ConfigFileTest, AFailedWriteKeepsTheOldFile) {
  struct Case {
    bool longValues;
    const char* message;
  };
  const Case cases[] = {
      {false, "Schreibfehler!"},
      {true, "Schreibfehler!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    testing::TestProgram fresh;
    useDirectory(fresh);
    if (c.longValues)
      for (const auto& [key, field] : kAllFields)
        field(fresh.program.settings) = ByteString(100, '7');
    dir.write("QUIBLOX.CFG", "LF: 10\r\n");
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 20;
    // The limit makes the write fail (EFBIG) as in the program, whose main()
    // ignores the signal that would end the process.
    ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    writeConfiguration(fresh.program, fresh.program.configuration(), true);
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(fresh.console.row(1), c.message);
    EXPECT_EQ(dir.read("QUIBLOX.CFG"), "LF: 10\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
  }
}

// The new file replaces the old one, which may be longer: nothing of it
// is left behind the new lines.
TEST_F(ConfigFileTest, WritingReplacesTheOldFileWhole) {
  dir.write("QUIBLOX.CFG", std::string(5000, ';'));
  writeConfiguration(t.program, t.program.configuration(), true);
  EXPECT_EQ(dir.read("QUIBLOX.CFG"), configurationBytes(t.program.settings));
  EXPECT_EQ(t.console.text().find_first_not_of("\n"), std::string::npos);
}

TEST_F(ConfigFileTest, ListingFitsOneScreenWithTheDefaults) {
  writeConfiguration(t.program, t.program.configuration(),
                     false);  // no key typed: it must not wait
  EXPECT_EQ(t.console.row(1), "SCREEN: DIREKT");
  EXPECT_EQ(t.console.row(4), "INIT: 17,27,51,30,27,37,48,48,27,80,27,54");
  EXPECT_EQ(t.console.row(23), "LEFTDOWN: 32,32,27,106,15,218,196,27,74,15");
  EXPECT_TRUE(dir.read("QUIBLOX.CFG").empty());
}

TEST_F(ConfigFileTest, LongListingPausesEvery24LinesAndStopsOnAbort) {
  for (const auto& [key, field] : kAllFields)
    if (field(t.program.settings).size() < 100 && std::string_view(key) != "SCREEN" &&
        std::string_view(key) != "OPTIONS" && std::string_view(key) != "PRINTER")
      field(t.program.settings) = ByteString(100, static_cast<char>(255));
  t.console.type("x\x1b");
  writeConfiguration(t.program, t.program.configuration(), false);
  EXPECT_EQ(t.console.keyReads(), 2);
  EXPECT_EQ(t.console.bells(), 2);
  EXPECT_EQ(t.console.row(25), "Taste dr\xC3\xBC" "cken...");
  EXPECT_EQ(t.console.find("SCREEN").first, 0);  // the first page was cleared

  // Without the abort the listing asks again.
  testing::TestProgram more;
  more.program.settings = t.program.settings;
  more.console.type("x");
  EXPECT_THROW(writeConfiguration(more.program, more.program.configuration(), false),
               KeysExhausted);
}

}  // namespace
}  // namespace quiblox::printer
