// Text utilities on CP437 texts: case folding with accents removed, the
// umlaut-expanding fold for dictionary comparisons, the key modes of the
// search options, the wildcard matcher, trimming, width fitting, letter
// tests and the drive/directory normaliser.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/short_text.h"

namespace quiblox {

uint8_t foldChar(uint8_t ch);
void upperCaseText(ShortText& s);
void trimText(ShortText& s);
// The first n characters of s folded: umlauts and sharp s written out.
ShortText foldForSearch(std::string_view s, int n);
ShortText normalizeKey(std::string_view s, int n, char mode);
bool matchPattern(std::string_view text, std::string_view pattern);
// The pattern with every run that starts with '*' and goes on with '*' and
// '?' reduced to a single '*': the '?' inside such a run demand nothing.
std::string collapseStarRuns(std::string_view pattern);
// matchPattern for a pattern collapsed already, so that a caller matching
// one pattern against many texts collapses it once.
bool matchCollapsedPattern(std::string_view text, std::string_view collapsedPattern);
bool isCapitalWord(std::string_view s);
inline bool isCapital(uint8_t ch) { return ch >= 'A' && ch <= 'Z'; }
inline bool isCapitalOrBlank(uint8_t ch) { return ch == ' ' || isCapital(ch); }
inline bool isAsciiLetter(uint8_t ch) { return isCapital(ch) || (ch >= 'a' && ch <= 'z'); }
void normalizeDirectory(ShortText& s);
void fitLength(ShortText& s, int width);

}  // namespace quiblox
