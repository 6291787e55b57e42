#include "autofill/dictionary_words.h"

#include <string_view>

namespace quiblox::autofill {

FillWords dictionaryFillWords(dictionary::Dictionary& dictionary, Reporter& reporter) {
  FillWords words;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const auto& block = dictionary.blockDirectory[static_cast<size_t>(letter - 'A' + 1)];
    if (!readBlock(dictionary, block, reporter)) continue;
    dictionary::RawEntry entry;
    while (dictionary::nextRawEntry(dictionary, entry)) {
      std::string_view key;
      std::string_view clue;
      if (entry.continuation) {
        key = entry.borrowedKey;
        clue = entry.text.substr(1);
      } else {
        const size_t equals = entry.text.find('=');
        if (equals == std::string_view::npos) continue;
        key = entry.text.substr(0, equals);
        clue = entry.text.substr(equals + 1);
      }
      // Definition entries have keys in small letters: they are no answers.
      if (!isFillWord(key) || clue.empty()) continue;
      words.add(key, clue);
    }
  }
  return words;
}

FillWords listFillWords(const fillin::FillInList& list, const FillWords* clues) {
  FillWords words;
  list.forEachEntry([&](const fillin::FillInEntry& entry) {
    const std::string_view word = entry.word;
    if (!words.add(word)) return;
    const FillWord* known = clues == nullptr ? nullptr : clues->lookup(word);
    if (known == nullptr) return;
    for (const std::string& clue : known->clues) words.add(word, clue);
  });
  return words;
}

}  // namespace quiblox::autofill
