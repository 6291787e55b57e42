#include "puzzlefiles/finished_model.h"

#include <array>
#include <initializer_list>

#include "puzzle/definition_pairing.h"
#include "puzzle/words.h"

namespace quiblox::puzzlefiles {
namespace {

int wordLength(const editor::Grid& grid, int row, int column, Direction direction) {
  int length = 0;
  while (grid.letterAt(row, column)) {
    ++length;
    (direction == Direction::Across ? column : row) += 1;
  }
  return length;
}

// Every word start of one direction with the clue its node gives, paired
// once for the whole model, in reading order.
void collectClues(FinishedModel& model, const editor::DefinitionList& list, Direction direction) {
  const bool across = direction == Direction::Across;
  CellTable<ShortText>& atCell = across ? model.acrossClue : model.downClue;
  std::vector<FinishedClue>& clues = across ? model.across : model.down;
  const editor::DefinitionPairing pairing = editor::pairDefinitions(model.grid, list, direction);
  for (const editor::PairedWord& word : pairing.words) {
    if (!word.node) continue;
    ShortText text = printableClue(list.nodeAt(*word.node)->text);
    if (text.empty()) continue;
    FinishedClue clue;
    clue.direction = direction;
    clue.row = word.start.row;
    clue.column = word.start.column;
    clue.length = wordLength(model.grid, clue.row, clue.column, direction);
    clue.text = text;
    atCell.at(clue.row, clue.column) = std::move(text);
    clues.push_back(std::move(clue));
  }
}

// Numbers run 1, 2, 3 ... in reading order of the start cells; a cell that
// starts a defined word both ways carries one number for both. Kept in 16
// bits: a full grid has far more than 255 numbered words.
void numberWords(FinishedModel& model) {
  uint16_t next = 0;
  for (int row = 1; row <= model.rows; ++row) {
    for (int column = 1; column <= model.columns; ++column) {
      const bool across = !model.acrossClue.at(row, column).empty();
      const bool down = !model.downClue.at(row, column).empty();
      if (across || down) model.numbers.at(row, column) = ++next;
    }
  }
  for (std::vector<FinishedClue>* clues : {&model.across, &model.down}) {
    for (FinishedClue& clue : *clues) clue.number = model.numbers.at(clue.row, clue.column);
  }
}

// The first free blocked cell of up to three candidates gets the mark.
struct Candidate {
  bool possible;
  int row;
  int column;
  char mark;
};

bool placeMark(FinishedModel& model, std::initializer_list<Candidate> candidates,
               FinishedClue& clue) {
  for (const Candidate& place : candidates) {
    if (!place.possible || !model.blocked(place.row, place.column)) continue;
    if (model.marks.at(place.row, place.column) != 0) continue;
    model.marks.at(place.row, place.column) = place.mark;
    model.cellClue.at(place.row, place.column) = clue.text;
    clue.clueRow = place.row;
    clue.clueColumn = place.column;
    clue.mark = place.mark;
    return true;
  }
  return false;
}

// Cells in reading order, at each the word across before the word down:
// an across word beside a blocked cell takes it before a down word can.
void placeClueMarks(FinishedModel& model, bool placeable) {
  size_t nextAcross = 0, nextDown = 0;
  for (int d = 1; d <= model.rows; ++d) {
    for (int c = 1; c <= model.columns; ++c) {
      if (nextAcross < model.across.size() && model.across[nextAcross].row == d &&
          model.across[nextAcross].column == c) {
        FinishedClue& clue = model.across[nextAcross++];
        if (!placeable || !placeMark(model,
                                     {{c > 1, d, c - 1, kMarkAcrossRight},
                                      {d > 1, d - 1, c, kMarkAcrossBelow},
                                      {d < model.rows, d + 1, c, kMarkAcrossAbove}},
                                     clue)) {
          ++model.cluesWithoutPlace;
        }
      }
      if (nextDown < model.down.size() && model.down[nextDown].row == d &&
          model.down[nextDown].column == c) {
        FinishedClue& clue = model.down[nextDown++];
        if (!placeable || !placeMark(model,
                                     {{d > 1, d - 1, c, kMarkDownBelow},
                                      {c > 1, d, c - 1, kMarkDownRight},
                                      {c < model.columns, d, c + 1, kMarkDownLeft}},
                                     clue)) {
          ++model.cluesWithoutPlace;
        }
      }
    }
  }
}

}  // namespace

std::optional<Layout> layoutOf(char letter) {
  switch (letter) {
    case 'I': return Layout::Coordinates;
    case 'S': return Layout::ClueInGrid;
    case 'Z': return Layout::Numbered;
    default: return std::nullopt;
  }
}

bool FinishedModel::blocked(int row, int column) const {
  const char c = grid.at(row, column);
  return !editor::isGridLetter(c) && c != editor::kBlankCell;
}

std::vector<char> FinishedModel::arrowsInto(int d, int c) const {
  const auto markAt = [this](bool inside, int row, int column) {
    return inside ? marks.at(row, column) : '\0';
  };
  const std::array<std::pair<bool, char>, 6> tests = {{
      {markAt(c > 1, d, c - 1) == kMarkAcrossRight, kMarkAcrossRight},
      {markAt(d > 1, d - 1, c) == kMarkAcrossBelow, kMarkAcrossBelow},
      {markAt(d < rows, d + 1, c) == kMarkAcrossAbove, kMarkAcrossAbove},
      {markAt(c > 1, d, c - 1) == kMarkDownRight, kMarkDownRight},
      {markAt(d > 1, d - 1, c) == kMarkDownBelow, kMarkDownBelow},
      {markAt(c < columns, d, c + 1) == kMarkDownLeft, kMarkDownLeft},
  }};
  std::vector<char> arrows;
  for (const auto& [holds, mark] : tests)
    if (holds) arrows.push_back(mark);
  return arrows;
}

ShortText printableClue(std::string_view text) {
  ShortText printable(text);
  bool anything = false;
  for (char& c : printable) {
    if (byteOf(c) < 32 || byteOf(c) == 127) c = ' ';
    if (c != ' ' && c != '|') anything = true;
  }
  return anything ? printable : ShortText{};
}

ShortText clueWithoutMarks(std::string_view clue) {
  ShortText text;
  for (char c : clue) {
    if (c != '|') text.push_back(c);
  }
  return text;
}

void prepareFinishedModel(FinishedModel& model, const FinishedPuzzle& puzzle,
                          bool clueCellsPlaceable) {
  const editor::UsedExtent extent = editor::measureUsedExtent(model.grid);
  model.rows = extent.height;
  model.columns = extent.width;
  collectClues(model, puzzle.across, Direction::Across);
  collectClues(model, puzzle.down, Direction::Down);
  // Every layout numbers its start cells: the numbered layout prints the
  // numbers, the others hand them to the ipuz export.
  numberWords(model);
  if (model.layout == Layout::ClueInGrid) placeClueMarks(model, clueCellsPlaceable);
}

ShortText columnLabel(int column) {
  const int index = column - 1;
  ShortText label;
  if (index >= 26) label.push_back(static_cast<char>('a' + index / 26 - 1));
  label.push_back(static_cast<char>('A' + index % 26));
  return label;
}

}  // namespace quiblox::puzzlefiles
