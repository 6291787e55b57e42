#include "fillin/fill_in_list.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>

#include "base/text.h"

namespace quiblox::fillin {
namespace {

size_t chainIndex(char letter) { return static_cast<size_t>(letter - 'A'); }

bool lessThan(const FillInEntry& entry, std::string_view word) { return entry.word < word; }

}  // namespace

FillInList::~FillInList() { releaseBudget(); }

FillInList::FillInList(FillInList&& other) noexcept
    : maxHeight(other.maxHeight),
      maxWidth(other.maxWidth),
      eachWordOnce(other.eachWordOnce),
      letterPoints(other.letterPoints),
      listFileName(std::move(other.listFileName)),
      heap_(other.heap_),
      chains_(std::move(other.chains_)),
      count_(std::exchange(other.count_, 0)),
      spareByLength_(std::exchange(other.spareByLength_, {})),
      reservedBytes_(std::exchange(other.reservedBytes_, 0)) {
  for (auto& chain : other.chains_) chain.clear();
}

FillInList& FillInList::operator=(FillInList&& other) noexcept {
  if (this == &other) return *this;
  releaseBudget();
  maxHeight = other.maxHeight;
  maxWidth = other.maxWidth;
  eachWordOnce = other.eachWordOnce;
  letterPoints = other.letterPoints;
  listFileName = std::move(other.listFileName);
  heap_ = other.heap_;
  chains_ = std::move(other.chains_);
  for (auto& chain : other.chains_) chain.clear();
  count_ = std::exchange(other.count_, 0);
  spareByLength_ = std::exchange(other.spareByLength_, {});
  reservedBytes_ = std::exchange(other.reservedBytes_, 0);
  return *this;
}

void FillInList::releaseBudget() {
  if (heap_) heap_->release(reservedBytes_);
  reservedBytes_ = 0;
}

std::span<const FillInEntry> FillInList::entriesWithInitial(char letter) const {
  if (letter < 'A' || letter > 'Z') return {};
  return chains_[chainIndex(letter)];
}

std::span<FillInEntry> FillInList::entriesWithInitial(char letter) {
  if (letter < 'A' || letter > 'Z') return {};
  return chains_[chainIndex(letter)];
}

const FillInEntry& FillInList::entryAt(int32_t index) const {
  if (index >= 0) {
    size_t rest = static_cast<size_t>(index);
    for (const auto& chain : chains_) {
      if (rest < chain.size()) return chain[rest];
      rest -= chain.size();
    }
  }
  throw std::out_of_range("fill-in entry index outside the list");
}

FillInEntry& FillInList::entryAt(int32_t index) {
  return const_cast<FillInEntry&>(std::as_const(*this).entryAt(index));
}

const FillInEntry* FillInList::find(std::string_view word) const {
  if (word.empty() || word[0] < 'A' || word[0] > 'Z') return nullptr;
  const auto& chain = chains_[chainIndex(word[0])];
  auto it = std::lower_bound(chain.begin(), chain.end(), word, lessThan);
  return it != chain.end() && it->word == word ? &*it : nullptr;
}

FillInEntry* FillInList::find(std::string_view word) {
  return const_cast<FillInEntry*>(std::as_const(*this).find(word));
}

AddOutcome FillInList::add(std::string_view word) {
  if (word.empty() || word[0] < 'A' || word[0] > 'Z' || word.size() > kMaxWordLength)
    throw std::invalid_argument("fill-in word outside A..Z or longer than 30");
  // The callers check the whole word: only capitals, at least two.
  assert(word.size() >= kMinWordLength && isCapitalWord(word));
  auto& chain = chains_[chainIndex(word[0])];
  auto place = chain.end();
  if (!chain.empty() && !(chain.back().word < word)) {
    place = std::lower_bound(chain.begin(), chain.end(), word, lessThan);
    if (place != chain.end() && place->word == word) return AddOutcome::AlreadyThere;
  }
  int32_t& spare = spareByLength_[word.size()];
  if (spare > 0) {
    --spare;
  } else {
    const size_t bytes = entryBytes(word.size());
    if (heap_ && !heap_->tryReserve(bytes)) return AddOutcome::NoRoom;
    reservedBytes_ += bytes;
  }
  chain.insert(place, FillInEntry{ShortText(word), 0});
  ++count_;
  return AddOutcome::Added;
}

void FillInList::release(const FillInEntry& entry) {
  ++spareByLength_[entry.word.size()];
  --count_;
}

int32_t FillInList::removeMatching(std::string_view pattern) {
  if (pattern.empty()) return 0;
  const bool allInitials = pattern[0] == '*' || pattern[0] == '?';
  if (!allInitials && (pattern[0] < 'A' || pattern[0] > 'Z')) return 0;
  int32_t removed = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (!allInitials && letter != pattern[0]) continue;
    auto& chain = chains_[chainIndex(letter)];
    auto kept = std::remove_if(chain.begin(), chain.end(), [&](const FillInEntry& entry) {
      if (!matchPattern(entry.word, pattern)) return false;
      release(entry);
      ++removed;
      return true;
    });
    chain.erase(kept, chain.end());
  }
  return removed;
}

