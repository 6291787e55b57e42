// Dictionary words for open runs of a grid. A run is read as a slot: capital
// letters for known cells, blanks for open ones. The improver asks for the
// first dictionary word that fits a slot and, when a word fits but does not
// suit, tries a shorter slot through the same cell or a piece of a crossing
// run. Pure: it reads the dictionary through the search engine, asks the
// abort check at its checkpoints (every hundred entries), and draws nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "base/reporter.h"
#include "base/short_text.h"
#include "dictionary/dictionary.h"
#include "dictionary/search_options.h"
#include "fillin/word_placement.h"

namespace quiblox::fillin {

// random(n): a whole number from 0 to n - 1, 0 when n is 0 or less. The
// program draws them from a generator seeded by the time of day; tests and
// benchmarks fix them.
class RandomNumbers {
 public:
  virtual ~RandomNumbers() = default;
  virtual int random(int n) = 0;
};

// The last slot pattern for which the dictionary had no word, so that asking
// again costs nothing. It answers only under the search options it was found
// with: another mode or other exceptions can give the pattern a word.
class FailedPatternCache {
 public:
  bool knownToFail(const ShortText& pattern, const dictionary::SearchOptions& options) const;
  void record(const ShortText& pattern, const dictionary::SearchOptions& options);
  void clear() { held_ = false; }

 private:
  bool held_ = false;
  ShortText pattern_;  // at most 60
  char mode_ = 0;
  std::vector<ShortText> exceptions_;
};

// The dictionary as a source of words, as the search screens and the
// fill-in's dictionary commands use it: the blocks, the search options the
// user set, and the pattern last found to have no word.
struct DictionaryLookup {
  dictionary::Dictionary& dictionary;
  dictionary::SearchOptions& options;
  FailedPatternCache& failedSlotPattern;
};

// The search pattern of a slot: '?' for each open cell; with allowShorter
// the run of open cells at the end becomes one '*' (HAUS and two blanks:
// HAUS*). Holds only '?' and '*' besides the slot's letters.
ShortText slotSearchPattern(const ShortText& slot, bool allowShorter);

enum class SlotLookup { Found, NotFound, Aborted };

class DictionarySlots {
 public:
  DictionarySlots(dictionary::Dictionary& dictionary, const dictionary::SearchOptions& options,
                  Reporter& reporter, AbortCheck& abort, FailedPatternCache& failed)
      : dictionary_(dictionary),
        options_(options),
        reporter_(reporter),
        abort_(abort),
        failed_(failed) {}

  // The first key in dictionary order, prepared by the search mode and with
  // the exceptions left out, that fits the slot: at least two letters, the
  // slot's letters where it has letters, only A..Z, exactly the slot's length
  // (with allowShorter the open cells at the end may stay empty). Found
  // replaces the slot by it (at most 80); otherwise the slot is unchanged. A
  // one-letter slot holding a letter is found as it is. A slot cut short by
  // the abort check is not remembered as failed.
  SlotLookup findWord(ShortText& slot, bool allowShorter);

  // Lookups that went to the dictionary (not answered by the cache or at once).
  uint32_t dictionarySearches() const { return searches_; }

 private:
  dictionary::Dictionary& dictionary_;
  const dictionary::SearchOptions& options_;
  Reporter& reporter_;
  AbortCheck& abort_;
  FailedPatternCache& failed_;
  uint32_t searches_ = 0;
};

// A slot through one cell of the grid: the run's text and the cell's place
// in it, 1-based.
struct RunSlot {
  ShortText text;
  int position = 1;
  int length() const { return static_cast<int>(text.size()); }
};

// A shorter slot through the same cell, after a word for the slot was found
// that did not suit: its length is drawn between the step's best length + 1
// (at least 2) and the slot's length, and a slot reaching past open cells in
// front of the cell may start at the cell. `tries` counts down the slots
// left to try for this cell. False gives up (nothing to try any more); true
// leaves the shorter slot, which still holds the cell at `position` and ends
// before an open cell or the end of the run, never before a letter, so that
// an end marker after a word laid there covers no letter.
bool shortenSlot(RunSlot& slot, int bestLength, int& tries, RandomNumbers& random);

// A random piece of a crossing run, to see whether the run can still be
// completed when the whole of it has no word: at least two cells, holding
// the cell at `position` and ending before an open cell or the end of the
// run. False when the drawn piece is no such piece; true leaves the piece.
bool cutRandomPiece(RunSlot& run, RandomNumbers& random);

}  // namespace quiblox::fillin
