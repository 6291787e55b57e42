// The listing of the abbreviations that begin with a letter, page by page.
#include "ui/dictionary/abbreviation_list_screen.h"

#include <string>

#include "dictionary/abbreviations.h"
#include "dictionary/dictionary.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::dictionary {
namespace {

constexpr int kLinesPerPage = 22;
constexpr size_t kListingColumn = 20;  // where " - " and the expansion begin

using List = std::vector<AbbreviationRecord>;

}  // namespace

void listAbbreviationsByLetter(Ui& ui, const Dictionary& dictionary) {
  auto& console = ui.console;
  const List& list = dictionary.abbreviationList;
  console.clearScreen();
  bool aborted = false;
  console.write("Welcher Anfangsbuchstabe ? ");
  const uint8_t letter = readLetterKey(ui);
  console.write(letter);
  console.newLine();

  int lines = 0;
  for (size_t i = 0;; ++i) {
    if (isSentinel(list, i)) {
      console.writeLine("   fertig");
      break;
    }
    const AbbreviationRecord& record = list[i];
    if (record.abbreviation.empty()) continue;
    const uint8_t first = foldedFirst(record.abbreviation);
    if (first > letter) {
      console.writeLine("   fertig");
      break;
    }
    if (first != letter) continue;
    std::string line = record.abbreviation;
    line.push_back(' ');
    if (line.size() < kListingColumn) line.resize(kListingColumn, ' ');
    line += " - ";
    line += record.expansion;
    console.writeLine(line);
    if (++lines == kLinesPerPage) {
      if (waitForKeyPrompt(ui) == kAbortAnswer) {
        aborted = true;
        console.newLine();
        break;
      }
      console.clearScreen();
      lines = 0;
    }
  }
  if (!aborted) waitForKeyPrompt(ui);
}

}  // namespace quiblox::dictionary
