#include "puzzlefiles/ipuz_export.h"

#include <array>
#include <string>
#include <vector>

#include "puzzle/definition_pairing.h"
#include "puzzle/words.h"
#include "platform/cp437.h"

namespace quiblox::puzzlefiles {
namespace {

using editor::DefinitionPairing;
using editor::Grid;

bool isBlocked(char c) { return !editor::isGridLetter(c) && c != editor::kBlankCell; }

// Where a clue of the clues-in-grid layout stands, seen from its word's
// first letter: across words try left, above, below; down words above,
// left, right. A blocked cell takes one clue only.
struct Offset {
  int row, column;
};
constexpr std::array<Offset, 3> kAcrossPlaces = {{{0, -1}, {-1, 0}, {1, 0}}};
constexpr std::array<Offset, 3> kDownPlaces = {{{-1, 0}, {0, -1}, {0, 1}}};

struct Clue {
  int number = 0;                 // numbered layout
  int row = 0, column = 0;        // clues-in-grid: its blocked cell, 0 for none
  std::string_view text;          // the node's text
};

class IpuzWriter {
 public:
  IpuzWriter(const editor::EditorState& state, IpuzLayout layout)
      : state_(state), grid_(state.wordGrid()), layout_(layout) {
    const editor::UsedExtent extent = editor::measureUsedExtent(grid_);
    rows_ = extent.height;
    columns_ = extent.width;
    numbers_.assign(static_cast<size_t>(rows_ * columns_), 0);
    taken_.assign(static_cast<size_t>(rows_ * columns_), false);
    collect();
  }

  bool empty() const { return rows_ == 0 || columns_ == 0; }
  int cluesWithoutPlace() const { return withoutPlace_; }

  std::string json(std::string_view title, bool withSolution) const {
    std::string out = "{\n";
    out += "  \"version\": \"http://ipuz.org/v2\",\n";
    if (layout_ == IpuzLayout::kNumbered) {
      out += "  \"kind\": [\"http://ipuz.org/crossword#1\"],\n";
    } else {
      out += "  \"kind\": [\"http://ipuz.org/crossword#1\", \"http://ipuz.org/crossword/arrowword#1\"],\n";
      out += "  \"clueplacement\": \"blocks\",\n";
    }
    out += "  \"title\": \"" + ipuzText(title) + "\",\n";
    out += "  \"origin\": \"QUIBLOX\",\n";
    out += "  \"block\": \"#\",\n";
    out += "  \"empty\": 0,\n";
    out += "  \"dimensions\": {\"width\": " + std::to_string(columns_) +
           ", \"height\": " + std::to_string(rows_) + "},\n";
    out += "  \"puzzle\": " + cells(false) + ",\n";
    if (withSolution) out += "  \"solution\": " + cells(true) + ",\n";
    out += "  \"clues\": {\n    \"Across\": " + clueList(across_) + ",\n    \"Down\": " +
           clueList(down_) + "\n  }\n}\n";
    return out;
  }

 private:
  size_t index(int row, int column) const {
    return static_cast<size_t>((row - 1) * columns_ + (column - 1));
  }

  // Pairs the words of both directions once, in reading order, and keeps
  // each clue with its number or its cell. The cells are visited in
  // reading order, the word across before the word down at each, as the
  // printed layout hands out its clue cells.
  void collect() {
    const DefinitionPairing across =
        editor::pairDefinitions(grid_, state_.definitions(true), true);
    const DefinitionPairing down = editor::pairDefinitions(grid_, state_.definitions(false), false);
    size_t nextAcross = 0, nextDown = 0;
    for (int row = 1; row <= rows_; ++row) {
      for (int column = 1; column <= columns_; ++column) {
        take(across, nextAcross, row, column, true);
        take(down, nextDown, row, column, false);
      }
    }
  }

