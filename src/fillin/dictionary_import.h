// Taking the dictionary's words into the fill-in word list: every term of
// the letter blocks A to Z, prepared as the search options' mode prepares
// the keys of word searches, that comes out as 2..30 capitals within the
// lengths asked for. Entries holding one of the options' exceptions are
// left out, and a term that repeats in consecutive entries is taken once.
#pragma once

#include <cstdint>

#include "base/reporter.h"
#include "dictionary/dictionary.h"
#include "dictionary/search_options.h"
#include "fillin/fill_in_list.h"

namespace quiblox::fillin {

class ImportListener {
 public:
  virtual ~ImportListener() = default;
  // The block of this initial could be read and is walked now.
  virtual void letterStarted(char letter) = 0;
  // After every 100 entries of a block; false stops the import after the
  // entry at hand.
  virtual bool checkpoint() = 0;
};

struct ImportResult {
  int32_t wordsAdded = 0;
  bool stopped = false;  // by the listener, or because the heap was full
};

ImportResult importDictionaryWords(dictionary::Dictionary& dictionary,
                                   const dictionary::SearchOptions& options, FillInList& list,
                                   WordLengths lengths, Reporter& reporter,
                                   ImportListener& listener);

}  // namespace quiblox::fillin
