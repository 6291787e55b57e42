// The wildcard matcher of the searches on any text and pattern. The
// fuzzer's bytes are the text, a NUL, and the pattern (without a NUL, the
// first half is the text).
//
// Promise: it answers as the plain reference does, for the pattern as
// given and for its folded form against the folded text (as the term search
// compares them).
#include <string>

#include "base/text.h"
#include "search_reference.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = asText(data, size);
  size_t cut = input.find('\0');
  std::string_view text, pattern;
  if (cut == std::string_view::npos) {
    text = input.substr(0, size / 2);
    pattern = input.substr(size / 2);
  } else {
    text = input.substr(0, cut);
    pattern = input.substr(cut + 1);
  }
  if (text.size() > kShortTextMax || pattern.size() > kShortTextMax) return -1;

  FUZZ_PROMISE(matchPattern(text, pattern) == referenceMatch(text, pattern),
               "text " + escaped(text) + " pattern " + escaped(pattern));
  const ShortText foldedText = foldForSearch(text, static_cast<int>(text.size()));
  const ShortText foldedPattern = foldForSearch(pattern, static_cast<int>(pattern.size()));
  FUZZ_PROMISE(matchPattern(foldedText, foldedPattern) == referenceMatch(foldedText, foldedPattern),
               "text " + escaped(foldedText) + " pattern " + escaped(foldedPattern));
  return 0;
}