  // The word of the pairing that starts at the cell, if it is the next.
  void take(const DefinitionPairing& pairing, size_t& next, int row, int column, bool across) {
    if (next >= pairing.words.size()) return;
    const editor::PairedWord& word = pairing.words[next];
    if (word.start.row != row || word.start.column != column) return;
    ++next;
    if (!word.node) return;
    Clue clue;
    clue.text = state_.definitions(across).nodeAt(*word.node)->text;
    if (layout_ == IpuzLayout::kNumbered) {
      clue.number = numberAt(row, column);
    } else {
      place(clue, row, column, across);
    }
    (across ? across_ : down_).push_back(clue);
  }

  // Numbers run in reading order of the start cells; a cell that starts
  // words both ways has one number. Across words are collected first and
  // down words later, so a down word's cell may need a number between
  // those already given: numbers are given by a scan of all start cells.
  int numberAt(int row, int column) {
    if (!numbered_) {
      numberStartCells();
      numbered_ = true;
    }
    return numbers_[index(row, column)];
  }

  void numberStartCells() {
    std::vector<bool> defined(static_cast<size_t>(rows_ * columns_), false);
    for (bool across : {true, false}) {
      const DefinitionPairing p = editor::pairDefinitions(grid_, state_.definitions(across), across);
      for (const editor::PairedWord& w : p.words)
        if (w.node && w.start.row <= rows_ && w.start.column <= columns_)
          defined[index(w.start.row, w.start.column)] = true;
    }
    int next = 0;
    for (size_t i = 0; i < defined.size(); ++i)
      if (defined[i]) numbers_[i] = ++next;
  }

  void place(Clue& clue, int row, int column, bool across) {
    for (const Offset& o : across ? kAcrossPlaces : kDownPlaces) {
      const int r = row + o.row, c = column + o.column;
      if (r < 1 || r > rows_ || c < 1 || c > columns_) continue;
      if (!isBlocked(grid_.at(r, c)) || taken_[index(r, c)]) continue;
      taken_[index(r, c)] = true;
      clue.row = r;
      clue.column = c;
      return;
    }
    ++withoutPlace_;
  }

  std::string cells(bool solution) const {
    std::string out = "[";
    for (int r = 1; r <= rows_; ++r) {
      out += r == 1 ? "\n    [" : ",\n    [";
      for (int c = 1; c <= columns_; ++c) {
        if (c > 1) out += ", ";
        const char cell = grid_.at(r, c);
        if (isBlocked(cell)) {
          out += "\"#\"";
        } else if (solution) {
          out += editor::isGridLetter(cell) ? std::string("\"") + cell + "\"" : "null";
        } else {
          out += std::to_string(numbers_[index(r, c)]);
        }
      }
      out += "]";
    }
    out += "\n  ]";
    return out;
  }

  std::string clueList(const std::vector<Clue>& clues) const {
    std::string out = "[";
    bool first = true;
    for (const Clue& clue : clues) {
      out += first ? "\n      " : ",\n      ";
      first = false;
      const std::string text = "\"" + ipuzText(clue.text) + "\"";
      if (layout_ == IpuzLayout::kNumbered) {
        out += "[" + std::to_string(clue.number) + ", " + text + "]";
      } else if (clue.row == 0) {
        out += "{\"clue\": " + text + "}";
      } else {
        out += "{\"clue\": " + text + ", \"location\": [" + std::to_string(clue.column - 1) + ", " +
               std::to_string(clue.row - 1) + "]}";
      }
    }
    out += first ? "]" : "\n    ]";
    return out;
  }

  const editor::EditorState& state_;
  const Grid& grid_;
  IpuzLayout layout_;
  int rows_ = 0, columns_ = 0;
  std::vector<int> numbers_;
  std::vector<bool> taken_;
  bool numbered_ = false;
  int withoutPlace_ = 0;
  std::vector<Clue> across_, down_;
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

IpuzExport exportIpuz(const editor::EditorState& state, std::string_view titleCp437,
                      IpuzLayout layout, bool withSolution) {
  IpuzWriter writer(state, layout);
  IpuzExport result;
  if (writer.empty()) return result;
  result.json = writer.json(titleCp437, withSolution);
  result.cluesWithoutPlace = writer.cluesWithoutPlace();
  return result;
}

}  // namespace quiblox::puzzlefiles
