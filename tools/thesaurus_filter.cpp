// What keeps a word out of the dictionary or a clue away from an answer:
// offensive words, clues that give their answer away or only spell it
// another way, symbols, technical and foreign labels.
#include <algorithm>
#include <vector>

#include "base/text.h"
#include "thesaurus_units.h"

namespace quiblox::thesaurus {

bool markedOffensive(std::string_view labels) {
  static constexpr std::string_view kMarks[] = {"derb",        "vulg",           "abwertend",
                                                "beleidigend", "Schimpfwort",    "rassistisch",
                                                "pejorativ",   "diskriminierend"};
  for (std::string_view mark : kMarks)
    if (labels.find(mark) != std::string_view::npos) return true;
  return false;
}

bool onOffensiveList(const std::vector<std::string>& foldedWords,
                     const std::vector<OffensiveWord>& list) {
  for (const std::string& w : foldedWords) {
    for (const OffensiveWord& o : list) {
      if (w == o.folded) return true;
      if (w.size() <= o.folded.size()) continue;
      if (o.asHead && w.starts_with(o.folded)) return true;
      if (o.asTail && w.ends_with(o.folded)) return true;
      if (o.asHead && o.asTail && w.find(o.folded) != std::string::npos) return true;
    }
  }
  return false;
}

// Whether one text gives the other away: the answer is a word of the clue
// or a part of one ("Opernhaus" for OPER, "Erdöl" for ÖL), or a word of the
// clue is a part of the answer ("Öl" for ERDÖL). Short function words of a
// phrase ("und", "der") do not count as parts.
bool givesAway(const std::vector<std::string>& foldedWords, size_t clueWords,
               const std::string& answer) {
  for (const std::string& word : foldedWords) {
    if (word == answer) return true;
    if (answer.size() >= 3 && word.find(answer) != std::string::npos) return true;
    const size_t shortestPart = clueWords == 1 ? 2 : 4;
    if (word.size() >= shortestPart && answer.find(word) != std::string::npos) return true;
  }
  return false;
}

// Whether a clue is only another spelling or a near form of the answer
// ("Panter" for PANTHER, "Feme" for VEME, "nirgendwo" for NIRGENDS,
// "Obstanbau" for OBSTBAU): a word of it shares four letters in a row with
// the answer (three, if that is half of the longer), or differs from it in
// a letter or two.
bool spelledAlike(const std::vector<std::string>& foldedWords, const std::string& answer) {
  for (const std::string& word : foldedWords) {
    // Longest run of letters both share; a run that only ends both words is
    // a common ending ("-chen", "-ung"), which says nothing about spelling
    // unless it is half of the longer word.
    size_t longest = 0;
    size_t longestEnding = 0;
    std::vector<size_t> previous(answer.size() + 1, 0);
    std::vector<size_t> current(answer.size() + 1, 0);
    for (size_t i = 1; i <= word.size(); ++i) {
      for (size_t j = 1; j <= answer.size(); ++j) {
        current[j] = word[i - 1] == answer[j - 1] ? previous[j - 1] + 1 : 0;
        if (i == word.size() && j == answer.size())
          longestEnding = current[j];
        else
          longest = std::max(longest, current[j]);
      }
      std::swap(previous, current);
    }
    const size_t longer = std::max(word.size(), answer.size());
    if (longest >= 4 || (longest >= 3 && 2 * longest >= longer)) return true;
    if (longestEnding >= 3 && 2 * longestEnding >= longer) return true;
    // Variants that differ in a letter or two: one for words of four or five
    // letters ("Feme" for VEME, but "Bau" stays a clue for HAUS), two for
    // longer ones ("Gartsee" for GARDASEE).
    const size_t shorter = std::min(word.size(), answer.size());
    const size_t allowed = shorter < 4 ? 0 : shorter < 6 ? 1 : 2;
    if (allowed > 0 && word.size() + allowed >= answer.size() &&
        answer.size() + allowed >= word.size()) {
      std::vector<size_t> row(answer.size() + 1);
      for (size_t j = 0; j <= answer.size(); ++j) row[j] = j;
      for (size_t i = 1; i <= word.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= answer.size(); ++j) {
          size_t above = row[j];
          row[j] = std::min(
              {row[j] + 1, row[j - 1] + 1, diagonal + (word[i - 1] == answer[j - 1] ? 0 : 1)});
          diagonal = above;
        }
      }
      if (row[answer.size()] <= allowed) return true;
    }
  }
  return false;
}

// A symbol, unit sign or formula rather than a word: "' (Einheitenzeichen)",
// "km/h (Einheitenzeichen)", "Cr (Symbol)", "C17H21NO4", "1000", "%". Only a
// label says so: "Anzeichen" and "Warenzeichen" are words.
bool isSymbol(std::string_view text) {
  std::string outside;  // the text without its parenthesised parts
  std::string inside;   // and those parts
  int depth = 0;
  for (char c : text) {
    if (c == '(')
      ++depth;
    else if (c == ')')
      depth = std::max(depth - 1, 0);
    else if (depth == 0)
      outside.push_back(c);
    else
      inside.push_back(c);
  }
  static constexpr std::string_view kSignLabels[] = {"Einheit", "zeichen", "Zeichen", "Symbol",
                                                     "Formel"};
  for (std::string_view label : kSignLabels)
    if (inside.find(label) != std::string::npos) return true;
  bool twoLetters = false;
  bool digit = false;
  bool small = false;
  for (size_t i = 0; i < outside.size(); ++i) {
    if (i + 1 < outside.size() && isFoldLetter(outside[i]) && isFoldLetter(outside[i + 1]))
      twoLetters = true;
    if (outside[i] >= '0' && outside[i] <= '9') digit = true;
    uint8_t b = byteOf(outside[i]);
    if ((b >= 'a' && b <= 'z') || (b >= 128 && isFoldLetter(outside[i]))) small = true;
  }
  return !twoLetters || (digit && !small);
}

// Whether a clue is labelled as a word of a trade, a science or another
// language: "Mus musculus (fachspr., zoologisch)", "Anno (lat.)".
bool technicalOrForeign(const Clue& clue) {
  return holdsAny(fold(labelsOf(clue.shown)),
                  {"FACHSPR", "LATEIN", "ENGLISCH", "FRANZOES", "ITALIEN", "GRIECH", "SPANISCH",
                   "RUSSISCH", "NIEDERL", "HEBRAEISCH", "TUERKISCH", "ZOOLOG", "BOTAN", "MEDIZIN"});
}

}  // namespace quiblox::thesaurus
