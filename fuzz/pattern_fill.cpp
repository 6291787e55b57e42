// The pattern fill on random frames and small word lists: any result it
// calls a fill is one (every slot a word of the list, each word once, the
// frame's letters and closed cells kept), checked from the grid alone; and
// a frame it proves to have no fill has none by a plain search.
//
// Input: height and width (1..5 each), then one byte per cell (blank,
// closed or one of the letters A..D), then the words: runs of bytes taken
// as letters A..D, ended by a byte of 0xFF.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../tests/autofill/fill_check.h"
#include "autofill/pattern_fill.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quiblox;
  if (size < 2) return 0;
  const int height = 1 + data[0] % 5;
  const int width = 1 + data[1] % 5;
  size_t at = 2;
  editor::Grid frame;
  for (int row = 1; row <= height; ++row) {
    for (int column = 1; column <= width; ++column) {
      const uint8_t byte = at < size ? data[at++] : 0;
      const int kind = byte % 8;
      frame.set(row, column,
                kind < 4    ? ' '
                : kind == 4 ? '#'
                            : static_cast<char>('A' + byte / 8 % 4));
    }
  }
  autofill::FillWords words;
  std::string word;
  for (; at < size && words.size() < 40; ++at) {
    if (data[at] == 0xFF) {
      words.add(word, word.size() % 2 == 0 ? "Hinweis" : "");
      word.clear();
    } else if (word.size() < 6) {
      word += static_cast<char>('A' + data[at] % 4);
    }
  }
  words.add(word);

  autofill::NoFillObserver observer;
  autofill::FillOptions options;
  options.seed = static_cast<uint32_t>(size);
  options.firstRunWords = 20;  // restarts come up often
  const autofill::FillResult result =
      autofill::fillPattern(frame, height, width, words, options, observer);
  if (result.end == autofill::FillEnd::Filled) {
    const std::string fault =
        autofill::testing::fillFault(frame, result.grid, height, width, words);
    FUZZ_PROMISE(fault.empty(), fault);
  }
  if (result.end == autofill::FillEnd::NoFill)
    FUZZ_PROMISE(!autofill::testing::hasFill(frame, height, width, words),
                 "called no fill, but the frame has one");
  if (result.end == autofill::FillEnd::Filled)
    FUZZ_PROMISE(autofill::testing::hasFill(frame, height, width, words), "a fill where none is");
  return 0;
}
