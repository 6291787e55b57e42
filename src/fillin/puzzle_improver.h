// Adding words to a puzzle that stands in the grid, one word at a time:
// from the fill-in list (the word that crosses a word of the puzzle and adds
// the most points) or from the dictionary (the longest word through an open
// run that crosses the puzzle's letters and leaves every crossing run still
// completable). Pure: the grid changes go to the placement context's
// observer and the dictionary improver's progress to a panel interface.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/short_text.h"
#include "fillin/dictionary_slots.h"
#include "fillin/word_placement.h"

namespace quiblox::fillin {

// --- from the list ----------------------------------------------------------

struct ListAddition {
  FillInEntry* entry = nullptr;  // none when nothing can be added
  Cell firstCell;
  Direction direction = Direction::Across;
  int16_t score = 0;  // the points it adds
};

// The addition that adds the most points: every word of the puzzle (two
// letters or more, within the fill-in area; across, then down, in reading
// order), each of its letters, every entry of the list that may be used,
// laid across the word through that letter with strict sides. Ties keep
// the one found first. The use counts must be those of the grid (the check
// leaves them so).
ListAddition findListAddition(PlacementContext& context);

// Lays the addition without end markers, shown, and counts the use of its
// word. Nothing happens for an addition without an entry.
void layListAddition(PlacementContext& context, const ListAddition& addition);

// --- from the dictionary ---------------------------------------------------

// The right-hand panel lines the dictionary improver reports on: the step,
// the share of the step done, and below "bestes / probiere:" the best word
// of the step, the word being checked and the pattern being looked up.
inline constexpr int kStepLine = 20;
inline constexpr int kPercentLine = 21;
inline constexpr int kCaptionLine = 22;
inline constexpr int kBestWordLine = 23;
inline constexpr int kCheckedWordLine = 24;
inline constexpr int kPatternLine = 25;

class ImproverPanel {
 public:
  virtual ~ImproverPanel() = default;
  // The text at the panel's left edge on that line (the rest of the line
  // as it was).
  virtual void write(int line, std::string_view text) = 0;
  // The text cut or filled with blanks to the panel's width of 17.
  virtual void showText(int line, std::string_view text) = 0;
  virtual void clearLine(int line) = 0;
};

class NoPanel final : public ImproverPanel {
 public:
  void write(int, std::string_view) override {}
  void showText(int, std::string_view) override {}
  void clearLine(int) override {}
};

struct DictionaryAddition {
  ShortText word;  // empty when nothing can be added
  Cell firstCell;
  Direction direction = Direction::Across;
  int length() const { return static_cast<int>(word.size()); }
};

// What one step of the dictionary improver works with.
struct DictionaryStep {
  PlacementContext& context;
  DictionarySlots& slots;
  RandomNumbers& random;
  ImproverPanel& panel;
};

// One improvement step, numbered from 1: through every letter of the
// puzzle's words (a letter standing alone is a word of one letter), across
// then down, the longest dictionary word that fills part of the open run
// across it and whose other letters each leave their crossing run
// completable. When the user stops (a dictionary search cut short), the row
// being scanned is finished and the step ends with what it has found;
// context.aborted tells so afterwards.
DictionaryAddition findDictionaryAddition(DictionaryStep& step, int stepNumber);

// Lays the addition with end markers, shown.
void layDictionaryAddition(PlacementContext& context, const DictionaryAddition& addition);

}  // namespace quiblox::fillin
