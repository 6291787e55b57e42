// Helpers for the search tests: a console whose user does not type while a
// search runs unless told to, a small dictionary with entries under every
// letter, and the hits read back from the screen.
#pragma once

#include <string>
#include <vector>

#include "app/program.h"
#include "fakes/fake_clock.h"
#include "fakes/memory_console.h"
#include "platform/cp437.h"
#include "platform/heap_budget.h"
#include "support/fixture_dictionary.h"

namespace quiblox::testing {

// Keys typed up front answer the hits one by one. A search also takes a
// waiting key every 100 entries; this console shows it one only when
// typeAhead is on, so that a test decides which keys the search sees there.
class SearchConsole : public platform::MemoryConsole {
 public:
  bool typeAhead = false;
  bool keyWaiting() override { return typeAhead && MemoryConsole::keyWaiting(); }
};

struct SearchProgram {
  SearchConsole console;
  platform::FakeClock clock;
  platform::HeapBudget heap;
  Program program{console, clock, heap, dictionary::BlockDirectory{}};
};

// Every letter has an entry that no search of the tests finds, so that a
// search through all letters reads all 26 blocks.
inline std::string withEveryLetter(const std::string& source) {
  std::string text = source;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    text += std::string(1, letter) + "ZZZ=F\xC3\xBCller\n";
  return text;
}

inline const std::string kSearchSource = withEveryLetter(
    "[abbreviations]\n"
    "Hrsg.=Herausgeber\n"
    "usw.=und so weiter\n"
    "[entries]\n"
    "HAUS=Geb\xC3\xA4ude\n"
    "=Wohnung\n"
    "Haus-T\xC3\xBCr=Eingang\n"
    "Haust\xC3\xBCr=Eingang zum Haus\n"
    "HAUSFLUR=Diele vor der T\xC3\xBCr\n"
    "Hausboot=Schiff zum Wohnen\n"
    "HAUSE=daheim\n"
    "HALS=Teil des K\xC3\xB6rpers\n"
    "Hase=Langohr usw.\n"
    "Herausgeber=Verleger\n"
    "HOSE=Beinkleid\n"
    "LAUS=Insekt\n"
    "MAUS=Nagetier\n"
    "RAUS=hinaus\n");

inline int diskReads(const Program& program) {
  const auto& files = program.dictionary.reader.files;
  return files[0].readCount() + files[1].readCount();
}

// A hit as shown: the two columns (UTF-8, trailing blanks removed) and the
// colour each column starts in.
struct ShownHit {
  std::string left;
  std::string right;
  uint8_t leftColor = 0;
  uint8_t rightColor = 0;
  friend bool operator==(const ShownHit&, const ShownHit&) = default;
};

inline std::string trimmedUtf8(const std::string& cp437) {
  std::string text = cp437;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return cp437::toUtf8(text, false);
}

// The rows below the heading "Definition ... Begriff", up to the end
// message: hits, and rows of progress dots (returned as they stand).
inline std::vector<std::string> rowsAfterHeading(const platform::MemoryConsole& console,
                                                 int* firstRow = nullptr) {
  std::vector<std::string> rows;
  int row = 1;
  while (row <= 25 && console.row(row).rfind("Definition", 0) != 0) ++row;
  if (firstRow) *firstRow = row + 1;
  for (++row; row <= 25; ++row) {
    const std::string text = console.row(row);
    if (text.rfind("Suche beendet.", 0) == 0) break;
    rows.push_back(text);
  }
  return rows;
}

inline std::vector<ShownHit> shownHits(const platform::MemoryConsole& console) {
  std::vector<ShownHit> hits;
  int row = 0;
  const std::vector<std::string> rows = rowsAfterHeading(console, &row);
  for (size_t i = 0; i < rows.size(); ++i, ++row) {
    if (rows[i].empty() || rows[i].find_first_not_of('.') == std::string::npos) continue;
    const std::string cells = console.screen().rowText(row);
    hits.push_back({trimmedUtf8(cells.substr(0, 50)), trimmedUtf8(cells.substr(50)),
                    console.colorAt(1, row), console.colorAt(51, row)});
  }
  return hits;
}

// The hits as the batch finder writes them: "left<TAB>right".
inline std::vector<std::string> asLines(const std::vector<ShownHit>& hits) {
  std::vector<std::string> lines;
  for (const ShownHit& hit : hits) lines.push_back(hit.left + "\t" + hit.right);
  return lines;
}

}  // namespace quiblox::testing
