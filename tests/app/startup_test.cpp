#include "app/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/startup_support.h"

namespace quiblox {
namespace {

using platform::KeysExhausted;
using testing::commandLinePrefix;
using testing::DriveMapping;
using testing::StartupProgram;
using testing::TempDir;
using testing::writeDataFiles;

const char kSyntax[] =
    "Syntax: QUIBLOX A: B:   (A: = Laufwerk für QUIBLOX1.DAT, B: für QUIBLOX2.DAT)";

// Start-up ends before the menu: the messages stand in the first rows and
// stay on the screen after the exit; the dictionary files are closed.
void expectEndedWithMessages(StartupProgram& t, int exitCode, int expectedCode,
                             const std::vector<std::string>& rows) {
  EXPECT_EQ(exitCode, expectedCode);
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(t.console.row(static_cast<int>(i) + 1), rows[i]) << "row " << i + 1;
  EXPECT_EQ(t.console.row(static_cast<int>(rows.size()) + 1), "");
  EXPECT_TRUE(t.console.keepsScreenAfterExit());
  EXPECT_EQ(t.console.keyReads(), 0) << "no title page, no menu";
  EXPECT_FALSE(t.program.dictionary.reader.files[0].isOpen());
  EXPECT_FALSE(t.program.dictionary.reader.files[1].isOpen());
}

// ---------------------------------------------------------------- memory

TEST(StartupMemory, TooLittleFreeMemoryEndsWithCode4) {
  TempDir dir;
  StartupProgram t(writeDataFiles(dir), 65535);
  const int code = t.run({dir.prefix()});
  expectEndedWithMessages(t, code, 4, {"Zuwenig Speicher!"});
  EXPECT_TRUE(t.program.dictionary.reader.buffer.empty()) << "nothing allocated";
}

TEST(StartupMemory, BlockBufferIsTakenFromTheHeap) {
  TempDir dir;
  StartupProgram t(writeDataFiles(dir));
  t.console.type("x");  // the title page waits; the menu then finds no key
  EXPECT_THROW(t.run({dir.prefix()}), KeysExhausted);
  EXPECT_EQ(t.program.dictionary.reader.buffer.size(), 65520u);
  EXPECT_GE(t.heap.used(), 65520u);
}

TEST(StartupMemory, RunningOutWhileLoadingEndsWithCode4) {
  // Enough for the check and the block buffer, too little for what is
  // loaded after it: the abbreviation records or the help text.
  const size_t limits[] = {65536, 65536 + 100, dictionary::kBlockBufferSize + HelpText::kCapacity};
  for (size_t limit : limits) {
    SCOPED_TRACE(limit);
    TempDir dir;
    StartupProgram t(writeDataFiles(dir), limit);
    const int code = t.run({dir.prefix()});
    expectEndedWithMessages(t, code, 4, {"Zuwenig Speicher!"});
  }
}

TEST(StartupMemory, ExactlyEnoughPassesTheCheck) {
  TempDir dir;
  StartupProgram t({}, 65536);
  const int code = t.run({dir.prefix()});
  EXPECT_EQ(code, 0);
  EXPECT_NE(t.console.row(1), "Zuwenig Speicher!");
}

// ---------------------------------------------------------------- dictionary files

TEST(StartupFiles, MissingDictionaryFileShowsItsPathAndTheSyntax) {
  struct Case {
    bool writeFirst, writeSecond;
    const char* missing;
  };
  const Case cases[] = {
      {false, true, "QUIBLOX1.DAT"}, {true, false, "QUIBLOX2.DAT"}, {false, false, "QUIBLOX1.DAT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    TempDir dir;
    StartupProgram t(writeDataFiles(dir));
    if (!c.writeFirst) std::filesystem::remove(dir.path() / "QUIBLOX1.DAT");
    if (!c.writeSecond) std::filesystem::remove(dir.path() / "QUIBLOX2.DAT");
    const int code = t.run({dir.prefix()});
    // The program's own spelling is upper case with '\'; the message names
    // the file as the host spells it.
    const std::string path = commandLinePrefix(dir) + c.missing;
    expectEndedWithMessages(t, code, 0, {dir.prefix() + c.missing + " nicht gefunden!", kSyntax});
    EXPECT_EQ(t.program.dictionary.dataFilePath, path);
  }
}

TEST(StartupFiles, UnreadableAbbreviationBlockSkipsTheMenu) {
  TempDir dir;
  StartupProgram t(writeDataFiles(dir));
  dir.write("QUIBLOX1.DAT", "");  // opens, but holds no blocks
  const int code = t.run({dir.prefix()});
  expectEndedWithMessages(t, code, 0, {"Lesefehler!"});
}

TEST(StartupFiles, MalformedAbbreviationBlockSkipsTheMenu) {
  TempDir dir;
  dictbuild::PlainBlocks blocks;
  dictbuild::appendEntry(blocks[0], "KEIN EINTRAG");
  StartupProgram t(testing::writeRawDictionary(dir, blocks));
  dir.write("QUIBLOX.HLP", testing::kHelpFile);
  const int code = t.run({dir.prefix()});
  expectEndedWithMessages(t, code, 0, {"Fehlerhafte Datei: " + dir.prefix() + "QUIBLOX2.DAT"});
}

// ---------------------------------------------------------------- help file

TEST(StartupHelpFile, FaultyHelpFileSkipsTheMenu) {
  struct Case {
    const char* name;
    bool present;
    std::string bytes;
    const char* messageStart;
  };
  const Case cases[] = {
      {"missing", false, "", ""},
      {"empty", true, "", "Lesefehler mit "},
      {"too long", true, std::string(21000, 'x'), "Lesefehler mit "},
      {"bad page mark", true,
       "\xFE" "A" "Titel\r\n\xFE" "1" "x\r\n", "Fehler in "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    StartupProgram t(writeDataFiles(dir, c.bytes));
    if (!c.present) std::filesystem::remove(dir.path() / "QUIBLOX.HLP");
    const int code = t.run({dir.prefix()});
    const std::string path = dir.prefix() + "QUIBLOX.HLP";
    const std::string message = c.present ? c.messageStart + path : path + " nicht gefunden.";
    expectEndedWithMessages(t, code, 0, {message});
  }
}

// ---------------------------------------------------------------- command line

// The program starts, shows the title page and leaves with V.
void expectNormalRun(StartupProgram& t, const std::vector<std::string>& arguments) {
  t.console.type("xvy");
  EXPECT_EQ(t.run(arguments), 0);
  EXPECT_EQ(t.console.row(5), "QUIBLOX Titelseite");
  EXPECT_EQ(t.console.row(25), "Taste drücken...");
  EXPECT_EQ(t.console.pendingKeys(), 0u);
  EXPECT_FALSE(t.console.keepsScreenAfterExit());
  EXPECT_FALSE(t.program.dictionary.reader.files[0].isOpen()) << "closed at the end";
}

TEST(StartupCommandLine, NoArgumentsUsesTheCurrentDirectory) {
  TempDir dir;
  StartupProgram t(writeDataFiles(dir));
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  expectNormalRun(t, {});
  std::filesystem::current_path(previous);
  EXPECT_EQ(t.program.shell.firstDataDir, "");
  EXPECT_EQ(t.program.shell.secondDataDir, "");
  EXPECT_EQ(t.program.dictionary.dataFilePath, "QUIBLOX2.DAT");
}

TEST(StartupCommandLine, SingleDriveLetterServesBothFiles) {
  TempDir dir;
  DriveMapping drive('A', dir.path().string());
  StartupProgram t(writeDataFiles(dir));
  expectNormalRun(t, {"a"});
  EXPECT_EQ(t.program.shell.firstDataDir, "A:");
  EXPECT_EQ(t.program.shell.secondDataDir, "A:");
  EXPECT_EQ(t.program.dictionary.dataFilePath, "A:QUIBLOX2.DAT");
}

TEST(StartupCommandLine, DirectoryAndDriveSplitTheFiles) {
  TempDir c, d, files;
  auto directory = writeDataFiles(files);
  std::filesystem::create_directory(c.path() / "dict");
  std::filesystem::copy_file(files.path() / "QUIBLOX1.DAT", c.path() / "dict" / "QUIBLOX1.DAT");
  std::filesystem::copy_file(files.path() / "QUIBLOX2.DAT", d.path() / "QUIBLOX2.DAT");
  std::filesystem::copy_file(files.path() / "QUIBLOX.HLP", d.path() / "QUIBLOX.HLP");
  d.write("QUIBLOX.CFG", "SCREEN:BIOS\r\n");
  DriveMapping driveC('C', c.path().string());
  DriveMapping driveD('D', d.path().string());
  StartupProgram t(directory);
  expectNormalRun(t, {"c:\\dict", "d:"});
  EXPECT_EQ(t.program.shell.firstDataDir, "C:\\DICT\\");
  EXPECT_EQ(t.program.shell.secondDataDir, "D:");
  EXPECT_EQ(t.program.shell.screenModeLabel, "   bios") << "configuration read from D:";
}

TEST(StartupCommandLine, ThirdArgumentMakesTheSecondOpenFail) {
  TempDir dir;
  DriveMapping drive('A', dir.path().string());
  StartupProgram t(writeDataFiles(dir));
  const int code = t.run({"a", "b", "c"});
  expectEndedWithMessages(t, code, 0, {"B C/QUIBLOX2.DAT nicht gefunden!", kSyntax});
}

TEST(StartupScreenMode, SwitchOrConfigurationChoosesBiosOutput) {
  struct Case {
    const char* name;
    std::vector<std::string> switches;
    const char* configuration;  // nullptr: no file
    const char* label;
    const char* screenSetting;
  };
  const Case cases[] = {
      {"defaults", {}, nullptr, "   direkt", "DIREKT"},
      {"switch", {"/b"}, nullptr, "   bios", "BIOS"},
      {"switch in capitals", {"/B"}, nullptr, "   bios", "BIOS"},
      {"switch beats the file", {"/b"}, "SCREEN:DIREKT\r\n", "   bios", "BIOS"},
      {"file", {}, "SCREEN:BIOS\r\n", "   bios", "BIOS"},
      {"any text starting with B", {}, "screen: bunt\r\n", "   bios", "BIOS"},
      {"other text kept", {}, "SCREEN:SCHNELL\r\n", "   direkt", "SCHNELL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    StartupProgram t(writeDataFiles(dir));
    if (c.configuration) dir.write("QUIBLOX.CFG", c.configuration);
    std::vector<std::string> arguments = c.switches;
    arguments.push_back(dir.prefix());
    t.console.type("x");
    EXPECT_THROW(t.run(arguments), KeysExhausted);
    const bool direct = std::string(c.label) == "   direkt";
    EXPECT_EQ(t.program.shell.screenModeLabel, c.label);
    EXPECT_EQ(t.program.shell.directVideo, direct);
    EXPECT_EQ(t.console.directOutput(), direct);
    EXPECT_EQ(t.program.settings.screenSetting, c.screenSetting);
  }
}

TEST(StartupConfiguration, ItsMessagesStayUntilAKeyIsPressed) {
  struct Case {
    const char* what;
    std::string configuration;
    const char* shown;  // on the screen at the first key read
    int bells;          // at least
  };
  std::string tooMany = "END:";
  for (int i = 0; i < 101; ++i) tooMany += "1,";
  const Case cases[] = {
      {"value too large", "INIT:1,300\r\n", "Wert zu gro\xC3\x9F: 1,300", 1},
      {"too many values", tooMany + "\r\n", "Zuviele Daten: 1,1,1", 1},
      {"line without a key", "NICHTS\r\n", "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    StartupProgram t(writeDataFiles(dir));
    dir.write("QUIBLOX.CFG", c.configuration);
    EXPECT_THROW(t.run({dir.prefix()}), KeysExhausted);
    ASSERT_EQ(t.console.shownAtKeyReads.size(), 1u);
    const std::string& screen = t.console.shownAtKeyReads[0];
    EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
    EXPECT_NE(screen.find("Taste dr\xC3\xBC" "cken..."), std::string::npos) << screen;
    EXPECT_EQ(screen.find("QUIBLOX Titelseite"), std::string::npos) << "not the title page yet";
    EXPECT_GE(t.console.bells(), c.bells);
  }

  // A file without remarks goes straight to the title page.
  TempDir dir;
  StartupProgram t(writeDataFiles(dir));
  dir.write("QUIBLOX.CFG", "PRINTER:EPSON\r\n");
  EXPECT_THROW(t.run({dir.prefix()}), KeysExhausted);
  ASSERT_EQ(t.console.shownAtKeyReads.size(), 1u);
  EXPECT_NE(t.console.shownAtKeyReads[0].find("QUIBLOX Titelseite"), std::string::npos);
}

TEST(StartupConfiguration, SearchOptionsFromTheFileAreRepaired) {
  TempDir dir;
  StartupProgram t(writeDataFiles(dir));
  dir.write("QUIBLOX.CFG", "OPTIONS:9:Z\r\n");
  t.console.type("x");
  EXPECT_THROW(t.run({dir.prefix()}), KeysExhausted);
  EXPECT_EQ(t.program.settings.optionsSetting, "4:N");
  EXPECT_EQ(t.program.options.minLength, 10);
  EXPECT_EQ(t.program.options.maxLength, 30);
}

// ---------------------------------------------------------------- title page

TEST(StartupTitlePage, KeysTypedAheadAreDropped) {
  TempDir dir;
  platform::MemoryConsole console;  // here the keys are already waiting
  platform::FakeClock clock;
  platform::HeapBudget heap;
  Program program(console, clock, heap, writeDataFiles(dir));
  console.type("xv");
  EXPECT_THROW(runProgram(program, {dir.prefix()}), KeysExhausted);
  EXPECT_EQ(console.row(5), "QUIBLOX Titelseite");
  EXPECT_EQ(console.row(25), "Taste drücken...");
  EXPECT_EQ(console.keyReads(), 2) << "both dropped, then the wait found none";
}

}  // namespace
}  // namespace quiblox
