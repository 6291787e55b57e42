// Placeholder definitions until the text utilities are written.
#include "shell/text.h"

namespace quiblox {

void buildFoldTable() {}
uint8_t foldChar(uint8_t ch) { return ch; }
void upperCaseText(ShortText&) {}
void trimText(ShortText&) {}
ShortText foldForSearch(std::string_view s, int n) { return ShortText(s.substr(0, n < 0 ? 0 : static_cast<size_t>(n))); }
ShortText normalizeKey(std::string_view s, int, char) { return ShortText(s); }
bool matchPattern(std::string_view text, std::string_view pattern) { return text == pattern; }
bool isCapitalWord(std::string_view) { return false; }
void normalizeDirectory(ShortText&) {}
void fitLength(ShortText&, int) {}

}  // namespace quiblox
