// Text utilities on CP437 texts. The dictionary search, the abbreviation
// routines and the fill-in builder decide which entries count as equal by
// these rules, so they must stay exactly as they are.
#include "base/text.h"

#include <algorithm>
#include <array>
#include <string>

namespace quiblox {
namespace {

// Letters for the accented codes 128..167, in code order.
constexpr std::string_view kAccentLetters = "CUEAAAACEEEIIIAAEAAOOOUUYOUCLYPFAIOUNNAO";

constexpr std::array<uint8_t, 256> makeFoldTable() {
  std::array<uint8_t, 256> table{};
  for (int code = 0; code < 256; ++code) table[code] = static_cast<uint8_t>(code);
  for (int code = 'a'; code <= 'z'; ++code) table[code] = static_cast<uint8_t>(code - 32);
  for (size_t i = 0; i < kAccentLetters.size(); ++i)
    table[128 + i] = static_cast<uint8_t>(kAccentLetters[i]);
  table[225] = 'S';  // sharp s
  return table;
}

// Computed by the compiler: the table never changes, so it needs no
// program-wide mutable state.
constexpr std::array<uint8_t, 256> kFoldTable = makeFoldTable();

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string collapseStarRuns(std::string_view pattern) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    out.push_back(pattern[i]);
    if (pattern[i] == '*')
      while (i + 1 < pattern.size() && (pattern[i + 1] == '*' || pattern[i + 1] == '?')) ++i;
  }
  return out;
}

uint8_t foldChar(uint8_t ch) { return kFoldTable[ch]; }

void upperCaseText(ShortText& s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
}

void trimText(ShortText& s) {
  size_t first = 0;
  while (first < s.size() && isBlankOrTab(s[first])) ++first;
  size_t last = s.size();
  while (last > first && isBlankOrTab(s[last - 1])) --last;
  s = s.substr(first, last - first);
}

ShortText foldForSearch(std::string_view s, int n) {
  ShortText d;
  if (n <= 0) return d;
  size_t count = std::min(static_cast<size_t>(n), s.size());
  for (size_t i = 0; i < count && d.size() < kShortTextMax; ++i) {
    switch (byteOf(s[i])) {
      case 132:  // ä
      case 142:  // Ä
        d += "AE";
        break;
      case 148:  // ö
      case 153:  // Ö
        d += "OE";
        break;
      case 129:  // ü
      case 154:  // Ü
        d += "UE";
        break;
      case 225:  // ß
        d += "SS";
        break;
      default: d.push_back(static_cast<char>(foldChar(byteOf(s[i]))));
    }
  }
  if (d.size() > kShortTextMax) d.resize(kShortTextMax);
  return d;
}

ShortText normalizeKey(std::string_view s, int n, char mode) {
  size_t count = n <= 0 ? 0 : std::min(static_cast<size_t>(n), s.size());
  switch (mode) {
    case '1': return ShortText(s.substr(0, count));
    case '2': {
      ShortText d(s.substr(0, count));
      upperCaseText(d);
      return d;
    }
    case '3': return foldForSearch(s, n);
    case '4': {
      ShortText d = foldForSearch(s, n);
      // A separator in the first position belongs to the key (as in "-ABC").
      size_t cut = d.find_first_of(" -/:", 1);
      if (cut != ShortText::npos) d.resize(cut);
      return d;
    }
    default: return ShortText(s);
  }
}

bool matchPattern(std::string_view text, std::string_view pattern) {
  if (text.empty() || pattern.empty()) return false;
  return matchCollapsedPattern(text, collapseStarRuns(pattern));
}

bool matchCollapsedPattern(std::string_view text, std::string_view p) {
  if (text.empty() || p.empty()) return false;
  // Ordinary wildcard matching with one remembered '*' to fall back to:
  // linear in practice and never recursive, whatever the pattern.
  size_t t = 0, k = 0;
  size_t starAt = std::string_view::npos, textAtStar = 0;
  while (t < text.size()) {
    if (k < p.size() && p[k] == '*') {
      starAt = k++;
      textAtStar = t;
    } else if (k < p.size() && (p[k] == '?' || p[k] == text[t])) {
      ++k;
      ++t;
    } else if (starAt != std::string_view::npos) {
      k = starAt + 1;
      t = ++textAtStar;
    } else {
      return false;
    }
  }
  while (k < p.size() && p[k] == '*') ++k;
  return k == p.size();
}

bool isCapitalWord(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!isCapital(byteOf(c))) return false;
  return true;
}

void normalizeDirectory(ShortText& s) {
  trimText(s);
  if (s.empty() || s.back() == ':' || s.back() == '\\') return;
  if (s.size() == 1 && isAsciiLetter(byteOf(s[0]))) {
    s.push_back(':');
  } else if (s.size() < kShortTextMax) {
    s.push_back('\\');
  }
}

void fitLength(ShortText& s, int width) {
  long w = width < 0 ? -static_cast<long>(width) : width;
  if (w > 255) w = 1;
  const auto size = static_cast<size_t>(w);
  if (s.size() > size) s.resize(size);
  if (width < 0 && s.size() < size) s.append(size - s.size(), ' ');
}

}  // namespace quiblox
