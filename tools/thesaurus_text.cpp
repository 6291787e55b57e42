// Helpers on CP437 text shared by the converter's units.
#include <algorithm>

#include "base/text.h"
#include "platform/cp437.h"
#include "thesaurus_units.h"

namespace quiblox::thesaurus {

bool isFoldLetter(char c) { return isCapital(foldChar(byteOf(c))); }

std::string_view trimBlanks(std::string_view s) {
  size_t first = 0;
  while (first < s.size() && (s[first] == ' ' || s[first] == '\t')) ++first;
  size_t last = s.size();
  while (last > first && (s[last - 1] == ' ' || s[last - 1] == '\t')) --last;
  return s.substr(first, last - first);
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::vector<std::string_view> splitMembers(std::string_view line) {
  std::vector<std::string_view> members;
  size_t start = 0;
  while (true) {
    size_t end = line.find(';', start);
    if (end == std::string_view::npos) {
      members.push_back(line.substr(start));
      return members;
    }
    members.push_back(line.substr(start, end - start));
    start = end + 1;
  }
}

std::string fold(std::string_view s) {
  // foldForSearch stops at 255 characters; clues are far shorter.
  return foldForSearch(s, static_cast<int>(std::min(s.size(), kMaxEntryLength)));
}

std::vector<std::string> capitalWords(std::string_view folded) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < folded.size()) {
    if (!isCapital(byteOf(folded[i]))) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < folded.size() && isCapital(byteOf(folded[i]))) ++i;
    words.emplace_back(folded.substr(start, i - start));
  }
  return words;
}

std::string withoutInnerHyphens(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    bool inner = s[i] == '-' && i > 0 && i + 1 < s.size() && isFoldLetter(s[i - 1]) &&
                 isFoldLetter(s[i + 1]);
    if (!inner) out.push_back(s[i]);
  }
  return out;
}

std::string toUtf8(std::string_view cp437Text) { return cp437::toUtf8(cp437Text); }

std::string collapseBlanks(std::string_view s) {
  std::string out;
  for (char c : trimBlanks(s)) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out.push_back(c);
  }
  return out;
}

size_t firstControlCharacter(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (byteOf(line[i]) < 0x20 || byteOf(line[i]) == 0x7F) return i;
  return std::string_view::npos;
}

bool holdsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](std::string_view part) {
    return text.find(part) != std::string_view::npos;
  });
}

std::string labelsOf(std::string_view member) {
  std::string labels;
  int depth = 0;
  for (char c : member) {
    if (c == '(') ++depth;
    if (depth > 0) labels.push_back(c);
    if (c == ')') depth = std::max(depth - 1, 0);
  }
  return labels;
}

// The member without its parenthesised parts, blanks collapsed: the form a
// clue word takes as a definition key.
std::string bareOf(std::string_view member) {
  std::string bare;
  int depth = 0;
  for (char c : member) {
    if (c == '(') ++depth;
    if (depth == 0) bare.push_back(c);
    if (c == ')') depth = std::max(depth - 1, 0);
  }
  return collapseBlanks(bare);
}

std::vector<std::string> foldedWordsOf(std::string_view text) {
  std::vector<std::string> words = capitalWords(fold(text));
  for (std::string& w : capitalWords(fold(withoutInnerHyphens(text))))
    words.push_back(std::move(w));
  return words;
}

size_t groupsOf(const std::map<std::string, size_t>& counts, const std::string& folded) {
  auto it = counts.find(folded);
  return it == counts.end() ? 0 : it->second;
}

}  // namespace quiblox::thesaurus
