#include "autofill/fill_words.h"

namespace quiblox::autofill {

bool isPrintableClue(std::string_view clue) {
  if (clue.empty() || clue.size() > kMaxClueLength) return false;
  for (const char c : clue) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) return false;
  }
  // A clue of blanks alone prints nothing.
  return clue.find_first_not_of(' ') != std::string_view::npos;
}

bool isFillWord(std::string_view word) {
  if (word.size() < static_cast<size_t>(kMinFillWordLength) ||
      word.size() > static_cast<size_t>(kMaxFillWordLength))
    return false;
  for (const char c : word)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

bool FillWords::add(std::string_view word, std::string_view clue) {
  if (!isFillWord(word)) return false;
  auto [place, added] =
      byText_.try_emplace(std::string(word), static_cast<uint32_t>(words_.size()));
  if (added) words_.push_back(FillWord{std::string(word), {}});
  if (!clue.empty()) words_[place->second].clues.emplace_back(clue);
  return true;
}

size_t FillWords::find(std::string_view word) const {
  const auto place = byText_.find(std::string(word));
  return place == byText_.end() ? npos : place->second;
}

}  // namespace quiblox::autofill
