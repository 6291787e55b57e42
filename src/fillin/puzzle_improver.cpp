#include "fillin/puzzle_improver.h"

#include <algorithm>
#include <string>

#include "puzzle/words.h"

namespace quiblox::fillin {

namespace {

// The area's rows and columns, never beyond the grid.
int areaHeight(const PlacementContext& context) {
  return std::clamp(context.area.maxHeight, 0, editor::kGridRows);
}
int areaWidth(const PlacementContext& context) {
  return std::clamp(context.area.maxWidth, 0, editor::kGridColumns);
}

// Every word of one direction that starts within the area, in reading
// order; across, the scan goes on behind each word.
template <class Visit>
void forEachWordStart(const PlacementContext& context, Direction direction, Visit&& visit) {
  const bool across = direction == Direction::Across;
  for (int row = 1; row <= areaHeight(context); ++row) {
    for (int column = 1; column <= areaWidth(context); ++column) {
      const ShortText word = editor::extractWord(context.grid, column, row, direction);
      if (word.empty()) continue;
      if (!visit(Cell{row, column}, word)) return;
      if (across) column += static_cast<int>(word.size()) - 1;
    }
  }
}

// The best entry of the list laid across `word` through one of its letters.
void bestCrossingOfWord(PlacementContext& context, Cell start, Direction direction,
                        const ShortText& word, ListAddition& best) {
  const Direction crossing = perpendicular(direction);
  for (int i = 0; i < static_cast<int>(word.size()); ++i) {
    const Cell cell = start.moved(direction, i);
    if (!context.area.contains(cell)) continue;
    const char letter = word[static_cast<size_t>(i)];
    // Only entries that agree with the crossing run's letters and ends, and
    // leave its sides free, can be laid: the others would be refused by
    // the evaluation.
    const GridRun run = readRun(context.grid, context.area, cell, crossing, false, true);
    EntryBits& candidates = context.candidates;
    collectCandidates(context, cell, crossing, run, true, false, candidates);
    context.index.visit(candidates, 0, context.index.size(), [&](size_t candidate) {
      FillInEntry& entry = context.index.entry(candidate);
      if (!context.mayUse(entry)) return false;
      for (int place = 1; place <= static_cast<int>(entry.word.size()); ++place) {
        if (entry.word[static_cast<size_t>(place - 1)] != letter) continue;
        const int16_t score = evaluatePlacement(context, cell, place, entry, crossing, true, false);
        if (score >= 0 && score > best.score) {
          best = {&entry, cell.moved(crossing, 1 - place), crossing, score};
          break;
        }
      }
      return false;
    });
  }
}

bool failed(SlotLookup result, PlacementContext& context) {
  if (result == SlotLookup::Aborted) context.aborted = true;
  return result != SlotLookup::Found;
}

// Whether a word laid from `first` in `direction` leaves every run it
// crosses (other than the one at `through`, a letter of the grid already)
// completable with a dictionary word, or a piece of it at least.
bool crossingsFail(DictionaryStep& step, const ShortText& word, Cell first, Direction direction,
                   Cell through) {
  PlacementContext& context = step.context;
  const Direction crossing = perpendicular(direction);
  for (int k = 0; k < static_cast<int>(word.size()); ++k) {
    if (context.aborted) return true;
    const Cell cell = first.moved(direction, k);
    GridRun run = readRun(context.grid, context.area, cell, crossing, false, true);
    if (run.length() < 2 || cell == through) continue;
    run.text[static_cast<size_t>(run.position - 1)] = word[static_cast<size_t>(k)];
    step.panel.showText(kPatternLine, run.text);
    ShortText whole = run.text;
    SlotLookup result = step.slots.findWord(whole, true);
    if (failed(result, context) && !context.aborted && run.length() >= 3) {
      RunSlot piece{run.text, run.position};
      if (cutRandomPiece(piece, step.random)) {
        step.panel.showText(kPatternLine, piece.text);
        result = step.slots.findWord(piece.text, true);
      }
    }
    if (failed(result, context)) return true;
  }
  return false;
}

// The longest dictionary word through each letter of the grid word that
// starts at `start`, laid across it; updates the best addition of the step.
void extendAcrossWord(DictionaryStep& step, Cell start, Direction direction, int length,
                      DictionaryAddition& best) {
  PlacementContext& context = step.context;
  const Direction crossing = perpendicular(direction);
  for (int k = 0; k < length && !context.aborted; ++k) {
    const Cell cell = start.moved(direction, k);
    if (!context.area.contains(cell)) continue;
    const GridRun run = readRun(context.grid, context.area, cell, crossing, false, true);
    if (run.length() < 2 || !hasBlank(run.text)) continue;

    RunSlot slot{run.text, run.position};
    ShortText pattern = slot.text;
    int tries = step.random.random(3) + 2;
    for (;;) {
      if (slot.length() <= best.length()) break;
      step.panel.showText(kPatternLine, pattern);
      if (failed(step.slots.findWord(pattern, false), context)) break;
      step.panel.showText(kCheckedWordLine, pattern);
      const Cell first = cell.moved(crossing, 1 - slot.position);
      const bool fails = crossingsFail(step, pattern, first, crossing, cell);
      step.panel.clearLine(kCheckedWordLine);
      if (!fails) {
        best = {pattern, first, crossing};
        step.panel.showText(kBestWordLine, pattern);
        break;
      }
      if (context.aborted) break;
      if (!shortenSlot(slot, best.length(), tries, step.random)) break;
      // A slot of letters only would add nothing but its end markers.
      if (!hasBlank(slot.text)) break;
      pattern = slot.text;
    }
    step.panel.clearLine(kPatternLine);
  }
}

}  // namespace

ListAddition findListAddition(PlacementContext& context) {
  ListAddition best;
  for (const Direction direction : kDirections) {
    forEachWordStart(context, direction, [&](Cell start, const ShortText& word) {
      if (word.size() >= 2) bestCrossingOfWord(context, start, direction, word, best);
      return true;
    });
  }
  return best;
}

void layListAddition(PlacementContext& context, const ListAddition& addition) {
  if (addition.entry == nullptr) return;
  ++addition.entry->useCount;
  placeWord(context, addition.firstCell, addition.direction, false, true, addition.entry->word);
}

DictionaryAddition findDictionaryAddition(DictionaryStep& step, int stepNumber) {
  PlacementContext& context = step.context;
  DictionaryAddition best;
  step.panel.write(kStepLine, std::to_string(stepNumber) + ". Verbesserung");
  const int height = areaHeight(context);
  const int increment = height > 0 ? 100 / (2 * height) : 0;
  int percent = 0;
  for (const Direction direction : kDirections) {
    const bool across = direction == Direction::Across;
    for (int row = 1; row <= height && !context.aborted; ++row) {
      step.panel.write(kPercentLine, std::to_string(percent) + "% gemacht  ");
      percent += increment;
      for (int column = 1; column <= areaWidth(context) && !context.aborted; ++column) {
        const ShortText word = editor::extractWord(context.grid, column, row, direction);
        if (word.empty()) continue;
        extendAcrossWord(step, Cell{row, column}, direction, static_cast<int>(word.size()), best);
        if (across) column += static_cast<int>(word.size()) - 1;
      }
    }
  }
  step.panel.clearLine(kBestWordLine);
  return best;
}

void layDictionaryAddition(PlacementContext& context, const DictionaryAddition& addition) {
  if (addition.word.empty()) return;
  placeWord(context, addition.firstCell, addition.direction, true, true, addition.word);
}

}  // namespace quiblox::fillin
