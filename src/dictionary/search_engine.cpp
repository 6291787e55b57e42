#include "dictionary/search_engine.h"

#include <algorithm>

#include "base/text.h"
#include "dictionary/abbreviations.h"
#include "dictionary/key_prefilter.h"

namespace quiblox::dictionary {

namespace {

constexpr size_t kCheckInterval = 100;

bool isKeySeparator(char c) { return c == ' ' || c == '-' || c == '/' || c == ':'; }

// Folds the letter range and empties it when either end is not a letter.
void foldRange(SearchQuery& query) {
  query.firstLetter = foldChar(query.firstLetter);
  query.lastLetter = foldChar(query.lastLetter);
  if (!isCapital(query.firstLetter) || !isCapital(query.lastLetter)) query.searchNothing();
}

}  // namespace

bool SearchQuery::searchesNothing() const {
  return !isCapital(firstLetter) || !isCapital(lastLetter) || firstLetter > lastLetter;
}

SearchQuery makeTermQuery(const SearchOptions& options, const ShortText& expandedText,
                          LastAbbreviation last) {
  SearchQuery query;
  query.rule = KeyRule::Term;
  query.minLength = options.minLength;
  query.maxLength = options.maxLength;
  const uint8_t first = expandedText.empty() ? 0 : byteOf(expandedText[0]);
  if (first == '*' || first == '?') {
    query.firstLetter = 'A';
    query.lastLetter = 'Z';
  } else {
    query.firstLetter = query.lastLetter = first;
  }
  if (last == LastAbbreviation::unknown) query.searchNothing();
  query.pattern = foldForSearch(expandedText, static_cast<int>(expandedText.size()));
  foldRange(query);
  return query;
}

SearchQuery makeWordQuery(const SearchOptions& options, const ShortText& text, bool& valid) {
  SearchQuery query;
  query.rule = KeyRule::Word;
  query.mode = options.mode;
  query.pattern = foldForSearch(text, static_cast<int>(text.size()));
  const uint8_t first = query.pattern.empty() ? 0 : byteOf(query.pattern[0]);
  if (first == '?') {
    query.firstLetter = 'A';
    query.lastLetter = 'Z';
  } else {
    query.firstLetter = query.lastLetter = first;
  }
  valid = !query.pattern.empty() &&
          std::all_of(query.pattern.begin(), query.pattern.end(),
                      [](char c) { return c == '?' || isCapital(byteOf(c)); });
  if (!valid) query.searchNothing();
  foldRange(query);
  return query;
}

EntryMatcher::EntryMatcher(const SearchQuery& query, const std::vector<ShortText>& exceptions)
    : query_(query), exceptions_(exceptions) {
  lowest_ = static_cast<size_t>(std::max(query.minLength, 0));
  highest_ = static_cast<size_t>(std::max(query.maxLength, 0));
  // Without '*' every pattern character stands for exactly one key character.
  if (query.pattern.find('*') == ShortText::npos) {
    lowest_ = std::max(lowest_, query.pattern.size());
    highest_ = std::min(highest_, query.pattern.size());
  }
  key_.reserve(kShortTextMax);
}

bool EntryMatcher::lengthMayFit(std::string_view rawKey) const {
  // Folding writes one or two characters for each character it reads.
  size_t least = rawKey.size();
  size_t most = 2 * rawKey.size();
  if (query_.rule == KeyRule::Word) {
    switch (query_.mode) {
      case '1':
      case '2': most = least; break;
      case '3': break;
      case '4': {
        // The key ends at the first separator after its first character.
        size_t cut = 1;
        while (cut < rawKey.size() && !isKeySeparator(rawKey[cut])) ++cut;
        least = std::min(cut, rawKey.size());
        most = 2 * least;
        break;
      }
      default: return true;  // the whole entry is the key
    }
  }
  return least <= highest_ && most >= lowest_;
}

bool EntryMatcher::matches(std::string_view entry) {
  const size_t equals = entry.find('=');
  if (equals == std::string_view::npos) return false;
  if (!lengthMayFit(entry.substr(0, equals))) return false;
  for (const ShortText& exception : exceptions_)
    if (entry.find(exception) != std::string_view::npos) return false;
  if (query_.rule == KeyRule::Term)
    key_ = foldForSearch(entry, static_cast<int>(equals));
  else
    key_ = normalizeKey(entry, static_cast<int>(equals), query_.mode);
  if (key_.size() < lowest_ || key_.size() > highest_) return false;
  return matchPattern(key_, query_.pattern);
}

HitColumns hitColumns(std::string_view entry) {
  const size_t equals = entry.find('=');
  const std::string_view key = entry.substr(0, equals);
  const std::string_view value =
      equals == std::string_view::npos ? std::string_view{} : entry.substr(equals + 1);
  if (isCapitalWord(key)) return {value, key, true};
  return {key, value, false};
}

bool searchDictionary(Dictionary& dictionary, const SearchOptions& options, Reporter& reporter,
                      const SearchQuery& query, SearchListener& listener) {
  if (query.searchesNothing()) return true;
  EntryMatcher matcher(query, options.exceptions);
  KeyPrefilter prefilter(query);
  RawEntry raw;
  ShortText entry;
  entry.reserve(kShortTextMax);
  for (int letter = query.firstLetter; letter <= query.lastLetter; ++letter) {
    if (!readBlock(dictionary, dictionary.blockDirectory[static_cast<size_t>(letter - 'A' + 1)],
                   reporter)) {
      listener.blockUnreadable(static_cast<uint8_t>(letter));
      continue;
    }
    if (dictionary.reader.dataLength == 0) continue;
    listener.blockStarted();
    prefilter.startBlock();
    size_t count = 0;
    size_t nextCheck = kCheckInterval;
    // An empty entry ends the block, as nextEntry's empty text does.
    while (nextRawEntry(dictionary, raw) && !raw.text.empty()) {
      if (++count == nextCheck) {
        nextCheck = count + kCheckInterval;
        if (!listener.checkpoint()) return false;
      }
      // Most entries are turned down here, on the bytes in the block.
      if (!prefilter.mayMatch(raw)) continue;
      assembleEntry(raw, entry);
      expandAbbreviations(dictionary, entry);
      if (matcher.matches(entry) && !listener.hit(entry, matcher.key())) return false;
    }
  }
  return true;
}

}  // namespace quiblox::dictionary
