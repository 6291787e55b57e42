// The plain reference the search targets compare the program's matcher
// with: '*' any run of characters (none too), '?' exactly one, everything
// else itself; a run that begins with '*' and goes on with '*' and '?'
// counts as one '*' (its '?' demand nothing: "A*?" matches "A"); an empty
// text or pattern matches nothing. A table over all pairs of positions:
// slow, and plainly right.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quiblox::fuzzing {

inline bool referenceMatch(std::string_view text, std::string_view givenPattern) {
  if (text.empty() || givenPattern.empty()) return false;
  std::string pattern;
  for (char c : givenPattern) {
    const bool inStarRun = !pattern.empty() && pattern.back() == '*';
    if (inStarRun && (c == '*' || c == '?')) continue;
    pattern.push_back(c);
  }
  const size_t n = text.size(), m = pattern.size();
  // rest[i][j]: text from i matches pattern from j.
  std::vector<std::vector<char>> rest(n + 1, std::vector<char>(m + 1, 0));
  rest[n][m] = 1;
  for (size_t j = m; j-- > 0;) rest[n][j] = pattern[j] == '*' && rest[n][j + 1];
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      if (pattern[j] == '*')
        rest[i][j] = rest[i][j + 1] || rest[i + 1][j];
      else
        rest[i][j] = (pattern[j] == '?' || pattern[j] == text[i]) && rest[i + 1][j + 1];
    }
  }
  return rest[0][0] != 0;
}

}  // namespace quiblox::fuzzing
