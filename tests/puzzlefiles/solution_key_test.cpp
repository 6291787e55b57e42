#include "puzzlefiles/solution_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quiblox::puzzlefiles {
namespace {

TEST(KeyAlphabet, IsAPermutationWithItsInverseForEveryKey) {
  const std::string keys[] = {"A",
                              "Z",
                              "Geheim",
                              "abcdefghijklmnopqrstuvwxyz",
                              std::string(1, '\0'),
                              "\xff\x80 ",
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
  for (const std::string& key : keys) {
    KeyAlphabet alphabet = buildKeyAlphabet(key);
    std::string letters(alphabet.permuted.begin(), alphabet.permuted.end());
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ") << key;
    for (size_t c = 0; c < 26; ++c) {
      EXPECT_EQ(alphabet.inverse[static_cast<size_t>(alphabet.permuted[c] - 'A')], char('A' + c));
    }
  }
}

TEST(KeyAlphabet, KeysAlikeModulo26GiveTheSameAlphabet) {
  // 'A' = 65 and '[' = 91 differ by 26.
  EXPECT_EQ(buildKeyAlphabet("AB").permuted, buildKeyAlphabet("[B").permuted);
  EXPECT_NE(buildKeyAlphabet("AB").permuted, buildKeyAlphabet("BA").permuted);
}

TEST(KeyAlphabet, OneCharacterKeyExchangesWithOnePlace) {
  // 'A' = 65, 65 mod 26 = 13: every exchange uses position 14 (N).
  KeyAlphabet alphabet = buildKeyAlphabet("A");
  std::string permuted(alphabet.permuted.begin(), alphabet.permuted.end());
  std::string expected = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (size_t c = 0; c < 26; ++c) std::swap(expected[c], expected[13]);
  EXPECT_EQ(permuted, expected);
}

TEST(ScrambleLetter, IsUndoneForEveryLetterAndShift) {
  for (const char* key : {"Geheim", "x", "QUIBLOX"}) {
    KeyAlphabet alphabet = buildKeyAlphabet(key);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      for (int shift = 0; shift <= 110; ++shift) {
        const char scrambled = scrambleLetter(alphabet, letter, shift);
        ASSERT_TRUE(scrambled >= 'A' && scrambled <= 'Z');
        ASSERT_EQ(unscrambleLetter(alphabet, scrambled, shift), letter) << key << letter << shift;
      }
    }
  }
}

TEST(ScrambleLetter, LeavesEveryNonLetterAlone) {
  KeyAlphabet alphabet = buildKeyAlphabet("Geheim");
  for (char c : {' ', '#', 'a', '7', '\x84', '\0', '@', '['}) {
    EXPECT_EQ(scrambleLetter(alphabet, c, 5), c);
    EXPECT_EQ(unscrambleLetter(alphabet, c, 5), c);
  }
  EXPECT_EQ(scrambleWord(alphabet, "OTTO"), scrambleWord(alphabet, "OTTO"));
  EXPECT_EQ(unscrambleWord(alphabet, scrambleWord(alphabet, "HAUS")), "HAUS");
}

TEST(ScrambleGrid, ShiftsByRowPlusColumnAndIsUndone) {
  KeyAlphabet alphabet = buildKeyAlphabet("Geheim");
  editor::Grid grid;
  grid.set(50, 60, 'A');
  grid.set(1, 1, 'A');
  grid.set(2, 2, '#');
  editor::Grid scrambled = grid;
  scrambleGrid(alphabet, scrambled);
  EXPECT_EQ(scrambled.at(50, 60), scrambleLetter(alphabet, 'A', 110));
  EXPECT_EQ(scrambled.at(50, 60), scrambleLetter(alphabet, 'A', 6));  // 110 mod 26
  EXPECT_EQ(scrambled.at(1, 1), scrambleLetter(alphabet, 'A', 2));
  EXPECT_EQ(scrambled.at(2, 2), '#');
  unscrambleGrid(alphabet, scrambled);
  EXPECT_EQ(scrambled, grid);
}

TEST(KeyLine, EncodesLastCharacterFirstInTheChosenRanges) {
  // 'G' = 71 = 4 * 16 + 7; 'e' = 101 = 6 * 16 + 5.
  EXPECT_EQ(encodeKeyLine("Ge"),
            std::string("@") + char('A' + 5) + char('z' - 6) + char('A' + 7) + char('z' - 4));
  EXPECT_EQ(encodeKeyLine("x").size(), 3u);
  EXPECT_EQ(encodeKeyLine(std::string(26, 'k')).size(), 53u);
}

TEST(KeyLine, EveryByteValueSurvivesAndNoForbiddenByteIsWritten) {
  for (int b = 0; b < 256; ++b) {
    const std::string key(1, static_cast<char>(b));
    const std::string line = encodeKeyLine(key);
    EXPECT_EQ(decodeKeyLine(line), key) << b;
    for (char c : line.substr(1)) {
      EXPECT_TRUE(c != '=' && c != '\r' && c != '\n' && c != '\x1a' && c != '\0') << b;
    }
  }
}

TEST(KeyLine, TakesOnlyLinesOfAKeyOfOneTo26Characters) {
  const std::string good = encodeKeyLine("Geheim");
  const struct {
    std::string line;
    bool taken;
  } cases[] = {
      {good, true},
      {"@", false},
      {"@A", false},
      {"@Az", true},
      {"@Azz", false},
      {"#Azz", false},
      {encodeKeyLine(std::string(26, 'Q')), true},
      {encodeKeyLine(std::string(27, 'Q')), false},  // never matched by a check of 26 characters
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeKeyLine(c.line).has_value(), c.taken) << c.line;
  EXPECT_EQ(decodeKeyLine(good), "Geheim");
}

TEST(SolutionCheck, CountsWrongLettersAndSaysSo) {
  editor::Grid solution;
  for (int column = 1; column <= 60; ++column) {
    solution.set(1, column, 'A');
    solution.set(2, column, 'B');
  }
  solution.set(3, 1, '#');
  editor::Grid empty;
  const SolutionCheck none = checkSolutionCells(solution, empty);
  EXPECT_EQ(none.wrong, 120);
  EXPECT_EQ(none.total, 120);
  EXPECT_EQ(solutionCheckMessage(none), "120 von 120 Zeichen sind falsch!");
  ASSERT_EQ(none.wrongCells.size(), 120u);
  EXPECT_EQ(none.wrongCells[0].letter, 'A');
  EXPECT_EQ(none.wrongCells[60].row, 2);

  const SolutionCheck right = checkSolutionCells(solution, solution);
  EXPECT_EQ(right.wrong, 0);
  EXPECT_EQ(solutionCheckMessage(right), "Bravo! Alles richtig!");
}

}  // namespace
}  // namespace quiblox::puzzlefiles
