#include "puzzlefiles/solution_key.h"

#include <string>
#include <utility>

namespace quiblox::puzzlefiles {

using editor::Grid;
using editor::isGridLetter;
using editor::kGridColumns;
using editor::kGridRows;

KeyAlphabet buildKeyAlphabet(std::string_view key) {
  KeyAlphabet alphabet;
  for (int c = 0; c < 26; ++c)
    alphabet.permuted[static_cast<size_t>(c)] = static_cast<char>('A' + c);
  if (!key.empty()) {
    size_t k = 0;
    for (size_t c = 0; c < 26; ++c) {
      const unsigned b = byteOf(key[k]);
      k = (k + 1) % key.size();
      std::swap(alphabet.permuted[c], alphabet.permuted[b % 26]);
    }
  }
  for (size_t c = 0; c < 26; ++c) {
    alphabet.inverse[static_cast<size_t>(alphabet.permuted[c] - 'A')] = static_cast<char>('A' + c);
  }
  return alphabet;
}

char scrambleLetter(const KeyAlphabet& alphabet, char letter, int shift) {
  if (!isGridLetter(letter)) return letter;
  const int x = letter - 'A';
  return alphabet.permuted[static_cast<size_t>((x + shift) % 26)];
}

char unscrambleLetter(const KeyAlphabet& alphabet, char letter, int shift) {
  if (!isGridLetter(letter)) return letter;
  int v = (alphabet.inverse[static_cast<size_t>(letter - 'A')] - 'A') - shift % 26;
  if (v < 0) v += 26;
  return static_cast<char>('A' + v % 26);
}

namespace {

template <typename Letter>
ShortText mapWord(std::string_view word, Letter letterFor) {
  ShortText out(word);
  for (size_t i = 0; i < out.size(); ++i) out[i] = letterFor(out[i], static_cast<int>(i) + 1);
  return out;
}

template <typename Letter>
void mapGrid(Grid& grid, Letter letterFor) {
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      grid.set(row, column, letterFor(grid.at(row, column), row + column));
    }
  }
}

}  // namespace

ShortText scrambleWord(const KeyAlphabet& alphabet, std::string_view word) {
  return mapWord(word, [&](char c, int shift) { return scrambleLetter(alphabet, c, shift); });
}
ShortText unscrambleWord(const KeyAlphabet& alphabet, std::string_view word) {
  return mapWord(word, [&](char c, int shift) { return unscrambleLetter(alphabet, c, shift); });
}
void scrambleGrid(const KeyAlphabet& alphabet, Grid& grid) {
  mapGrid(grid, [&](char c, int shift) { return scrambleLetter(alphabet, c, shift); });
}
void unscrambleGrid(const KeyAlphabet& alphabet, Grid& grid) {
  mapGrid(grid, [&](char c, int shift) { return unscrambleLetter(alphabet, c, shift); });
}

ShortText encodeKeyLine(std::string_view key) {
  ShortText line(1, static_cast<char>(kKeyLineMark));
  for (size_t i = key.size(); i-- > 0;) {
    const unsigned b = byteOf(key[i]);
    line.push_back(static_cast<char>(kKeyFirstBase + b % 16));
    line.push_back(static_cast<char>((kKeySecondBase - b / 16) & 0xFF));
  }
  return line;
}

std::optional<ShortText> decodeKeyLine(std::string_view line) {
  if (line.size() < 3 || line.size() % 2 == 0 || line.size() > 1 + 2 * kKeyMax ||
      byteOf(line[0]) != kKeyLineMark) {
    return std::nullopt;
  }
  const size_t length = (line.size() - 1) / 2;
  ShortText key(length, '\0');
  for (size_t pair = 0; pair < length; ++pair) {
    const unsigned p = byteOf(line[1 + 2 * pair]);
    const unsigned q = byteOf(line[2 + 2 * pair]);
    key[length - 1 - pair] =
        static_cast<char>(((p - kKeyFirstBase) + 16 * (kKeySecondBase - q)) & 0xFF);
  }
  return key;
}

SolutionCheck checkSolutionCells(const Grid& solution, const Grid& entries) {
  SolutionCheck check;
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      const char letter = solution.at(row, column);
      if (!isGridLetter(letter)) continue;
      ++check.total;
      if (entries.at(row, column) != letter) {
        ++check.wrong;
        check.wrongCells.push_back({row, column, letter});
      }
    }
  }
  return check;
}

ShortText solutionCheckMessage(const SolutionCheck& check) {
  if (check.wrong == 0) return "Bravo! Alles richtig!";
  return std::to_string(check.wrong) + " von " + std::to_string(check.total) +
         " Zeichen sind falsch!";
}

}  // namespace quiblox::puzzlefiles
