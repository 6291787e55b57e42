// The key that hides a puzzle's solution in its files: an alphabet
// permuted by the key replaces every letter, shifted by the letter's place
// (row + column in the grid, the 1-based position in a word). The key is
// stored encoded in the key line of the definitions file, so the program
// can always undo the scramble; the check asks the solver for it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "base/short_text.h"
#include "puzzle/grid.h"

namespace quiblox::puzzlefiles {

inline constexpr size_t kKeyMax = 26;

struct KeyAlphabet {
  std::array<char, 26> permuted{};  // permuted[c-1]: the c-th letter of the permuted alphabet
  std::array<char, 26> inverse{};   // inverse[L-'A']: 'A' + (position of L in permuted) - 1
};

// Key of 1..26 characters (any bytes); a longer one is used cyclically too,
// but the program never builds one.
KeyAlphabet buildKeyAlphabet(std::string_view key);

// Shift s >= 0. Non-letters come back unchanged.
char scrambleLetter(const KeyAlphabet& alphabet, char letter, int shift);
char unscrambleLetter(const KeyAlphabet& alphabet, char letter, int shift);

// Every letter of a word, shifted by its 1-based position.
ShortText scrambleWord(const KeyAlphabet& alphabet, std::string_view word);
ShortText unscrambleWord(const KeyAlphabet& alphabet, std::string_view word);

// Every letter cell of all 50 x 60 cells, shifted by row + column.
void scrambleGrid(const KeyAlphabet& alphabet, editor::Grid& grid);
void unscrambleGrid(const KeyAlphabet& alphabet, editor::Grid& grid);

// The key line: "@", then for each key character, last first, the bytes
// kKeyFirstBase + (b mod 16) and kKeySecondBase - (b div 16). The two
// ranges, 'A'..'P' and 'k'..'z', hold no "=" (an entry line is recognised
// before a key line), no CR, LF, Ctrl+Z or NUL, so a key line survives
// being written and read as a text line.
inline constexpr unsigned char kKeyLineMark = '@';
inline constexpr unsigned kKeyFirstBase = 'A';
inline constexpr unsigned kKeySecondBase = 'z';

ShortText encodeKeyLine(std::string_view key);
// The key of a key line: odd length of 3 to 53 bytes, beginning with "@".
// Anything else is no key line.
std::optional<ShortText> decodeKeyLine(std::string_view line);

// The solution check, over all 50 x 60 cells: every letter of the solution
// counts; a cell of the player's grid that differs from it is wrong.
struct SolutionCheck {
  int wrong = 0;
  int total = 0;
  struct Cell {
    int row, column;
    char letter;  // the correct letter
  };
  std::vector<Cell> wrongCells;  // in reading order
};
SolutionCheck checkSolutionCells(const editor::Grid& solution, const editor::Grid& entries);
// "n von m Zeichen sind falsch!" or "Bravo! Alles richtig!".
ShortText solutionCheckMessage(const SolutionCheck& check);

}  // namespace quiblox::puzzlefiles
