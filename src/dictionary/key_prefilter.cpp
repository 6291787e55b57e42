#include "dictionary/key_prefilter.h"

#include <algorithm>

#include "base/text.h"

namespace quiblox::dictionary {

namespace {

bool isKeySeparator(char c) { return c == ' ' || c == '-' || c == '/' || c == ':'; }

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
  hasStar_ = collapsed_.find('*') != std::string::npos;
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

bool KeyPrefilter::mayMatch(const RawEntry& entry) const {
  // The key, and whether it holds a dot, in one pass over its characters.
  std::string_view key = entry.continuation ? entry.borrowedKey : entry.text;
  size_t end = 0;
  bool dot = false;
  while (end < key.size() && key[end] != '=') dot |= key[end++] == '.';
  if (entry.continuation) {
    // A key that fills the whole entry leaves no room for the '=' after it.
    if (key.size() >= kShortTextMax) return true;
  } else if (end == key.size()) {
    // Without '=' an entry is no hit, unless an abbreviation's expansion
    // brings one in.
    return dot;
  }
  // An abbreviation is written out before the key is prepared; one in the
  // value leaves the key as it is (an abbreviation never reaches back over
  // the '=').
  if (dot) return true;
  return keyMayMatch(key.substr(0, end));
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
  return hasStar_ ? preparedMayMatch(storedKey) : streamMayMatch(storedKey);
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
