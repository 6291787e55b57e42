#include "dictionary/key_prefilter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/text.h"

namespace quiblox::dictionary {

namespace {

bool isKeySeparator(char c) { return c == ' ' || c == '-' || c == '/' || c == ':'; }

// A word whose bytes that equal c have their high bit set (and those above
// such a byte maybe too: the lowest one marked is always right).
uint64_t bytesEqualTo(uint64_t word, char c) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  const uint64_t x = word ^ (kOnes * byteOf(c));
  return (x - kOnes) & ~x & kHighs;
}

// Where the first '=' of the text is (its size if none), and whether a dot
// comes before it: eight characters at a time as far as the text reaches.
size_t keyEnd(std::string_view text, bool& dot) {
  size_t at = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; at + 8 <= text.size(); at += 8) {
      uint64_t word;
      std::memcpy(&word, text.data() + at, 8);
      const uint64_t equals = bytesEqualTo(word, '=');
      const uint64_t dots = bytesEqualTo(word, '.');
      if (equals != 0) {
        const int shift = std::countr_zero(equals) - 7;  // the first '=' byte's lowest bit
        // A marked dot below the '=' means a real dot below it.
        if ((dots & ((uint64_t{1} << shift) - 1)) != 0) dot = true;
        return at + static_cast<size_t>(shift) / 8;
      }
      if (dots != 0) dot = true;
    }
  }
  for (; at < text.size() && text[at] != '='; ++at)
    if (text[at] == '.') dot = true;
  return at;
}

}  // namespace

KeyPrefilter::KeyPrefilter(const SearchQuery& query) {
  if (query.rule == KeyRule::Term) {
    preparation_ = Preparation::Folded;
  } else {
    switch (query.mode) {
      case '1': preparation_ = Preparation::AsStored; break;
      case '2': preparation_ = Preparation::UpperCase; break;
      case '3': preparation_ = Preparation::Folded; break;
      case '4': preparation_ = Preparation::FoldedAndCut; break;
      default: preparation_ = Preparation::Unknown; break;  // the key is the whole entry
    }
  }
  collapsed_ = collapseStarRuns(query.pattern);
  const size_t firstStar = collapsed_.find('*');
  hasStar_ = firstStar != std::string::npos;
  if (hasStar_) {
    const std::string_view pattern(collapsed_);
    beginning_ = pattern.substr(0, firstStar);
    ending_ = pattern.substr(pattern.rfind('*') + 1);
  }
  lowest_ = static_cast<size_t>(std::max(query.minLength, 0));
  highest_ = static_cast<size_t>(std::max(query.maxLength, 0));
  if (!hasStar_) {
    lowest_ = std::max(lowest_, collapsed_.size());
    highest_ = std::min(highest_, collapsed_.size());
  }
  highest_ = std::min(highest_, kShortTextMax);

  for (size_t code = 0; code < 256; ++code) {
    const auto byte = static_cast<uint8_t>(code);
    // The prepared form of a key of this one byte is the byte's share of
    // every key: each preparation works character by character.
    const ShortText one(1, static_cast<char>(byte));
    ShortText prepared;
    switch (preparation_) {
      case Preparation::AsStored: prepared = normalizeKey(one, 1, '1'); break;
      case Preparation::UpperCase: prepared = normalizeKey(one, 1, '2'); break;
      default: prepared = foldForSearch(one, 1); break;
    }
    preparedWidth_[code] = static_cast<uint8_t>(std::min<size_t>(prepared.size(), 2));
    for (size_t i = 0; i < preparedWidth_[code]; ++i) prepared_[code][i] = prepared[i];
  }
}

bool KeyPrefilter::mayMatch(const RawEntry& entry) {
  if (entry.continuation) {
    if (entry.borrowedKey.data() != borrowedKey_ || entry.borrowedKey.size() != borrowedSize_) {
      borrowedKey_ = entry.borrowedKey.data();
      borrowedSize_ = entry.borrowedKey.size();
      borrowedDecision_ = borrowedKeyMayMatch(entry.borrowedKey);
    }
    return borrowedDecision_;
  }
  bool dot = false;
  const size_t end = keyEnd(entry.text, dot);
  // Without '=' an entry is no hit, unless an abbreviation's expansion
  // brings one in.
  if (end == entry.text.size()) return dot;
  // An abbreviation is written out before the key is prepared; one in the
  // value leaves the key as it is (an abbreviation never reaches back over
  // the '=').
  return dot || keyMayMatch(entry.text.substr(0, end));
}

bool KeyPrefilter::borrowedKeyMayMatch(std::string_view key) const {
  // A key that fills the whole entry leaves no room for the '=' after it.
  if (key.size() >= kShortTextMax) return true;
  return key.find('.') != std::string_view::npos || keyMayMatch(key);
}

