#include "autofill/pattern_fill.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <random>

namespace quiblox::autofill {

namespace {

using editor::Grid;

constexpr int kLetters = 26;
constexpr uint32_t kAllLetters = (uint32_t{1} << kLetters) - 1;

// Results of one level of the search besides the slot to jump back to.
constexpr int kSolved = -2;
constexpr int kNoFill = -1;   // the failure reaches back past every slot
constexpr int kRestart = -3;  // the run has used up its share of words
constexpr int kHalt = -4;     // stopped, or the time is up

// The bits set in a word, without a library call: the build does not assume
// the processor's own instruction for it, and std::popcount then calls out
// for every word, which the narrowing does millions of times.
inline uint32_t bitCount(uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ULL);
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<uint32_t>((x * 0x0101010101010101ULL) >> 56);
}

size_t cellIndex(int row, int column) {
  return static_cast<size_t>(row - 1) * editor::kGridColumns + static_cast<size_t>(column - 1);
}

// The words of one length in the order of the current run, and for each
// place and letter the bit set of the words with that letter there.
struct LengthWords {
  std::vector<uint32_t> global;  // run's order -> index in the word list
  size_t printable = 0;          // the first ones have a printable clue
  size_t chunks = 0;
  std::vector<uint64_t> sets;
  const uint64_t* set(int place, int letter) const {
    return sets.data() +
           (static_cast<size_t>(place) * kLetters + static_cast<size_t>(letter)) * chunks;
  }
};

struct Crossing {
  int place;  // in this slot
  int other;  // the slot crossing it there
  int otherPlace;
};

class Search {
 public:
  Search(const Grid& grid, int height, int width, const FillWords& words,
         const FillOptions& options, FillObserver& observer)
      : grid_(grid), words_(words), options_(options), observer_(observer), random_(options.seed) {
    result_.slots = findSlots(grid, height, width);
    result_.grid = grid;
  }

  FillResult run();

 private:
  int slotCount() const { return static_cast<int>(result_.slots.size()); }
  const Slot& slot(int s) const { return result_.slots[static_cast<size_t>(s)]; }
  int length(int s) const { return slot(s).length; }
  const LengthWords& table(int s) const { return byLength_[static_cast<size_t>(length(s))]; }
  uint64_t* domain(int s) { return domains_.data() + domainOffset_[static_cast<size_t>(s)]; }
  uint64_t* explanation(int s) {
    return explanations_.data() + static_cast<size_t>(s) * setChunks_;
  }
  uint64_t* conflicts(int s) { return conflicts_.data() + static_cast<size_t>(s) * setChunks_; }
  char letterOf(uint32_t local, int s, int place) const {
    return words_[table(s).global[local]].text[static_cast<size_t>(place)];
  }

  bool prepare();
  void orderWords(bool firstRun);
  bool startRun();
  int solve(int depth);
  int chooseSlot();
  void orderCandidates(int s, std::vector<uint32_t>& order);
  bool assign(int s, uint32_t local);
  bool propagate();
  uint32_t lettersAt(int s, int place);
  void save(int s);
  void undo(size_t mark);
  void addReasons(uint64_t* target, int s);
  bool tick();
  void noteFilled(int depth);
  void finish();

  const Grid& grid_;
  const FillWords& words_;
  const FillOptions& options_;
  FillObserver& observer_;
  std::mt19937 random_;
  FillResult result_;

  // The slots' crossings; the slots of each length.
  std::vector<std::vector<Crossing>> crossings_;
  std::vector<std::vector<int>> sameLength_;
  std::vector<std::vector<uint32_t>> wordsOfLength_;  // list indexes, list order
  std::array<LengthWords, kMaxFillWordLength + 1> byLength_{};
  // Slots whose every cell held a letter from the start: their words.
  std::vector<int32_t> given_;
  int searched_ = 0;  // slots the search fills

