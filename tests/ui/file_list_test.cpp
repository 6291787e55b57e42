#include "ui/file_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/test_program.h"

namespace quiblox {
namespace {

using testing::TempDir;
using testing::TestProgram;

TEST(MakeFilePattern, KeepsDirectoryAndExtension) {
  struct Case {
    const char* name;
    const char* pattern;
  };
  const Case cases[] = {
      {"C:\\PUZZLE\\PUZ1.KXD", "C:\\PUZZLE\\*.KXD"},
      {"PUZ1", "*PUZ1"},
      {"", "*"},
      {"PUZ1.KXL", "*.KXL"},
      {"A:PUZ.EBR", "A:*.EBR"},
      {"DIR/SUB/X.KXF", "DIR/SUB/*.KXF"},
      {".\\X", ".\\*X"},                        // the dot in the directory part is not an extension
      {"C:\\A.B\\PUZ1.KXD", "C:\\A.B\\*.KXD"},  // nor does it hide the file's own
      {"/home/ich/.raetsel/puz1.kxl", "/home/ich/.raetsel/*.kxl"},
      {"X.Y.Z", "*.Y.Z"},
      {"C:\\", "C:\\*"},
  };
  for (const auto& c : cases) EXPECT_EQ(makeFilePattern(c.name), c.pattern) << c.name;
}

TEST(MakeFilePattern, OverlongNameStaysAShortText) {
  EXPECT_EQ(makeFilePattern(std::string(300, 'X')).size(), kShortTextMax);
}

class FileListTest : public ::testing::Test {
 protected:
  void makeFiles(int count, const char* extension) {
    for (int i = 0; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "N%03d.%s", i, extension);
      dir.write(name, "x");
    }
  }
  // The heading is the pattern cut to the 15 characters of an item.
  std::string heading(const char* extension) const {
    return (dir.prefix() + "*." + extension).substr(0, 15);
  }
  std::string name(const char* extension) const { return dir.prefix() + "ANY." + extension; }

  TempDir dir;
  TestProgram t;
};

TEST_F(FileListTest, FiveNamesALineAtWidth79) {
  makeFiles(7, "EBR");
  dir.write("OTHER.TXT", "x");
  std::filesystem::create_directory(dir.path() / "SUB.EBR");  // directories are listed too
  t.console.type("x");
  listMatchingFiles(t.program, false, 79, name("EBR"));
  EXPECT_EQ(t.console.row(1), heading("EBR"));
  EXPECT_EQ(t.console.row(2), "");
  EXPECT_EQ(t.console.row(3),
            "N000.EBR       N001.EBR       N002.EBR       N003.EBR       N004.EBR");
  EXPECT_EQ(t.console.row(4), "N005.EBR       N006.EBR       SUB.EBR");
  EXPECT_EQ(t.console.whereY(), 5) << "the partly filled line is the last";
  EXPECT_EQ(t.console.bells(), 1) << "the list ends with a beep and a key";
  EXPECT_EQ(t.console.pendingKeys(), 0u);
}

TEST_F(FileListTest, FullLineIsFollowedByABlankLine) {
  makeFiles(5, "EBR");
  t.console.type("x");
  listMatchingFiles(t.program, false, 79, name("EBR"));
  EXPECT_EQ(t.console.row(3).substr(60), "N004.EBR");
  EXPECT_EQ(t.console.row(4), "");
  EXPECT_EQ(t.console.whereY(), 5);
}

TEST_F(FileListTest, NoMatchStillShowsHeadingAndTwoBlankLines) {
  dir.write("OTHER.TXT", "x");
  t.console.gotoXY(1, 10);
  t.console.type("x");
  listMatchingFiles(t.program, false, 79, name("KXD"));
  EXPECT_EQ(t.console.row(10), heading("KXD"));
  EXPECT_EQ(t.console.row(11), "");
  EXPECT_EQ(t.console.row(12), "");
  EXPECT_EQ(t.console.whereY(), 13);
}

TEST_F(FileListTest, FilledPageAtWidth60HasFourNamesALineAndEndsWithTheKeyWait) {
  makeFiles(6, "KXL");
  t.console.gotoXY(30, 12);  // a filled page starts at the top left wherever the cursor was
  t.console.type("x");
  listMatchingFiles(t.program, true, 60, name("KXL"));
  EXPECT_EQ(t.console.row(1), heading("KXL"));
  EXPECT_EQ(t.console.row(3), "N000.KXL       N001.KXL       N002.KXL       N003.KXL");
  EXPECT_EQ(t.console.row(4), "N004.KXL       N005.KXL");
  for (int r = 5; r <= 24; ++r) EXPECT_EQ(t.console.row(r), "") << r;
  EXPECT_EQ(t.console.row(25), "Taste drücken...");
  EXPECT_EQ(t.console.bells(), 1) << "the key wait only, no extra beep";
  EXPECT_EQ(t.console.pendingKeys(), 0u);
}

TEST_F(FileListTest, FilledLinesOverwriteOldScreenTextUpToTheWidth) {
  t.console.gotoXY(1, 5);
  t.console.write(std::string(80, '#'));
  t.console.type("x");
  listMatchingFiles(t.program, true, 60, name("KXL"));
  EXPECT_EQ(t.console.row(5), std::string(60, ' ') + std::string(20, '#'));
}

TEST_F(FileListTest, LongListWaitsAfterEvery24LinesWithoutStopping) {
  makeFiles(150, "EBR");       // 30 lines of names
  t.console.type("\x1b" "x");  // Esc at the page wait does not end the list
  listMatchingFiles(t.program, false, 79, name("EBR"));
  EXPECT_EQ(t.console.bells(), 2) << "one page wait and the final beep";
  EXPECT_EQ(t.console.pendingKeys(), 0u);
  EXPECT_NE(t.console.find("N149.EBR").second, 0) << "the last name is listed";
  EXPECT_EQ(t.console.find("Taste dr\xc3\xbc" "cken").second, 0)
      << "lines after the wait are written over the prompt";
}

TEST_F(FileListTest, FilledPagesStartAtTheTopAndTheLastIsFilledUp) {
  makeFiles(150, "EBR");
  t.console.type("xy");
  listMatchingFiles(t.program, true, 79, name("EBR"));
  EXPECT_EQ(t.console.bells(), 2) << "two page waits";
  EXPECT_EQ(t.console.pendingKeys(), 0u);
  // Page 1 held the heading, the blank line and 22 lines of names; page 2
  // goes on with name 110.
  EXPECT_EQ(t.console.row(1).substr(0, 8), "N110.EBR");
  EXPECT_EQ(t.console.row(8).substr(60), "N149.EBR");
  EXPECT_EQ(t.console.row(9), "");
  EXPECT_EQ(t.console.row(25), "Taste drücken...");
}

}  // namespace
}  // namespace quiblox