bool KeyPrefilter::keyMayMatch(std::string_view storedKey) const {
  if (preparation_ == Preparation::Unknown) return true;
  // Each stored character becomes one or two prepared ones (one in the
  // first two modes); the cut of the fourth mode can only shorten the key.
  const bool oneForOne =
      preparation_ == Preparation::AsStored || preparation_ == Preparation::UpperCase;
  const size_t most = oneForOne ? storedKey.size() : 2 * storedKey.size();
  if (most < lowest_) return false;
  if (preparation_ != Preparation::FoldedAndCut && storedKey.size() > highest_) return false;
  if (!hasStar_) return streamMayMatch(storedKey);
  // Most keys differ from the pattern in their first or last characters.
  if (!beginning_.empty() && !beginningMayMatch(storedKey)) return false;
  if (!ending_.empty() && !endingMayMatch(storedKey)) return false;
  return preparedMayMatch(storedKey);
}

// A pattern without '*': the key is prepared one character at a time and
// compared as it comes, so that most keys are turned down at their first
// or second character.
bool KeyPrefilter::streamMayMatch(std::string_view storedKey) const {
  const bool cut = preparation_ == Preparation::FoldedAndCut;
  const size_t patternLength = collapsed_.size();
  size_t at = 0;  // characters of the prepared key so far
  const auto complete = [&] {
    return at > 0 && at == patternLength && at >= lowest_ && at <= highest_;
  };
  for (char stored : storedKey) {
    const uint8_t byte = byteOf(stored);
    for (size_t i = 0; i < preparedWidth_[byte]; ++i) {
      const char c = prepared_[byte][i];
      // A prepared key holds at most 255 characters; the fourth mode ends
      // it at a separator after its first character.
      if (at == kShortTextMax || (cut && at >= 1 && isKeySeparator(c))) return complete();
      if (at == patternLength) return false;
      if (collapsed_[at] != '?' && collapsed_[at] != c) return false;
      ++at;
    }
  }
  return complete();
}

// Whether the prepared key begins as the pattern does before its first
// '*'; prepared as it is compared, up to the '*'.
bool KeyPrefilter::beginningMayMatch(std::string_view storedKey) const {
  const bool cut = preparation_ == Preparation::FoldedAndCut;
  size_t at = 0;
  for (char stored : storedKey) {
    const uint8_t byte = byteOf(stored);
    for (size_t i = 0; i < preparedWidth_[byte]; ++i) {
      if (at == beginning_.size()) return true;
      const char c = prepared_[byte][i];
      // The key ends at a separator in the fourth mode (and a prepared key
      // at 255 characters, which is never before the '*').
      if (cut && at >= 1 && isKeySeparator(c)) return false;
      if (beginning_[at] != '?' && beginning_[at] != c) return false;
      ++at;
    }
  }
  return at == beginning_.size();
}

// Whether the prepared key ends as the pattern does after its last '*',
// compared from the back. Only where the key's end is known without
// preparing all of it: not in the fourth mode, which cuts at a separator,
// and not for a key long enough to reach the cut at 255 characters.
bool KeyPrefilter::endingMayMatch(std::string_view storedKey) const {
  if (preparation_ == Preparation::FoldedAndCut || 2 * storedKey.size() > kShortTextMax)
    return true;
  size_t left = ending_.size();  // characters of the ending still to compare
  for (size_t k = storedKey.size(); k > 0; --k) {
    const uint8_t byte = byteOf(storedKey[k - 1]);
    for (size_t i = preparedWidth_[byte]; i > 0; --i) {
      if (left == 0) return true;
      const char wanted = ending_[--left];
      if (wanted != '?' && wanted != prepared_[byte][i - 1]) return false;
    }
  }
  return left == 0;
}

// A pattern with '*': the key is prepared whole, into a buffer on the
// stack, then matched.
bool KeyPrefilter::preparedMayMatch(std::string_view storedKey) const {
  char key[2 * kShortTextMax + 2];
  size_t length = 0;
  for (char stored : storedKey) {
    if (length >= kShortTextMax) break;
    const uint8_t byte = byteOf(stored);
    key[length] = prepared_[byte][0];
    key[length + 1] = prepared_[byte][1];
    length += preparedWidth_[byte];
  }
  length = std::min(length, kShortTextMax);
  if (preparation_ == Preparation::FoldedAndCut) {
    for (size_t i = 1; i < length; ++i) {
      if (isKeySeparator(key[i])) {
        length = i;
        break;
      }
    }
  }
  if (length < lowest_ || length > highest_) return false;
  return matchCollapsedPattern(std::string_view(key, length), collapsed_);
}

}  // namespace quiblox::dictionary