  // The search state: each slot's words still possible and their count,
  // the word it holds now (-1 for none) and its place on the stack.
  std::vector<size_t> domainOffset_;
  std::vector<uint64_t> domains_;
  std::vector<uint32_t> counts_;
  std::vector<int64_t> assigned_;
  std::vector<int> depthOf_;
  std::vector<int> stack_;
  // Per slot, sets of slots: the filled slots whose words narrowed it
  // (explanations) and, for a slot on the stack, the slots that its
  // failures below go back to (conflicts).
  size_t setChunks_ = 0;
  std::vector<uint64_t> explanations_;
  std::vector<uint64_t> conflicts_;
  std::vector<int> queue_;
  std::vector<char> queued_;
  std::vector<uint32_t> heldChunks_;
  int wipedOut_ = -1;

  // What is undone when a word is taken back: saved domains, counts and
  // explanations of the slots it narrowed.
  struct Saved {
    int slot;
    uint32_t count;
    size_t bits;  // place in savedBits_
  };
  std::vector<Saved> trail_;
  std::vector<uint64_t> savedBits_;
  std::vector<uint64_t> savedIn_;  // per slot the step it was saved in
  uint64_t step_ = 0;

  std::vector<int32_t> best_;
  int bestFilled_ = -1;
  uint64_t runWords_ = 0;
  uint64_t runLimit_ = 0;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point lastReport_;
  FillEnd halt_ = FillEnd::Stopped;
};

}  // namespace

