// Where a pattern fill takes its words from: the dictionary's answer
// entries (a key of capitals A..Z with its clues), or the fill-in word list
// with the clues the dictionary has for its words.
#pragma once

#include "autofill/fill_words.h"
#include "base/reporter.h"
#include "dictionary/dictionary.h"
#include "fillin/fill_in_list.h"

namespace quiblox::autofill {

// Every answer entry of the letter blocks A..Z whose key is a fill word,
// with the text after its '=' as the first clue and its continuations'
// texts as the further clues, in the dictionary's order. A block that
// cannot be read is reported and left out.
FillWords dictionaryFillWords(dictionary::Dictionary& dictionary, Reporter& reporter);

// The words of the fill-in list in list order, each with the clues
// `clues` has for it (none when `clues` is null or lacks the word).
FillWords listFillWords(const fillin::FillInList& list, const FillWords* clues);

}  // namespace quiblox::autofill
