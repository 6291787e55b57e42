// The key line decoder and the key scramble on any bytes. The fuzzer's
// bytes are both a key line to decode and a key to encode.
//
// Promises: a line is taken exactly when it is "@" and the pairs of a key
// of 1 to 26 characters; every key of 1 to 26 bytes is encoded into a line
// of only allowed bytes that decodes to the same key; the key's alphabet is
// a permutation whose scramble every shift undoes.
#include <algorithm>
#include <optional>
#include <string>

#include "puzzlefiles/solution_key.h"
#include "support/fuzz_support.h"

using namespace quiblox;
using namespace quiblox::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = asText(data, size);

  const std::optional<ShortText> decoded = puzzlefiles::decodeKeyLine(bytes);
  const bool wellFormed = size >= 3 && size <= 53 && size % 2 == 1 && bytes[0] == '@';
  FUZZ_PROMISE(decoded.has_value() == wellFormed, "line: " + escaped(bytes));
  if (decoded) {
    FUZZ_PROMISE(decoded->size() == (size - 1) / 2, "line: " + escaped(bytes));
    FUZZ_PROMISE(puzzlefiles::decodeKeyLine(puzzlefiles::encodeKeyLine(*decoded)) == decoded,
                 "line: " + escaped(bytes) + " key: " + escaped(*decoded));
  }

  if (size >= 1 && size <= puzzlefiles::kKeyMax) {
    const std::string line = puzzlefiles::encodeKeyLine(bytes);
    FUZZ_PROMISE(line.size() == 1 + 2 * size, "key: " + escaped(bytes));
    for (char c : line.substr(1)) {
      FUZZ_PROMISE(c != '=' && c != '\r' && c != '\n' && c != '\x1a' && c != '\0',
                   "key: " + escaped(bytes) + " line: " + escaped(line));
    }
    FUZZ_PROMISE(puzzlefiles::decodeKeyLine(line) == std::optional<ShortText>(ShortText(bytes)),
                 "key: " + escaped(bytes) + " line: " + escaped(line));

    const puzzlefiles::KeyAlphabet alphabet = puzzlefiles::buildKeyAlphabet(bytes);
    std::string letters(alphabet.permuted.begin(), alphabet.permuted.end());
    std::sort(letters.begin(), letters.end());
    FUZZ_PROMISE(letters == "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "key: " + escaped(bytes));
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      for (int shift : {0, 1, 25, 26, 61, 110}) {
        const char scrambled = puzzlefiles::scrambleLetter(alphabet, letter, shift);
        FUZZ_PROMISE(puzzlefiles::unscrambleLetter(alphabet, scrambled, shift) == letter,
                     "key: " + escaped(bytes) + " letter " + std::string(1, letter));
      }
    }
  }
  return 0;
}
