// The words a pattern fill may use, in the order it prefers them, each with
// the clues the dictionary gives it. A word is 2..30 capitals A..Z and is
// held once; the first clue decides whether a puzzle can print the word
// without writing a clue by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quiblox::autofill {

inline constexpr int kMinFillWordLength = 2;
inline constexpr int kMaxFillWordLength = 30;
// A definition holds at most 50 characters.
inline constexpr size_t kMaxClueLength = 50;

// A clue a puzzle can print as it is: 1..50 characters, none of them a
// control character.
bool isPrintableClue(std::string_view clue);

// Whether `word` can be a fill word: 2..30 capitals A..Z.
bool isFillWord(std::string_view word);

struct FillWord {
  std::string text;
  std::vector<std::string> clues;  // the dictionary's order: the best first
  bool printableClue() const { return !clues.empty() && isPrintableClue(clues.front()); }
};

class FillWords {
 public:
  // Adds the word, or a clue to a word already there (the first clue is
  // kept first). False when the word is no fill word.
  bool add(std::string_view word, std::string_view clue = {});

  size_t size() const { return words_.size(); }
  const FillWord& operator[](size_t index) const { return words_[index]; }
  // The index of the word, or npos.
  static constexpr size_t npos = static_cast<size_t>(-1);
  size_t find(std::string_view word) const;
  const FillWord* lookup(std::string_view word) const {
    const size_t index = find(word);
    return index == npos ? nullptr : &words_[index];
  }

 private:
  std::vector<FillWord> words_;
  std::unordered_map<std::string, uint32_t> byText_;
};

}  // namespace quiblox::autofill
