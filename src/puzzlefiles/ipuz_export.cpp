#include "puzzlefiles/ipuz_export.h"

#include <array>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "puzzlefiles/finished_model.h"

namespace quiblox::puzzlefiles {
namespace {

Layout layoutOf(IpuzLayout layout) {
  switch (layout) {
    case IpuzLayout::kCluesInGrid: return Layout::ClueInGrid;
    case IpuzLayout::kCoordinates: return Layout::Coordinates;
    case IpuzLayout::kNumbered: break;
  }
  return Layout::Numbered;
}

// [column, row] from 0 at the top left.
std::string position(int row, int column) {
  return "[" + std::to_string(column - 1) + ", " + std::to_string(row - 1) + "]";
}

// The puzzle as the finished puzzle's model sees it: numbers, clue cells
// and every clue's word are the printed puzzle's.
class IpuzWriter {
 public:
  IpuzWriter(const FinishedModel& model, IpuzLayout layout) : model_(model), layout_(layout) {}

  std::string json(std::string_view title, bool withSolution) const {
    std::string out = "{\n";
    out += "  \"version\": \"http://ipuz.org/v2\",\n";
    if (layout_ == IpuzLayout::kCluesInGrid) {
      out +=
          "  \"kind\": [\"http://ipuz.org/crossword#1\", "
          "\"http://ipuz.org/crossword/arrowword#1\"],\n";
      out += "  \"clueplacement\": \"blocks\",\n";
    } else {
      out += "  \"kind\": [\"http://ipuz.org/crossword#1\"],\n";
    }
    out += "  \"title\": \"" + ipuzText(title) + "\",\n";
    out += "  \"origin\": \"QUIBLOX\",\n";
    out += "  \"block\": \"#\",\n";
    out += "  \"empty\": 0,\n";
    out += "  \"dimensions\": {\"width\": " + std::to_string(model_.columns) +
           ", \"height\": " + std::to_string(model_.rows) + "},\n";
    out += "  \"puzzle\": " + cells(false) + ",\n";
    if (withSolution) out += "  \"solution\": " + cells(true) + ",\n";
    out += "  \"clues\": {\n    \"Across\": " + clueList(model_.across) +
           ",\n    \"Down\": " + clueList(model_.down) + "\n  }\n}\n";
    return out;
  }

 private:
  // A blocked cell is a block in both grids; a blank cell is no part of the
  // puzzle's shape (null, an omitted cell); a letter cell is open, with its
  // number where the layout numbers it, and its letter in the solution.
  std::string cells(bool solution) const {
    std::string out = "[";
    for (int r = 1; r <= model_.rows; ++r) {
      out += r == 1 ? "\n    [" : ",\n    [";
      for (int c = 1; c <= model_.columns; ++c) {
        if (c > 1) out += ", ";
        const char cell = model_.grid.at(r, c);
        if (model_.blocked(r, c)) {
          out += "\"#\"";
        } else if (!editor::isGridLetter(cell)) {
          out += "null";
        } else if (solution) {
          out += std::string("\"") + cell + "\"";
        } else {
          out += std::to_string(layout_ == IpuzLayout::kCoordinates ? 0 : model_.numbers.at(r, c));
        }
      }
      out += "]";
    }
    out += "\n  ]";
    return out;
  }

  static std::string wordCells(const FinishedClue& clue) {
    std::string out = "[";
    for (int i = 0; i < clue.length; ++i) {
      if (i > 0) out += ", ";
      out += clue.direction == Direction::Across ? position(clue.row, clue.column + i)
                                                 : position(clue.row + i, clue.column);
    }
    return out + "]";
  }

  // The numbered layout lists [number, clue]; the others a clue object
  // with its word's cells, labelled with the start cell's coordinates in
  // the coordinate layout, numbered in the clues-in-grid layout and placed
  // in its clue cell where the printed puzzle has one.
  std::string clueList(const std::vector<FinishedClue>& clues) const {
    std::string out = "[";
    bool first = true;
    for (const FinishedClue& clue : clues) {
      out += first ? "\n      " : ",\n      ";
      first = false;
      const std::string text = "\"" + ipuzText(clue.text) + "\"";
      if (layout_ == IpuzLayout::kNumbered) {
        out += "[" + std::to_string(clue.number) + ", " + text + "]";
        continue;
      }
      if (layout_ == IpuzLayout::kCoordinates) {
        out +=
            "{\"label\": \"" + ipuzText(columnLabel(clue.column)) + std::to_string(clue.row) + "\"";
      } else {
        out += "{\"number\": " + std::to_string(clue.number);
      }
      out += ", \"clue\": " + text + ", \"cells\": " + wordCells(clue);
      if (clue.clueRow != 0) out += ", \"location\": " + position(clue.clueRow, clue.clueColumn);
      out += "}";
    }
    out += first ? "]" : "\n    ]";
    return out;
  }

  const FinishedModel& model_;
  IpuzLayout layout_;
};

}  // namespace

std::string ipuzText(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) {
    const auto byte = static_cast<uint8_t>(ch);
    if (ch == '|') continue;
    if (byte < 32 || byte == 127) {
      out += ' ';
    } else if (ch == '&') {
      out += "&amp;";
    } else if (ch == '<') {
      out += "&lt;";
    } else if (ch == '>') {
      out += "&gt;";
    } else if (ch == '"') {
      out += "\\\"";
    } else if (ch == '\\') {
      out += "\\\\";
    } else {
      cp437::appendUtf8(out, cp437::glyph(byte));
    }
  }
  return out;
}

IpuzExport exportIpuz(const editor::Puzzle& puzzle, std::string_view titleCp437, IpuzLayout layout,
                      bool withSolution) {
  const editor::Grid& grid = puzzle.wordGrid();
  const FinishedPuzzle finished{
      grid, puzzle.definitions(Direction::Across), puzzle.definitions(Direction::Down), {}};
  FinishedModel model(grid, layoutOf(layout));
  prepareFinishedModel(model, finished);
  IpuzExport result;
  if (model.rows == 0 || model.columns == 0) return result;
  result.json = IpuzWriter(model, layout).json(titleCp437, withSolution);
  result.cluesWithoutPlace = model.cluesWithoutPlace;
  return result;
}

}  // namespace quiblox::puzzlefiles
