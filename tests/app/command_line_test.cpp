#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quiblox {
namespace {

TEST(ArgumentsFromHost, UtfEightIsConvertedAndAnythingElsePassedOn) {
  struct Case {
    const char* raw;
    std::string argument;
  };
  const Case cases[] = {
      {"a:", "a:"},
      {"/home/j\xC3\xBCrgen/r\xC3\xA4tsel", "/home/j\x81rgen/r\x84tsel"},  // ü, ä
      {"/b", "/b"},
      {"latin1-\xFC", "latin1-\xFC"},    // not UTF-8: byte for byte
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},  // € has no CP437 code: as it came
      {"", ""},
  };
  for (const Case& c : cases) {
    const char* argv[] = {"quiblox", c.raw};
    EXPECT_EQ(argumentsFromHost(2, argv), std::vector<std::string>{c.argument}) << c.raw;
  }
  const char* only[] = {"quiblox"};
  EXPECT_TRUE(argumentsFromHost(1, only).empty()) << "the program's own name is no argument";
}

TEST(ParseCommandLine, GivesTwoPrefixesAndTheBiosSwitch) {
  struct Case {
    std::vector<std::string> arguments;
    std::string first;
    std::string second;
    bool bios;
  };
  // "/b" that ends a 60-character text loses its blank and is not the switch.
  const std::string longDirectory(57, 'X');
  const std::string longerDirectory(58, 'X');
  const Case cases[] = {
      {{}, "", "", false},
      {{"a"}, "A:", "A:", false},
      {{"c:\\dict", "d:"}, "C:\\DICT\\", "D:", false},
      {{"c:\\dict\\", "d"}, "C:\\DICT\\", "D:", false},
      {{"/b"}, "", "", true},
      {{"/B", "a"}, "A:", "A:", true},
      {{"a", "/b", "b"}, "A:", "B:", true},
      {{"a", "/b"}, "A:", "A:", true},
      {{"a", "/b", "/b"}, "A:", "/B\\", true},  // only the first one is the switch
      // A directory that ends in "/b" is no switch.
      {{"/mnt/b"}, "/MNT/B\\", "/MNT/B\\", false},
      {{"/mnt/b", "/b"}, "/MNT/B\\", "/MNT/B\\", true},
      {{"a/b"}, "A/B\\", "A/B\\", false},
      {{"/bx"}, "/BX\\", "/BX\\", false},
      {{"a", "b", "c"}, "A:", "B C\\", false},  // the rest stays in the second prefix
      {{"  a  "}, "A:", "A:", false},
      {{"\x84"}, "\x84\\", "\x84\\", false},  // an umlaut is no drive letter, nor upper-cased
      {{longerDirectory + "/b"}, longerDirectory + "/B", longerDirectory + "/B", false},
      {{longDirectory, "/b"}, longDirectory + "\\", "/B\\", false},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.arguments) shown += "[" + a + "]";
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.firstDataDir, c.first) << shown;
    EXPECT_EQ(line.secondDataDir, c.second) << shown;
    EXPECT_EQ(line.biosSwitch, c.bios) << shown;
  }
}

TEST(ParseCommandLine, JoinedTextIsCutTo60Characters) {
  const CommandLine line = parseCommandLine({std::string(50, 'A'), std::string(20, 'B')});
  EXPECT_EQ(line.firstDataDir, std::string(50, 'A') + "\\");
  EXPECT_EQ(line.secondDataDir, std::string(9, 'B') + "\\");
}

TEST(ParseCommandLine, PrefixesStayWithin60Characters) {
  const CommandLine line = parseCommandLine({std::string(80, 'A')});
  EXPECT_EQ(line.firstDataDir, std::string(60, 'A'));
  EXPECT_EQ(line.secondDataDir, std::string(60, 'A'));
}

}  // namespace
}  // namespace quiblox