void FillInList::clear() {
  for (auto& chain : chains_) {
    for (const FillInEntry& entry : chain) release(entry);
    chain.clear();
  }
}

void FillInList::resetUseCounts() {
  forEachEntry([](FillInEntry& entry) { entry.useCount = 0; });
}

int16_t checkFillInReady(const FillInList& list) {
  if (list.empty()) return 1;
  if (list.maxHeight < kMinGridSide) return 2;
  if (list.maxWidth < kMinGridSide) return 3;
  return 0;
}

namespace {

void refuse(Reporter& reporter, std::string_view prefix, std::string_view text) {
  reporter.beep();
  ShortText message(prefix);
  message.append(text);
  reporter.line(message);
}

bool isPatternStart(char c) { return (c >= 'A' && c <= 'Z') || c == '*' || c == '?'; }

}  // namespace

bool addOrDeleteWord(FillInList& list, std::string_view word, bool deleting, WordLengths lengths,
                     Reporter& reporter) {
  const int length = static_cast<int>(word.size());
  bool valid = length >= lengths.minimum && length <= lengths.maximum;
  if (valid && !isCapitalWord(word)) valid = deleting && isPatternStart(word[0]);
  if (!valid) {
    refuse(reporter, "Fehler: ", word);
    return false;
  }
  if (deleting) {
    if (list.removeMatching(word) == 0) refuse(reporter, "Nicht gefunden: ", word);
    return true;
  }
  switch (list.add(word)) {
    case AddOutcome::Added: return true;
    case AddOutcome::AlreadyThere: refuse(reporter, "Bereits eingegeben: ", word); return true;
    case AddOutcome::NoRoom: refuse(reporter, "Kein Speicher frei f\x81r: ", word); return false;
  }
  return false;
}

bool parseLetterPoints(FillInList& list, std::string_view line, Reporter& reporter) {
  size_t at = 0;
  // Advances over blanks; false when that reaches the end of the line.
  auto skipBlanks = [&] {
    while (at < line.size() && line[at] == ' ') ++at;
    return at < line.size();
  };
  auto capital = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  auto parse = [&]() -> bool {
    if (!skipBlanks()) return false;
    const char first = capital(line[at]);
    if (first < 'A' || first > 'Z') return false;
    ++at;
    if (!skipBlanks()) return false;
    char last = first;
    if (line[at] == '-') {
      ++at;
      if (!skipBlanks()) return false;
      last = capital(line[at]);
      if (last < first || last > 'Z') return false;
      ++at;
      if (!skipBlanks()) return false;
    }
    if (line[at] != '=') return false;
    ++at;
    if (!skipBlanks()) return false;
    int value = 0;
    for (; at < line.size(); ++at) {
      if (line[at] < '0' || line[at] > '9') return false;
      value = value * 10 + (line[at] - '0');
      if (value > kMaxLetterPoints) return false;
    }
    for (char letter = first; letter <= last; ++letter)
      list.letterPoints[static_cast<size_t>(letter - 'A')] = static_cast<uint8_t>(value);
    return true;
  };
  if (parse()) return true;
  refuse(reporter, "Fehler: ", line);
  return false;
}

}  // namespace quiblox::fillin