std::vector<Slot> findSlots(const Grid& grid, int height, int width) {
  height = std::clamp(height, 0, editor::kGridRows);
  width = std::clamp(width, 0, editor::kGridColumns);
  std::vector<Slot> slots;
  for (int row = 1; row <= height; ++row) {
    for (int column = 1; column <= width;) {
      int end = column;
      while (end <= width && isOpenFillCell(grid.at(row, end))) ++end;
      if (end - column >= 2) slots.push_back(Slot{row, column, Direction::Across, end - column});
      column = end == column ? column + 1 : end;
    }
  }
  std::vector<Slot> down;
  for (int column = 1; column <= width; ++column) {
    for (int row = 1; row <= height;) {
      int end = row;
      while (end <= height && isOpenFillCell(grid.at(end, column))) ++end;
      if (end - row >= 2) down.push_back(Slot{row, column, Direction::Down, end - row});
      row = end == row ? row + 1 : end;
    }
  }
  std::sort(down.begin(), down.end(), [](const Slot& a, const Slot& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  slots.insert(slots.end(), down.begin(), down.end());
  return slots;
}

std::string slotText(const Grid& grid, const Slot& slot) {
  std::string text;
  for (int place = 0; place < slot.length; ++place)
    text += grid.at(slot.rowAt(place), slot.columnAt(place));
  return text;
}

namespace {

bool Search::prepare() {
  const int count = slotCount();
  result_.words.assign(static_cast<size_t>(count), -1);
  result_.failures.assign(static_cast<size_t>(count), 0);
  crossings_.assign(static_cast<size_t>(count), {});
  sameLength_.assign(kMaxFillWordLength + 1, {});
  wordsOfLength_.assign(kMaxFillWordLength + 1, {});
  given_.assign(static_cast<size_t>(count), -1);

  // Which slots pass through each cell, at which place.
  std::vector<std::array<std::pair<int, int>, 2>> through(
      static_cast<size_t>(editor::kGridRows) * editor::kGridColumns,
      {std::pair{-1, 0}, std::pair{-1, 0}});
  for (int s = 0; s < count; ++s)
    for (int place = 0; place < length(s); ++place)
      through[cellIndex(slot(s).rowAt(place), slot(s).columnAt(place))][slot(s).across() ? 0 : 1] =
          {s, place};
  for (int s = 0; s < count; ++s) {
    for (int place = 0; place < length(s); ++place) {
      const auto& pair = through[cellIndex(slot(s).rowAt(place), slot(s).columnAt(place))];
      const auto& other = pair[slot(s).across() ? 1 : 0];
      if (other.first >= 0)
        crossings_[static_cast<size_t>(s)].push_back(Crossing{place, other.first, other.second});
    }
  }

  for (size_t index = 0; index < words_.size(); ++index)
    wordsOfLength_[words_[index].text.size()].push_back(static_cast<uint32_t>(index));

  // A slot whose letters are all there already must hold a word of the
  // list, and no two such slots the same one.
  std::vector<char> taken(words_.size(), 0);
  for (int s = 0; s < count; ++s) {
    if (length(s) <= kMaxFillWordLength) sameLength_[static_cast<size_t>(length(s))].push_back(s);
    const std::string text = slotText(grid_, slot(s));
    if (text.find(editor::kBlankCell) != std::string::npos) continue;
    const size_t index = words_.find(text);
    if (index == FillWords::npos || taken[index]) {
      result_.failures[static_cast<size_t>(s)] = 1;
      return false;
    }
    taken[index] = 1;
    given_[static_cast<size_t>(s)] = static_cast<int32_t>(index);
    result_.words[static_cast<size_t>(s)] = static_cast<int32_t>(index);
  }
  for (int s = 0; s < count; ++s) {
    if (given_[static_cast<size_t>(s)] >= 0) continue;
    ++searched_;
    if (length(s) > kMaxFillWordLength) {
      result_.failures[static_cast<size_t>(s)] = 1;
      return false;
    }
  }
  setChunks_ = (static_cast<size_t>(count) + 63) / 64;
  explanations_.assign(static_cast<size_t>(count) * setChunks_, 0);
  conflicts_.assign(static_cast<size_t>(count) * setChunks_, 0);
  queued_.assign(static_cast<size_t>(count), 0);
  savedIn_.assign(static_cast<size_t>(count), 0);
  assigned_.assign(static_cast<size_t>(count), -1);
  depthOf_.assign(static_cast<size_t>(count), -1);
  stack_.assign(static_cast<size_t>(searched_), -1);
  counts_.assign(static_cast<size_t>(count), 0);
  return true;
}

// The words of every length the slots need, in this run's order: those with
// a printable clue first, each group in an order drawn at random; then the
// bit sets of that order.
void Search::orderWords(bool firstRun) {
  (void)firstRun;
  for (size_t length = kMinFillWordLength; length <= static_cast<size_t>(kMaxFillWordLength);
       ++length) {
    LengthWords& table = byLength_[length];
    table = LengthWords{};
    if (sameLength_[length].empty()) continue;
    std::vector<uint32_t> printable;
    std::vector<uint32_t> plain;
    for (const uint32_t index : wordsOfLength_[length])
      (words_[index].printableClue() ? printable : plain).push_back(index);
    std::shuffle(printable.begin(), printable.end(), random_);
    std::shuffle(plain.begin(), plain.end(), random_);
    table.printable = printable.size();
    table.global = std::move(printable);
    table.global.insert(table.global.end(), plain.begin(), plain.end());
    table.chunks = (table.global.size() + 63) / 64;
    table.sets.assign(length * kLetters * table.chunks, 0);
    for (size_t local = 0; local < table.global.size(); ++local) {
      const std::string& text = words_[table.global[local]].text;
      for (size_t place = 0; place < length; ++place)
        table.sets[(place * kLetters + static_cast<size_t>(text[place] - 'A')) * table.chunks +
                   local / 64] |= uint64_t{1} << (local % 64);
    }
  }
}

// Every slot's words from the letters in the grid and the words given
// there, narrowed to a fixed point. False when a slot is left without words
// whatever the order: the pattern has no fill.
bool Search::startRun() {
  const int count = slotCount();
  domainOffset_.assign(static_cast<size_t>(count), 0);
  size_t total = 0;
  for (int s = 0; s < count; ++s) {
    domainOffset_[static_cast<size_t>(s)] = total;
    total += table(s).chunks;
  }
  domains_.assign(total, 0);
  std::fill(explanations_.begin(), explanations_.end(), 0);
  std::fill(assigned_.begin(), assigned_.end(), -1);
  std::fill(depthOf_.begin(), depthOf_.end(), -1);
  trail_.clear();
  savedBits_.clear();
  std::fill(savedIn_.begin(), savedIn_.end(), 0);
  step_ = 1;
  queue_.clear();
  std::fill(queued_.begin(), queued_.end(), 0);

  // The run's local number of each word given in the grid.
  std::vector<std::pair<int, uint32_t>> givenLocal;
  for (int s = 0; s < count; ++s) {
    const LengthWords& words = table(s);
    uint64_t* bits = domain(s);
    const int32_t given = given_[static_cast<size_t>(s)];
    if (given >= 0) {
      const auto place =
          std::find(words.global.begin(), words.global.end(), static_cast<uint32_t>(given));
      const auto local = static_cast<uint32_t>(place - words.global.begin());
      bits[local / 64] = uint64_t{1} << (local % 64);
      assigned_[static_cast<size_t>(s)] = local;
      givenLocal.emplace_back(s, local);
    } else {
      const size_t size = words.global.size();
      for (size_t chunk = 0; chunk < words.chunks; ++chunk)
        bits[chunk] = (chunk + 1) * 64 <= size ? ~uint64_t{0} : (uint64_t{1} << (size % 64)) - 1;
      for (int place = 0; place < length(s); ++place) {
        const char c = grid_.at(slot(s).rowAt(place), slot(s).columnAt(place));
        if (!editor::isGridLetter(c)) continue;
        const uint64_t* set = words.set(place, c - 'A');
        for (size_t chunk = 0; chunk < words.chunks; ++chunk) bits[chunk] &= set[chunk];
      }
    }
  }
  for (const auto& [s, local] : givenLocal)
    for (const int other : sameLength_[static_cast<size_t>(length(s))])
      if (other != s) domain(other)[local / 64] &= ~(uint64_t{1} << (local % 64));
  for (int s = 0; s < count; ++s) {
    uint32_t n = 0;
    const uint64_t* bits = domain(s);
    for (size_t chunk = 0; chunk < table(s).chunks; ++chunk) n += bitCount(bits[chunk]);
    counts_[static_cast<size_t>(s)] = n;
    if (n == 0) {
      ++result_.failures[static_cast<size_t>(s)];
      return false;
    }
    queue_.push_back(s);
    queued_[static_cast<size_t>(s)] = 1;
  }
  return propagate();
}

// The letters that the words still possible for slot s have at `place`.
uint32_t Search::lettersAt(int s, int place) {
  const LengthWords& words = table(s);
  const uint64_t* bits = domain(s);
  uint32_t mask = 0;
  if (counts_[static_cast<size_t>(s)] <= 4 * words.chunks) {
    for (size_t chunk = 0; chunk < words.chunks; ++chunk) {
      for (uint64_t b = bits[chunk]; b != 0; b &= b - 1) {
        const auto local =
            static_cast<uint32_t>(chunk * 64 + static_cast<size_t>(std::countr_zero(b)));
        mask |= uint32_t{1} << (letterOf(local, s, place) - 'A');
      }
    }
    return mask;
  }
  // Only the chunks that hold words are looked at: deep in the search most
  // are empty.
  std::vector<uint32_t>& held = heldChunks_;
  held.clear();
  for (size_t chunk = 0; chunk < words.chunks; ++chunk)
    if (bits[chunk] != 0) held.push_back(static_cast<uint32_t>(chunk));
  for (int letter = 0; letter < kLetters; ++letter) {
    const uint64_t* set = words.set(place, letter);
    for (const uint32_t chunk : held) {
      if ((bits[chunk] & set[chunk]) != 0) {
        mask |= uint32_t{1} << letter;
        break;
      }
    }
  }
  return mask;
}

void Search::save(int s) {
  if (savedIn_[static_cast<size_t>(s)] == step_) return;
  savedIn_[static_cast<size_t>(s)] = step_;
  trail_.push_back(Saved{s, counts_[static_cast<size_t>(s)], savedBits_.size()});
  const uint64_t* bits = domain(s);
  savedBits_.insert(savedBits_.end(), bits, bits + table(s).chunks);
  const uint64_t* reasons = explanation(s);
  savedBits_.insert(savedBits_.end(), reasons, reasons + setChunks_);
}

void Search::undo(size_t mark) {
  while (trail_.size() > mark) {
    const Saved saved = trail_.back();
    trail_.pop_back();
    const size_t chunks = table(saved.slot).chunks;
    std::copy_n(savedBits_.data() + saved.bits, chunks, domain(saved.slot));
    std::copy_n(savedBits_.data() + saved.bits + chunks, setChunks_, explanation(saved.slot));
    counts_[static_cast<size_t>(saved.slot)] = saved.count;
    savedIn_[static_cast<size_t>(saved.slot)] = 0;
    savedBits_.resize(saved.bits);
  }
}

// Whatever narrowed slot s narrows what s narrows in turn: its own reasons,
// and s itself when the search filled it.
void Search::addReasons(uint64_t* target, int s) {
  const uint64_t* reasons = explanation(s);
  for (size_t chunk = 0; chunk < setChunks_; ++chunk) target[chunk] |= reasons[chunk];
  if (depthOf_[static_cast<size_t>(s)] >= 0)
    target[static_cast<size_t>(s) / 64] |= uint64_t{1} << (static_cast<size_t>(s) % 64);
}

bool Search::propagate() {
  std::array<const uint64_t*, kLetters> sets{};
  while (!queue_.empty()) {
    const int s = queue_.back();
    queue_.pop_back();
    queued_[static_cast<size_t>(s)] = 0;
    for (const Crossing& crossing : crossings_[static_cast<size_t>(s)]) {
      const int t = crossing.other;
      if (assigned_[static_cast<size_t>(t)] >= 0) continue;
      const uint32_t mask = lettersAt(s, crossing.place);
      if (mask == kAllLetters) continue;
      const LengthWords& words = table(t);
      // The words of t with one of those letters there: the union of few
      // letters' sets, or all but the union of the others.
      const bool keep = bitCount(mask) <= kLetters / 2;
      size_t n = 0;
      for (int letter = 0; letter < kLetters; ++letter)
        if (((mask >> letter) & 1U) == (keep ? 1U : 0U))
          sets[n++] = words.set(crossing.otherPlace, letter);
      uint64_t* bits = domain(t);
      bool changed = false;
      uint32_t removed = 0;
      for (size_t chunk = 0; chunk < words.chunks; ++chunk) {
        if (bits[chunk] == 0) continue;
        uint64_t any = 0;
        for (size_t i = 0; i < n; ++i) any |= sets[i][chunk];
        const uint64_t narrowed = bits[chunk] & (keep ? any : ~any);
        if (narrowed != bits[chunk]) {
          if (!changed) {
            save(t);
            changed = true;
          }
          removed += bitCount(bits[chunk] & ~narrowed);
          bits[chunk] = narrowed;
        }
      }
      if (!changed) continue;
      const uint32_t left = counts_[static_cast<size_t>(t)] - removed;
      counts_[static_cast<size_t>(t)] = left;
      addReasons(explanation(t), s);
      if (left == 0) {
        wipedOut_ = t;
        ++result_.failures[static_cast<size_t>(t)];
        queue_.clear();
        std::fill(queued_.begin(), queued_.end(), 0);
        return false;
      }
      if (!queued_[static_cast<size_t>(t)]) {
        queued_[static_cast<size_t>(t)] = 1;
        queue_.push_back(t);
      }
    }
  }
  return true;
}

// Slot s takes the word `local`: no other slot may take it, and the slots
// it crosses are narrowed to its letters.
bool Search::assign(int s, uint32_t local) {
  save(s);
  uint64_t* bits = domain(s);
  std::fill_n(bits, table(s).chunks, 0);
  bits[local / 64] = uint64_t{1} << (local % 64);
  counts_[static_cast<size_t>(s)] = 1;
  assigned_[static_cast<size_t>(s)] = local;
  const uint64_t bit = uint64_t{1} << (local % 64);
  for (const int other : sameLength_[static_cast<size_t>(length(s))]) {
    if (other == s || assigned_[static_cast<size_t>(other)] >= 0) continue;
    uint64_t* otherBits = domain(other);
    if ((otherBits[local / 64] & bit) == 0) continue;
    save(other);
    otherBits[local / 64] &= ~bit;
    explanation(other)[static_cast<size_t>(s) / 64] |= uint64_t{1} << (static_cast<size_t>(s) % 64);
    if (--counts_[static_cast<size_t>(other)] == 0) {
      wipedOut_ = other;
      ++result_.failures[static_cast<size_t>(other)];
      return false;
    }
    if (!queued_[static_cast<size_t>(other)]) {
      queued_[static_cast<size_t>(other)] = 1;
      queue_.push_back(other);
    }
  }
  queue_.push_back(s);
  queued_[static_cast<size_t>(s)] = 1;
  return propagate();
}

// The open slot with the fewest words left; of equals the one crossing
// the most open slots, then the longer one.
int Search::chooseSlot() {
  int best = -1;
  uint32_t bestCount = 0;
  int bestOpen = 0;
  for (int s = 0; s < slotCount(); ++s) {
    if (assigned_[static_cast<size_t>(s)] >= 0) continue;
    const uint32_t n = counts_[static_cast<size_t>(s)];
    if (best >= 0 && n > bestCount) continue;
    int open = 0;
    for (const Crossing& crossing : crossings_[static_cast<size_t>(s)])
      if (assigned_[static_cast<size_t>(crossing.other)] < 0) ++open;
    if (best < 0 || n < bestCount || open > bestOpen ||
        (open == bestOpen && length(s) > length(best))) {
      best = s;
      bestCount = n;
      bestOpen = open;
    }
  }
  return best;
}

// Counts a word tried; every few milliseconds tells the observer and looks
// at the clock. True when the search is to end.
bool Search::tick() {
  ++result_.wordsTried;
  ++runWords_;
  if ((result_.wordsTried & 7) != 0) return false;
  const auto now = std::chrono::steady_clock::now();
  if (options_.timeLimitSeconds > 0 &&
      std::chrono::duration<double>(now - started_).count() >= options_.timeLimitSeconds) {
    halt_ = FillEnd::TimeUp;
    return true;
  }
  if (now - lastReport_ >= options_.progressInterval) {
    lastReport_ = now;
    FillStatus status{slotCount(),
                      slotCount() - searched_ +
                          static_cast<int>(std::count_if(depthOf_.begin(), depthOf_.end(),
                                                         [](int d) { return d >= 0; })),
                      slotCount() - searched_ + std::max(bestFilled_, 0), result_.restarts,
                      result_.wordsTried};
    if (observer_.progress(status)) {
      halt_ = FillEnd::Stopped;
      return true;
    }
  }
  return false;
}

// The words slot s may take, the most promising first: those with a
// printable clue before the others, and within each the words that leave
// the crossing open slots the most words (the sum of the logarithms of what
// is left to each), with a little noise drawn anew in every run so that
// the runs differ.
void Search::orderCandidates(int s, std::vector<uint32_t>& order) {
  order.clear();
  const uint64_t* bits = domain(s);
  for (size_t chunk = 0; chunk < table(s).chunks; ++chunk)
    for (uint64_t b = bits[chunk]; b != 0; b &= b - 1)
      order.push_back(static_cast<uint32_t>(chunk * 64 + static_cast<size_t>(std::countr_zero(b))));
  if (order.size() <= 1) return;
  // For each place of s crossed by an open slot: what each letter leaves it.
  struct Place {
    int place;
    std::array<float, kLetters> weight;
  };
  std::vector<Place> places;
  for (const Crossing& crossing : crossings_[static_cast<size_t>(s)]) {
    const int t = crossing.other;
    if (assigned_[static_cast<size_t>(t)] >= 0) continue;
    Place entry{crossing.place, {}};
    const LengthWords& words = table(t);
    const uint64_t* other = domain(t);
    for (int letter = 0; letter < kLetters; ++letter) {
      const uint64_t* set = words.set(crossing.otherPlace, letter);
      uint32_t n = 0;
      for (size_t chunk = 0; chunk < words.chunks; ++chunk)
        n += bitCount(other[chunk] & set[chunk]);
      entry.weight[static_cast<size_t>(letter)] = n == 0 ? -1e9F : std::log(static_cast<float>(n));
    }
    places.push_back(entry);
  }
  const LengthWords& words = table(s);
  std::uniform_real_distribution<float> noise(0.0F, 1.0F);
  std::vector<std::pair<float, uint32_t>> scored;
  scored.reserve(order.size());
  for (const uint32_t local : order) {
    const std::string& text = words_[words.global[local]].text;
    float score = noise(random_);
    for (const Place& place : places)
      score += place.weight[static_cast<size_t>(text[static_cast<size_t>(place.place)] - 'A')];
    if (local < words.printable) score += 1e6F;
    scored.emplace_back(score, local);
  }
  std::sort(scored.begin(), scored.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < scored.size(); ++i) order[i] = scored[i].second;
}

void Search::noteFilled(int depth) {
  if (depth + 1 <= bestFilled_) return;
  bestFilled_ = depth + 1;
  best_.assign(static_cast<size_t>(slotCount()), -1);
  for (int s = 0; s < slotCount(); ++s) {
    const int64_t local = assigned_[static_cast<size_t>(s)];
    if (local >= 0)
      best_[static_cast<size_t>(s)] =
          static_cast<int32_t>(table(s).global[static_cast<size_t>(local)]);
  }
}

int Search::solve(int depth) {
  if (depth == searched_) return kSolved;
  const int s = chooseSlot();
  stack_[static_cast<size_t>(depth)] = s;
  depthOf_[static_cast<size_t>(s)] = depth;
  uint64_t* conflict = conflicts(s);
  std::fill_n(conflict, setChunks_, 0);
  std::vector<uint32_t> candidates;
  orderCandidates(s, candidates);
  for (const uint32_t local : candidates) {
    if (tick()) {
      depthOf_[static_cast<size_t>(s)] = -1;
      return kHalt;
    }
    if (options_.firstRunWords > 0 && runWords_ > runLimit_) {
      depthOf_[static_cast<size_t>(s)] = -1;
      return kRestart;
    }
    const size_t mark = trail_.size();
    ++step_;
    if (!assign(s, local)) {
      // What left that slot without words (s among it, dropped below).
      addReasons(conflict, wipedOut_);
      undo(mark);
      assigned_[static_cast<size_t>(s)] = -1;
      ++step_;
      continue;
    }
    noteFilled(depth);
    const int back = solve(depth + 1);
    if (back == kSolved) return kSolved;
    undo(mark);
    assigned_[static_cast<size_t>(s)] = -1;
    ++step_;
    if (back != s) {
      depthOf_[static_cast<size_t>(s)] = -1;
      return back;
    }
  }
  // No word fits: go back to the latest slot among those that narrowed s
  // or made its words fail, handing it the rest of them.
  ++result_.failures[static_cast<size_t>(s)];
  const uint64_t* reasons = explanation(s);
  for (size_t c = 0; c < setChunks_; ++c) conflict[c] |= reasons[c];
  conflict[static_cast<size_t>(s) / 64] &= ~(uint64_t{1} << (static_cast<size_t>(s) % 64));
  depthOf_[static_cast<size_t>(s)] = -1;
  int target = -1;
  for (size_t c = 0; c < setChunks_; ++c) {
    for (uint64_t b = conflict[c]; b != 0; b &= b - 1) {
      const int other = static_cast<int>(c * 64 + static_cast<size_t>(std::countr_zero(b)));
      const int otherDepth = depthOf_[static_cast<size_t>(other)];
      if (otherDepth >= 0 && (target < 0 || otherDepth > depthOf_[static_cast<size_t>(target)]))
        target = other;
    }
  }
  if (target < 0) return kNoFill;
  uint64_t* targetConflict = conflicts(target);
  for (size_t c = 0; c < setChunks_; ++c) targetConflict[c] |= conflict[c];
  targetConflict[static_cast<size_t>(target) / 64] &=
      ~(uint64_t{1} << (static_cast<size_t>(target) % 64));
  return target;
}

void Search::finish() {
  if (!best_.empty()) {
    for (int s = 0; s < slotCount(); ++s)
      if (given_[static_cast<size_t>(s)] < 0)
        result_.words[static_cast<size_t>(s)] = best_[static_cast<size_t>(s)];
  }
  result_.slotsFilled = 0;
  for (int s = 0; s < slotCount(); ++s) {
    const int32_t word = result_.words[static_cast<size_t>(s)];
    if (word < 0) continue;
    ++result_.slotsFilled;
    const std::string& text = words_[static_cast<size_t>(word)].text;
    for (int place = 0; place < length(s); ++place)
      result_.grid.set(slot(s).rowAt(place), slot(s).columnAt(place),
                       text[static_cast<size_t>(place)]);
  }
  result_.hardestSlot = -1;
  uint32_t most = 0;
  for (int s = 0; s < slotCount(); ++s) {
    if (result_.failures[static_cast<size_t>(s)] > most) {
      most = result_.failures[static_cast<size_t>(s)];
      result_.hardestSlot = s;
    }
  }
  result_.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

FillResult Search::run() {
  started_ = std::chrono::steady_clock::now();
  lastReport_ = started_;
  if (observer_.progress(FillStatus{slotCount(), 0, 0, 0, 0})) {
    result_.end = FillEnd::Stopped;
    result_.words.assign(result_.slots.size(), -1);
    result_.failures.assign(result_.slots.size(), 0);
    finish();
    return result_;
  }
  if (!prepare()) {
    result_.end = FillEnd::NoFill;
    finish();
    return result_;
  }
  runLimit_ = options_.firstRunWords;
  for (bool firstRun = true;; firstRun = false) {
    orderWords(firstRun);
    if (!startRun()) {
      result_.end = FillEnd::NoFill;
      break;
    }
    runWords_ = 0;
    const int outcome = solve(0);
    if (outcome == kSolved) {
      noteFilled(searched_ - 1);
      result_.end = FillEnd::Filled;
      break;
    }
    if (outcome == kHalt) {
      result_.end = halt_;
      break;
    }
    if (outcome != kRestart) {
      result_.end = FillEnd::NoFill;
      break;
    }
    ++result_.restarts;
    runLimit_ += runLimit_ / 2;
  }
  finish();
  return result_;
}

}  // namespace

FillResult fillPattern(const Grid& grid, int height, int width, const FillWords& words,
                       const FillOptions& options, FillObserver& observer) {
  Search search(grid, height, width, words, options, observer);
  return search.run();
}

}  // namespace quiblox::autofill
