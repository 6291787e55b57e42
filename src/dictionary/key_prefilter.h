// A first look at each entry a search walks, on its bytes as they lie in
// the block buffer: it turns down, without copying the entry, writing out
// its abbreviations or allocating, every entry whose key cannot be a hit.
// Most entries of a search end here. Those it lets through go on to
// EntryMatcher, which decides, so a search finds exactly the hits that
// EntryMatcher alone would find.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/dictionary.h"
#include "dictionary/search_engine.h"

namespace quiblox::dictionary {

class KeyPrefilter {
 public:
  explicit KeyPrefilter(const SearchQuery& query);

  // Called after each readBlock, before the block's first entry: the
  // decision kept for the continuations of an entry belongs to its block.
  void startBlock() { borrowedKey_ = nullptr; }
  // False only when the entry, once put together and its abbreviations
  // written out, is certainly no hit.
  bool mayMatch(const RawEntry& entry);
  // The same for a key as stored, before its preparation, that writing out
  // abbreviations leaves alone (one without a dot).
  bool keyMayMatch(std::string_view storedKey) const;

 private:
  enum class Preparation : uint8_t { AsStored, UpperCase, Folded, FoldedAndCut, Unknown };

  bool borrowedKeyMayMatch(std::string_view key) const;
  bool streamMayMatch(std::string_view storedKey) const;
  bool beginningMayMatch(std::string_view storedKey) const;
  bool endingMayMatch(std::string_view storedKey) const;
  bool preparedMayMatch(std::string_view storedKey) const;

  Preparation preparation_;
  std::string collapsed_;  // the pattern with its '*' runs collapsed
  bool hasStar_ = false;
  // With '*': what comes before the first and after the last, each of which
  // the prepared key must begin or end with (either may be empty).
  std::string_view beginning_;
  std::string_view ending_;
  // The continuations of an entry share its key and so the decision.
  const char* borrowedKey_ = nullptr;
  size_t borrowedSize_ = 0;
  bool borrowedDecision_ = true;
  size_t lowest_ = 0;  // the allowed lengths of the prepared key
  size_t highest_ = 0;
  // What each stored byte becomes in the prepared key: one or two characters.
  std::array<std::array<char, 2>, 256> prepared_{};
  std::array<uint8_t, 256> preparedWidth_{};
};

}  // namespace quiblox::dictionary
