#include "fillin/dictionary_import.h"

#include "base/text.h"
#include "dictionary/search_engine.h"

namespace quiblox::fillin {

ImportResult importDictionaryWords(dictionary::Dictionary& dictionary,
                                   const dictionary::SearchOptions& options, FillInList& list,
                                   WordLengths lengths, Reporter& reporter,
                                   ImportListener& listener) {
  dictionary::SearchQuery query;
  query.rule = dictionary::KeyRule::Word;
  query.mode = options.mode;
  query.pattern = "*";
  query.minLength = lengths.minimum;
  query.maxLength = lengths.maximum;
  dictionary::EntryMatcher matcher(query, options.exceptions);

  ImportResult result;
  for (char letter = 'A'; letter <= 'Z' && !result.stopped; ++letter) {
    const auto& block = dictionary.blockDirectory[static_cast<size_t>(letter - 'A' + 1)];
    if (!readBlock(dictionary, block, reporter)) continue;
    listener.letterStarted(letter);
    ShortText previous;
    for (long count = 1;; ++count) {
      const ShortText entry = nextEntry(dictionary);
      if (entry.empty()) break;
      if (count % 100 == 0 && !listener.checkpoint()) result.stopped = true;
      // Consecutive entries often share their term: it is offered once.
      if (matcher.matches(entry) && isCapitalWord(matcher.key()) && matcher.key() != previous) {
        previous = matcher.key();
        const int32_t before = list.wordCount();
        // False only when the heap has no room left: the rest would fail alike.
        if (!addOrDeleteWord(list, previous, false, lengths, reporter)) result.stopped = true;
        result.wordsAdded += list.wordCount() - before;
      }
      if (result.stopped) break;
    }
  }
  return result;
}

}  // namespace quiblox::fillin
