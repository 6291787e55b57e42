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

  // False only when the entry, once put together and its abbreviations
  // written out, is certainly no hit.
  bool mayMatch(const RawEntry& entry) const;
  // The same for a key as stored, before its preparation, that writing out
  // abbreviations leaves alone (one without a dot).
  bool keyMayMatch(std::string_view storedKey) const;

 private:
  enum class Preparation : uint8_t { AsStored, UpperCase, Folded, FoldedAndCut, Unknown };

  bool streamMayMatch(std::string_view storedKey) const;
  bool preparedMayMatch(std::string_view storedKey) const;

  Preparation preparation_;
  std::string collapsed_;  // the pattern with its '*' runs collapsed
  bool hasStar_ = false;
  size_t lowest_ = 0;      // the allowed lengths of the prepared key
  size_t highest_ = 0;
  // What each stored byte becomes in the prepared key: one or two characters.
  std::array<std::array<char, 2>, 256> prepared_{};
  std::array<uint8_t, 256> preparedWidth_{};
};

}  // namespace quiblox::dictionary
