// The walk through the letter blocks that every dictionary search shares:
// the interactive searches, the fill-in builder's silent word search and the
// batch finder. It decides which entries are hits; what happens with a hit,
// and whether a waiting key stops the walk, is up to the caller.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/reporter.h"
#include "base/short_text.h"
#include "dictionary/abbreviations.h"
#include "dictionary/dictionary.h"
#include "dictionary/search_options.h"

namespace quiblox::dictionary {

// How the key of an entry is prepared before it is compared.
enum class KeyRule : uint8_t {
  Term,  // foldForSearch of the key
  Word,  // normalizeKey of the key in the search mode
};

struct SearchQuery {
  KeyRule rule = KeyRule::Word;
  ShortText pattern;  // folded, with '?' and '*'
  char mode = '4';    // the key mode of word searches
  // Allowed lengths of the prepared key.
  int minLength = 0;
  int maxLength = static_cast<int>(kShortTextMax);
  // The letter blocks to visit; a range that does not lie in A..Z, or whose
  // first letter comes after its last, visits nothing.
  uint8_t firstLetter = 'A';
  uint8_t lastLetter = 'Z';

  bool searchesNothing() const;
  void searchNothing() {
    firstLetter = 'Z';
    lastLetter = 'A';
  }
};

// The search by term or definition for a user's text whose abbreviations
// have been written out and then checked (`last`, from checkAbbreviations):
// the letter range comes from its first character, an abbreviation the list
// does not know at its last dot leaves nothing to search, and the text
// folded is the pattern.
SearchQuery makeTermQuery(const SearchOptions& options, const ShortText& expandedText,
                          LastAbbreviation last);

// The search by word pattern: letters and '?' after folding. Nothing is
// searched (and valid is false) when the pattern holds anything else.
SearchQuery makeWordQuery(const SearchOptions& options, const ShortText& text, bool& valid);

// Decides whether one entry (abbreviations already written out) is a hit.
// Keeps its key buffer between calls so that the walk does not allocate for
// the entries it turns down early.
class EntryMatcher {
 public:
  EntryMatcher(const SearchQuery& query, const std::vector<ShortText>& exceptions);

  bool matches(std::string_view entry);
  // The prepared key of the entry last found to be a hit.
  const ShortText& key() const { return key_; }

 private:
  // False when the key, whatever its characters, cannot come out at an
  // allowed length: this turns most entries down before any folding.
  bool lengthMayFit(std::string_view rawKey) const;

  SearchQuery query_;
  const std::vector<ShortText>& exceptions_;
  size_t lowest_;  // the key length bounds, narrowed by the pattern
  size_t highest_;
  ShortText key_;
};

// The two columns a hit is shown in: the definition left, the term right.
// A key written in capitals is the answer word, so it goes right and the
// value left; any other key is itself the definition of its value.
struct HitColumns {
  std::string_view left;
  std::string_view right;
  bool valueLeft = false;
};
HitColumns hitColumns(std::string_view entry);

class SearchListener {
 public:
  virtual ~SearchListener() = default;
  // A letter block with entries is about to be walked.
  virtual void blockStarted() {}
  // A letter block could not be read (the reader has said so) and is left out.
  virtual void blockUnreadable(uint8_t /*letter*/) {}
  // Every 100 entries of a block, counted before the entry is examined;
  // false ends the search.
  virtual bool checkpoint() { return true; }
  // An entry that matched, with its prepared key; false ends the search.
  virtual bool hit(std::string_view entry, const ShortText& key) = 0;
};

// Visits the query's letter blocks in order and reports every hit; entries
// holding one of the options' exceptions are left out. Blocks that cannot be
// read are skipped (the reader has reported them). Returns false when the
// listener ended the search.
bool searchDictionary(Dictionary& dictionary, const SearchOptions& options, Reporter& reporter,
                      const SearchQuery& query, SearchListener& listener);

}  // namespace quiblox::dictionary
