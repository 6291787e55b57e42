// The searches' decision on one dictionary entry, with any query. The
// fuzzer's bytes: the key rule and mode, the two length bounds, then the
// search text, the entry and any exceptions, separated by NUL bytes.
//
// Promises: the matcher, with its shortcuts, decides as the plain rule
// does (an entry needs '='; no exception may occur in it; its key,
// prepared by the rule, must have an allowed length and match the pattern);
// folding writes at most 255 characters, each a capital, a digit or another
// character that folding keeps; a word query is valid exactly when its
// folded text is letters and '?'.
#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "dictionary/search_engine.h"
#include "search_reference.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;
using dictionary::KeyRule;
using dictionary::SearchQuery;

bool plainDecision(const SearchQuery& query, const std::vector<ShortText>& exceptions,
                   std::string_view entry) {
  const size_t equals = entry.find('=');
  if (equals == std::string_view::npos) return false;
  for (const ShortText& exception : exceptions)
    if (entry.find(exception) != std::string_view::npos) return false;
  const ShortText key = query.rule == KeyRule::Term
                            ? foldForSearch(entry, static_cast<int>(equals))
                            : normalizeKey(entry, static_cast<int>(equals), query.mode);
  const auto length = static_cast<int>(key.size());
  if (length < query.minLength || length > query.maxLength) return false;
  return referenceMatch(key, query.pattern);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  std::vector<std::string_view> parts = splitAt(asText(data + 3, size - 3), '\0');
  if (parts.size() < 2) return 0;
  for (std::string_view part : parts)
    if (part.size() > kShortTextMax) return -1;

  SearchQuery query;
  query.rule = (data[0] & 1) ? KeyRule::Term : KeyRule::Word;
  static constexpr char kModes[] = {'1', '2', '3', '4', '4', '4', '0', '5'};
  query.mode = kModes[(data[0] >> 1) & 7];
  query.minLength = data[1] % 40 - 2;
  query.maxLength = data[2] % 40 - 2;
  const ShortText text(parts[0]);
  query.pattern = foldForSearch(text, static_cast<int>(text.size()));
  const std::string_view entry = parts[1];
  std::vector<ShortText> exceptions;
  for (size_t i = 2; i < parts.size(); ++i)
    if (!parts[i].empty()) exceptions.emplace_back(parts[i]);

  FUZZ_PROMISE(query.pattern.size() <= kShortTextMax, escaped(query.pattern));
  for (char c : query.pattern) {
    const auto b = static_cast<uint8_t>(c);
    FUZZ_PROMISE(!(b >= 'a' && b <= 'z') && !(b >= 128 && b <= 167) && b != 225,
                 "folding leaves " + escaped(std::string(1, c)) + " in " + escaped(query.pattern));
  }

  dictionary::EntryMatcher matcher(query, exceptions);
  const bool matched = matcher.matches(entry);
  FUZZ_PROMISE(matched == plainDecision(query, exceptions, entry),
               std::string("matcher says ") + (matched ? "hit" : "no hit") + " for entry " +
                   escaped(entry) + " pattern " + escaped(query.pattern) + " mode " + query.mode +
                   " lengths " + std::to_string(query.minLength) + ".." +
                   std::to_string(query.maxLength));
  if (matched) FUZZ_PROMISE(matchPattern(matcher.key(), query.pattern), escaped(matcher.key()));

  // The word search's validity of the text, with the program's options.
  dictionary::SearchOptions options;
  options.mode = query.mode;
  bool valid = false;
  const SearchQuery word = dictionary::makeWordQuery(options, text, valid);
  const bool lettersAndMarks =
      !word.pattern.empty() && std::all_of(word.pattern.begin(), word.pattern.end(), [](char c) {
        return c == '?' || isCapital(static_cast<uint8_t>(c));
      });
  FUZZ_PROMISE(valid == lettersAndMarks, "validity of " + escaped(word.pattern));
  FUZZ_PROMISE(valid || word.searchesNothing(), "an invalid word query searches");
  return 0;
}
