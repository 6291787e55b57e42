#include "autofill/clue_completion.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "puzzle/words.h"

namespace quiblox::autofill {

ClueCompletion completeDefinitions(const editor::Grid& grid, editor::DefinitionList& across,
                                   editor::DefinitionList& down, const FillWords& words) {
  ClueCompletion result;
  // The clues each word holds already, in either direction.
  std::map<std::string, std::set<std::string>, std::less<>> given;
  for (const editor::DefinitionList* list : {&across, &down})
    for (const editor::Definition& node : *list)
      given[std::string(node.word.view())].insert(std::string(node.text.view()));
  std::set<std::string, std::less<>> reported;

  for (const Direction direction : kDirections) {
    editor::DefinitionList& list = direction == Direction::Across ? across : down;
    // How many nodes each word has, and how many of its words came so far.
    std::map<std::string, size_t, std::less<>> nodes;
    for (const editor::Definition& node : list) ++nodes[std::string(node.word.view())];
    std::map<std::string, size_t, std::less<>> seen;
    const editor::WordScan scan(grid, direction);
    for (size_t i = 0; i < scan.size(); ++i) {
      const std::string word(scan.word(i));
      if (word.size() < 2) continue;
      if (++seen[word] <= nodes[word]) continue;  // it has its definition
      std::set<std::string>& taken = given[word];
      const FillWord* entry = words.lookup(word);
      const std::string* clue = nullptr;
      if (entry != nullptr) {
        for (const std::string& candidate : entry->clues) {
          if (isPrintableClue(candidate) && taken.count(candidate) == 0) {
            clue = &candidate;
            break;
          }
        }
      }
      if (clue == nullptr) {
        if (reported.insert(word).second) result.unclued.push_back(word);
        continue;
      }
      if (!list.append(word, *clue)) {
        result.outOfMemory = true;
        return result;
      }
      taken.insert(*clue);
      ++nodes[word];
      ++result.added;
    }
  }
  return result;
}

}  // namespace quiblox::autofill
