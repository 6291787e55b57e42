// The fill-in word list: the largest grid a fill-in puzzle may take, whether
// a word may be used more than once, the points of each letter and the
// words themselves. One list serves the whole run of the program: it is set
// up in the word-list menu and read by the editor's fill-in commands.
//
// The words are kept in 26 chains, one per initial letter, each in ascending
// byte order; taken together, A to Z, they are the whole list in order. A
// word is only ever made of the capitals A..Z and is 2 to 30 letters long.
//
// Memory: every entry is counted against the program's heap budget with
// room for exactly its word. A removed entry is kept for a later word of
// the same length instead of being handed back, so deleting words and
// typing new ones of the same lengths never shrinks the free memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/reporter.h"
#include "base/short_text.h"
#include "platform/heap_budget.h"

namespace quiblox::fillin {

inline constexpr int kMinGridSide = 4;
inline constexpr int kMaxGridHeight = 50;
inline constexpr int kMaxGridWidth = 60;
inline constexpr int kMinWordLength = 2;
inline constexpr int kMaxWordLength = 30;
inline constexpr int kMaxLetterPoints = 26;
inline constexpr int kLetters = 26;

struct FillInEntry {
  ShortText word;  // 2..30 capitals
  // How often the word occurs in the grid being checked or built; set by
  // the check and the builders, 0 for a new entry.
  int useCount = 0;
};

// The bounds on the length of a word added or a pattern deleted.
struct WordLengths {
  int minimum = kMinWordLength;
  int maximum = kMaxWordLength;
};

enum class AddOutcome { Added, AlreadyThere, NoRoom };

class FillInList {
 public:
  // Without a budget nothing is counted (tests and tools).
  explicit FillInList(platform::HeapBudget* heap = nullptr) : heap_(heap) { letterPoints.fill(1); }
  ~FillInList();
  FillInList(const FillInList&) = delete;
  FillInList& operator=(const FillInList&) = delete;
  FillInList(FillInList&& other) noexcept;
  FillInList& operator=(FillInList&& other) noexcept;

  int16_t maxHeight = 10;  // 4..50 as set by the user; 0 after a file without valid size
  int16_t maxWidth = 10;   // 4..60 as set by the user; 0 likewise
  bool eachWordOnce = true;
  std::array<uint8_t, kLetters> letterPoints{};  // 'A'..'Z', each 0..26
  ShortText listFileName;  // the .EBR file last loaded or saved; empty for none

  int points(char letter) const {
    return letter >= 'A' && letter <= 'Z' ? letterPoints[static_cast<size_t>(letter - 'A')] : 0;
  }

  bool empty() const { return count_ == 0; }
  // The number of entries; 32 bits, as an imported dictionary holds more
  // than 32,767 words.
  int32_t wordCount() const { return count_; }

  // The chain of one initial 'A'..'Z' (empty for any other character).
  std::span<const FillInEntry> entriesWithInitial(char letter) const;
  std::span<FillInEntry> entriesWithInitial(char letter);

  // The entry at a position 0..wordCount()-1 of the whole list in order.
  const FillInEntry& entryAt(int32_t index) const;
  FillInEntry& entryAt(int32_t index);

  // The entry holding exactly this word, or null.
  const FillInEntry* find(std::string_view word) const;
  FillInEntry* find(std::string_view word);

  // Every entry, A to Z and within an initial in ascending order.
  template <class Visit>
  void forEachEntry(Visit&& visit) const {
    for (const auto& chain : chains_)
      for (const FillInEntry& entry : chain) visit(entry);
  }
  template <class Visit>
  void forEachEntry(Visit&& visit) {
    for (auto& chain : chains_)
      for (FillInEntry& entry : chain) visit(entry);
  }

  // Puts the word (2..30 capitals, not checked here) in its place in order.
  // A word that sorts after the last of its chain is appended without a
  // search, so sorted input costs one comparison a word.
  AddOutcome add(std::string_view word);
  // Removes every entry whose word matches the pattern ('*' any run, '?'
  // one letter). A pattern that begins with '*' or '?' looks through all
  // initials, any other only through the chain of its first letter.
  // Returns how many were removed.
  int32_t removeMatching(std::string_view pattern);
  // Removes every entry.
  void clear();
  void resetUseCounts();

  // Bytes one entry of a word of that length takes from the heap budget:
  // the link, the use count, the length byte and the letters.
  static constexpr size_t entryBytes(size_t length) { return 6 + length; }

 private:
  void release(const FillInEntry& entry);
  void releaseBudget();

  platform::HeapBudget* heap_;
  std::array<std::vector<FillInEntry>, kLetters> chains_;
  int32_t count_ = 0;
  // Removed entries kept for reuse, by word length.
  std::array<int32_t, kMaxWordLength + 1> spareByLength_{};
  size_t reservedBytes_ = 0;
};

// 1 when the list holds no word, 2 when the height limit is below 4, 3 when
// the width limit is; 0 when the list can be used for a fill-in puzzle.
int16_t checkFillInReady(const FillInList& list);

// One typed or loaded line applied to the list. Adding: the word must be
// `lengths` long and all capitals; a word already in the list is told. In
// delete mode the line is a pattern: capitals, or beginning with a capital,
// '*' or '?'; a pattern that removes nothing is told. Faults go to the
// reporter (a beep, then the line). False only for a line that is neither
// word nor pattern, or when the heap has no room for the word.
bool addOrDeleteWord(FillInList& list, std::string_view word, bool deleting, WordLengths lengths,
                     Reporter& reporter);

// One line of letter points: "A=1", "b - f = 3", blanks between the
// tokens, small letters taken as capitals, points 0..26. On success every
// letter of the range gets the points; otherwise nothing changes, the
// reporter gets a beep and "Fehler: " with the line, and the result is false.
bool parseLetterPoints(FillInList& list, std::string_view line, Reporter& reporter);

}  // namespace quiblox::fillin
