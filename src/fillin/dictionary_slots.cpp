#include "fillin/dictionary_slots.h"

#include <algorithm>

#include "base/text.h"
#include "dictionary/search_engine.h"

namespace quiblox::fillin {

namespace {

constexpr size_t kCachedPatternMax = 60;
constexpr size_t kFoundWordMax = 80;

// Takes the first key made of capitals only and stops; the abort check is
// asked at the engine's checkpoints, every 100 entries.
class FirstCapitalWord : public dictionary::SearchListener {
 public:
  explicit FirstCapitalWord(AbortCheck& abort) : abort_(abort) {}

  bool checkpoint() override {
    aborted_ = abort_.abortRequested();
    return !aborted_;
  }

  bool hit(std::string_view, const ShortText& key) override {
    // '?' stands for any character, so in the modes that keep small
    // letters, umlauts or blanks a definition key ("kalt werden", "Öl") can
    // fit the pattern; such a key is no word for a grid: look on.
    if (!isCapitalWord(key)) return true;
    word_ = key;
    found_ = true;
    return false;
  }

  bool found() const { return found_; }
  bool aborted() const { return aborted_; }
  const ShortText& word() const { return word_; }

 private:
  AbortCheck& abort_;
  bool found_ = false;
  bool aborted_ = false;
  ShortText word_;
};

// Positions are 1-based, as the slot rules count them. Outside the text
// there is neither a letter (the run has ended) nor an open cell.
bool letterAt(const ShortText& text, int position) {
  return position >= 1 && position <= static_cast<int>(text.size()) &&
         text[static_cast<size_t>(position - 1)] != ' ';
}
bool openAt(const ShortText& text, int position) {
  return position >= 1 && position <= static_cast<int>(text.size()) &&
         text[static_cast<size_t>(position - 1)] == ' ';
}

// The slot now starts at the cell: the cells in front of it are dropped.
void startAtCell(RunSlot& slot, int keptInFront) {
  slot.text.erase(0, static_cast<size_t>(slot.position - 1 - keptInFront));
  slot.position = 1 + keptInFront;
}

// The cut leaves the slot at `length` cells.
bool cutTo(RunSlot& slot, int length) {
  if (length < slot.position || length > slot.length()) return false;
  slot.text.resize(static_cast<size_t>(length));
  return true;
}

}  // namespace

bool FailedPatternCache::knownToFail(const ShortText& pattern,
                                     const dictionary::SearchOptions& options) const {
  return held_ && pattern == pattern_ && options.mode == mode_ && options.exceptions == exceptions_;
}

void FailedPatternCache::record(const ShortText& pattern,
                                const dictionary::SearchOptions& options) {
  // A longer pattern is not held at all: cut, it would stand for another.
  if (pattern.size() > kCachedPatternMax) {
    held_ = false;
    return;
  }
  held_ = true;
  pattern_ = pattern;
  mode_ = options.mode;
  exceptions_ = options.exceptions;
}

ShortText slotSearchPattern(const ShortText& slot, bool allowShorter) {
  ShortText pattern = slot;
  if (allowShorter && !pattern.empty() && pattern.back() == ' ') {
    const size_t lastKnown = pattern.find_last_not_of(' ');
    pattern.resize(lastKnown == ShortText::npos ? 1 : lastKnown + 2);
    pattern.back() = '*';
  }
  std::replace(pattern.begin(), pattern.end(), ' ', '?');
  return pattern;
}

SlotLookup DictionarySlots::findWord(ShortText& slot, bool allowShorter) {
  const size_t length = slot.size();
  if (length == 0) return SlotLookup::NotFound;
  if (length == 1) return isCapital(byteOf(slot[0])) ? SlotLookup::Found : SlotLookup::NotFound;

  const ShortText pattern = slotSearchPattern(slot, allowShorter);
  if (failed_.knownToFail(pattern, options_)) return SlotLookup::NotFound;

  dictionary::SearchQuery query;
  query.rule = dictionary::KeyRule::Word;
  query.mode = options_.mode;
  query.pattern = pattern;
  query.minLength = 2;  // a one-letter key is never a word for a slot
  query.maxLength = static_cast<int>(length);
  if (isCapital(byteOf(pattern[0]))) query.firstLetter = query.lastLetter = byteOf(pattern[0]);

  FirstCapitalWord listener(abort_);
  ++searches_;
  dictionary::searchDictionary(dictionary_, options_, reporter_, query, listener);
  if (listener.found()) {
    storeCut(slot, listener.word(), kFoundWordMax);
    return SlotLookup::Found;
  }
  // A search cut short has not shown that the pattern has no word.
  if (listener.aborted()) return SlotLookup::Aborted;
  failed_.record(pattern, options_);
  return SlotLookup::NotFound;
}

bool shortenSlot(RunSlot& slot, int bestLength, int& tries, RandomNumbers& random) {
  int h = std::max(bestLength + 1, 2);
  if (slot.length() <= h) tries = 1;
  --tries;
  if (tries <= 0) return false;
  h += random.random(slot.length() - h);

  const int p = slot.position;
  if (p >= 2 && p + h <= slot.length() && letterAt(slot.text, h + 1) && openAt(slot.text, p - 1))
    startAtCell(slot, 0);
  if (h >= 3 && openAt(slot.text, h) && letterAt(slot.text, h + 1)) --h;
  if (letterAt(slot.text, h + 1)) return false;
  if (h < slot.position && openAt(slot.text, slot.position - 1) &&
      slot.length() - slot.position + 1 >= h) {
    startAtCell(slot, 0);
    // Starting at the cell moves another cell behind the cut: the word must
    // not end before a letter there either, or its end marker would cover it.
    if (letterAt(slot.text, h + 1)) return false;
  }
  return cutTo(slot, h);
}

bool cutRandomPiece(RunSlot& run, RandomNumbers& random) {
  int h = random.random(run.length() / 2) + 2;
  const int q = run.position;
  if (q >= 2 && q + h <= run.length() && letterAt(run.text, h + 1) && openAt(run.text, q - 1))
    startAtCell(run, 0);
  if (h >= 3 && openAt(run.text, h) && letterAt(run.text, h + 1)) --h;
  if (letterAt(run.text, h + 1)) return false;
  if (h < run.position) {
    const int m = run.length();
    const int cell = run.position;
    if (openAt(run.text, cell - 1) && m - cell + 1 >= h) {
      startAtCell(run, 0);
    } else if (letterAt(run.text, cell - 1) && openAt(run.text, cell - 2) && m - cell + 2 >= h) {
      startAtCell(run, 1);
    }
    // As for a shortened slot: a piece that ends before a letter is no
    // completion of the run.
    if (letterAt(run.text, h + 1)) return false;
  }
  return cutTo(run, h);
}

}  // namespace quiblox::fillin
