#include "puzzle/definition_wrap.h"

#include <gtest/gtest.h>

#include <string>

namespace quiblox::editor {
namespace {

TEST(WrapDefinition, BreaksAsThePanelAndThePrintoutNeed) {
  const struct {
    const char* text;
    int width, lines;
    bool marks;
    WrappedLines expected;
  } cases[] = {
      // Texts are CP437: \x84 is ä, \x81 is ü.
      {"Geb\x84ude", 16, 4, false, {"Geb\x84ude", "", "", ""}},
      {"Stadt am Rhein (Schweiz)", 16, 4, false, {"Stadt am Rhein", "(Schweiz)", "", ""}},
      {"Nord-S\x81" "d-Verbindung", 16, 4, false, {"Nord-S\x81" "d-", "Verbindung", "", ""}},
      {"Eins:Zwei und drei", 16, 4, false, {"Eins:Zwei und", "drei", "", ""}},
      {"Nebenfluss/Donaustadt", 16, 4, false, {"Nebenfluss", "/Donaustadt", "", ""}},
      // Exactly the width needs no break; one more character does.
      {"ABCDEFGHIJKLMNOP", 16, 4, false, {"ABCDEFGHIJKLMNOP", "", "", ""}},
      {"ABCDEFGHIJKLMNOPQ", 16, 4, false, {"ABCDEFGHIJKLMNOP", "Q", "", ""}},
      // A blank right behind the width still serves as the break.
      {"ABCDEFGHIJKLMNOP QR", 16, 4, false, {"ABCDEFGHIJKLMNOP", "QR", "", ""}},
      // With one line allowed, everything stays on it.
      {"Stadt am Rhein (Schweiz)", 16, 1, false, {"Stadt am Rhein (Schweiz)", "", "", ""}},
      {"aaa bbb ccc ddd eee", 4, 2, false, {"aaa", "bbb ccc ddd eee", "", ""}},
      // Marks: '|' breaks and takes no width; a line without a break stays whole.
      {"Haust\x81r|schloss", 8, 4, true, {"Haust\x81r|", "schloss", "", ""}},
      {"Haus|t\x81r", 4, 4, true, {"Haus|t\x81r", "", "", ""}},
      {"Donaudampfschiff", 8, 4, true, {"Donaudampfschiff", "", "", ""}},
      {"ab cd ef gh ij", 2, 4, true, {"ab", "cd", "ef", "gh ij"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wrapDefinition(c.text, c.width, c.lines, c.marks), c.expected) << c.text;
  }
}

TEST(WrapDefinition, CutsALongWordHardIntoSixteensAndLeavesTheRestToTheLastLine) {
  const std::string text(50, 'X');
  const WrappedLines lines = wrapDefinition(text, 16, 4, false);
  EXPECT_EQ(lines[0], std::string(16, 'X'));
  EXPECT_EQ(lines[1], std::string(16, 'X'));
  EXPECT_EQ(lines[2], std::string(16, 'X'));
  EXPECT_EQ(lines[3], "XX");
}

}  // namespace
}  // namespace quiblox::editor
