#include "page_drawing.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <hyphen.h>
#include <pango/pangocairo.h>
#include <stdio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/cp437.h"

namespace quiblox::printtool {
namespace {

using puzzlefiles::FinishedClue;
using puzzlefiles::FinishedModel;
using puzzlefiles::Layout;

constexpr const char* kFamily = "DejaVu Sans";
constexpr double kMargin = 15 * kMillimetre;
constexpr double kTitleSize = 15;
constexpr double kHeaderGap = 10;
constexpr double kFooterSize = 7.5;
constexpr double kFooterRoom = 14;  // kept free above the bottom margin
constexpr double kListSize = 8.5;
constexpr double kHeadingSize = 10;
constexpr double kEntryGap = 1.6;
constexpr double kHeadingGap = 5;
constexpr double kGutter = 12;
constexpr double kGridToList = 14;
constexpr double kLineWidth = 0.5;
constexpr double kLabelSize = 7.5;
constexpr double kLabelRoomAcross = 16;  // coordinate layout: row numbers on both sides
constexpr double kLabelRoomDown = 12;    // column letters above and below
constexpr double kClueShade = 0.85;
// Cell sizes: what the grid is drawn with when the page has room, and the
// smallest size still comfortable to write in; below it the grid is split.
constexpr double kPreferredCell = 8 * kMillimetre;
constexpr double kSmallestCell = 5 * kMillimetre;
constexpr double kPreferredClueCell = 16 * kMillimetre;
constexpr double kSmallestClueCell = 10 * kMillimetre;
constexpr double kSmallestSolutionCell = 4 * kMillimetre;
// Clue text inside a clue cell: from this size down to the smallest
// legible one before a clue is moved under the grid.
constexpr double kLargestClueText = 8;
constexpr double kSmallestClueText = 4.5;
constexpr double kClueTextStep = 0.25;
constexpr double kClueCellPadding = 1.2;
constexpr double kSheetGap = 18;  // between pages in one PNG or SVG image
constexpr const char* kHyphenationPatterns = "/usr/share/hyphen/hyph_de_DE.dic";

// --- Text -------------------------------------------------------------------

// A letter of a word, for hyphenation: its Latin-1 lower case, 0 for none.
unsigned char latin1Lower(uint8_t cp437Byte) {
  const char32_t g = cp437::glyph(cp437Byte);
  if (g >= 'A' && g <= 'Z') return static_cast<unsigned char>(g + 32);
  if (g >= 'a' && g <= 'z') return static_cast<unsigned char>(g);
  if (g >= 0xC0 && g <= 0xFF && g != 0xD7 && g != 0xF7) {
    return static_cast<unsigned char>(g >= 0xC0 && g <= 0xDE && g != 0xDF ? g + 0x20 : g);
  }
  return 0;
}

}  // namespace

// The patterns file holds some 78,000 patterns, and libhyphen takes
// seconds to build its machine from all of them. A pattern can only ever
// match inside a word whose letters hold the pattern's letters, so the
// machine is built from just the patterns that occur in the words to be
// hyphenated: the same hyphenation, from a few hundred patterns.
class Hyphenation {
 public:
  explicit Hyphenation(const std::vector<std::string>& cp437Texts) {
    std::set<std::string> pieces;
    for (const std::string& text : cp437Texts) {
      std::string word;
      for (size_t i = 0; i <= text.size(); ++i) {
        const unsigned char letter = i < text.size() ? latin1Lower(byteOf(text[i])) : 0;
        if (letter) {
          word.push_back(static_cast<char>(letter));
          continue;
        }
        for (size_t from = 0; from < word.size(); ++from)
          for (size_t length = 1; from + length <= word.size(); ++length)
            pieces.insert(word.substr(from, length));
        word.clear();
      }
    }
    if (pieces.empty()) return;
    FILE* patterns = std::fopen(kHyphenationPatterns, "r");
    if (!patterns) return;
    std::string chosen;
    char line[512];
    bool first = true;
    while (std::fgets(line, sizeof line, patterns)) {
      const std::string_view text(line);
      // The character set (first line) and the directives (capitals) go
      // along; comments do not.
      if (first || (line[0] >= 'A' && line[0] <= 'Z')) {
        chosen += text;
        first = false;
        continue;
      }
      if (line[0] == '#' || line[0] == '%' || line[0] == '\n') continue;
      std::string letters;
      for (char c : text.substr(0, text.find_first_of("/\r\n"))) {
        if ((c < '0' || c > '9') && c != '.') letters.push_back(c);
      }
      if (!letters.empty() && pieces.count(letters)) chosen += text;
    }
    std::fclose(patterns);
    FILE* memory = ::fmemopen(chosen.data(), chosen.size(), "r");
    if (!memory) return;
    dict_ = hnj_hyphen_load_file(memory);
    std::fclose(memory);
  }
  ~Hyphenation() {
    if (dict_) hnj_hyphen_free(dict_);
  }
  Hyphenation(const Hyphenation&) = delete;
  Hyphenation& operator=(const Hyphenation&) = delete;

  // The places inside a word (Latin-1, lower case) after which it may be
  // broken: true at index i means a break between letters i and i + 1.
  std::vector<bool> points(const std::string& word) const {
    std::vector<bool> result(word.size(), false);
    if (!dict_ || word.size() < 4) return result;
    std::vector<char> hyphens(word.size() + 5, '0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    if (hnj_hyphen_hyphenate3(dict_, word.data(), static_cast<int>(word.size()), hyphens.data(),
                              nullptr, &rep, &pos, &cut, 2, 2, 2, 2) == 0) {
      for (size_t i = 0; i + 1 < word.size(); ++i) {
        // A point that changes the spelling (old orthography's ck -> k-k)
        // is left out: the word is only ever broken as it is written.
        const bool replaced = rep && rep[i];
        result[i] = (hyphens[i] & 1) && !replaced;
      }
    }
    if (rep) {
      for (size_t i = 0; i < word.size(); ++i) std::free(rep[i]);
      std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    return result;
  }

 private:
  HyphenDict* dict_ = nullptr;
};

void HyphenationDeleter::operator()(Hyphenation* hyphenation) const { delete hyphenation; }

HyphenationPtr hyphenationFor(const std::vector<std::string>& cp437Texts) {
  return HyphenationPtr(new Hyphenation(cp437Texts));
}

namespace {

constexpr char32_t kSoftHyphen = 0xAD;
constexpr char32_t kNoBreakSpace = 0xA0;

std::string utf8Of(std::string_view cp437Text) {
  std::string out;
  for (char c : cp437Text) cp437::appendUtf8(out, cp437::glyph(byteOf(c)));
  return out;
}

}  // namespace

std::string pageText(std::string_view text, const Hyphenation* hyphenation) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const uint8_t byte = byteOf(text[i]);
    if (text[i] == '|') {
      // The author's break mark: a place to break with a hyphen.
      const bool inWord = i > 0 && i + 1 < text.size() && latin1Lower(byteOf(text[i - 1])) &&
                          latin1Lower(byteOf(text[i + 1]));
      if (inWord) cp437::appendUtf8(out, kSoftHyphen);
      ++i;
      continue;
    }
    if (!latin1Lower(byte)) {
      cp437::appendUtf8(out, byte < 32 || byte == 127 ? U' ' : cp437::glyph(byte));
      ++i;
      continue;
    }
    size_t end = i;
    std::string lower;
    while (end < text.size() && latin1Lower(byteOf(text[end]))) {
      lower.push_back(static_cast<char>(latin1Lower(byteOf(text[end]))));
      ++end;
    }
    const std::vector<bool> points =
        hyphenation ? hyphenation->points(lower) : std::vector<bool>(lower.size());
    for (size_t k = i; k < end; ++k) {
      cp437::appendUtf8(out, cp437::glyph(byteOf(text[k])));
      if (points[k - i]) cp437::appendUtf8(out, kSoftHyphen);
    }
    i = end;
  }
  return out;
}

namespace {

struct LayoutUnref {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using TextLayout = std::unique_ptr<PangoLayout, LayoutUnref>;

double toPoints(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }
int toPango(double points) { return static_cast<int>(std::lround(points * PANGO_SCALE)); }

struct TextStyle {
  double size = kListSize;
  bool bold = false;
  double width = -1;  // wrap width in points; -1: one line
  PangoAlignment align = PANGO_ALIGN_LEFT;
  size_t boldPrefix = 0;  // bytes at the start set bold
  double hangingIndent = 0;
  bool breakAnywhere = false;  // a word wider than the line is broken where it must
};

// One pango context for measuring and drawing: metrics unhinted, so that a
// page measures the same for PDF, SVG and PNG at any resolution.
class Typesetter {
 public:
  Typesetter() {
    context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    for (bool bold : {false, true}) {
      PangoFontDescription*& font = bold ? bold_ : regular_;
      font = pango_font_description_new();
      pango_font_description_set_family(font, kFamily);
      pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    }
  }
  ~Typesetter() {
    pango_font_description_free(regular_);
    pango_font_description_free(bold_);
    g_object_unref(context_);
  }
  Typesetter(const Typesetter&) = delete;
  Typesetter& operator=(const Typesetter&) = delete;

  TextLayout layout(const std::string& utf8, const TextStyle& style) const {
    TextLayout layout(pango_layout_new(context_));
    PangoFontDescription* font = pango_font_description_copy(style.bold ? bold_ : regular_);
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    if (style.width > 0) {
      pango_layout_set_width(layout.get(), toPango(style.width));
      pango_layout_set_wrap(layout.get(),
                            style.breakAnywhere ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
    }
    pango_layout_set_alignment(layout.get(), style.align);
    if (style.hangingIndent > 0)
      pango_layout_set_indent(layout.get(), -toPango(style.hangingIndent));
    if (style.boldPrefix > 0) {
      PangoAttrList* attributes = pango_attr_list_new();
      PangoAttribute* bold = pango_attr_weight_new(PANGO_WEIGHT_BOLD);
      bold->start_index = 0;
      bold->end_index = static_cast<guint>(style.boldPrefix);
      pango_attr_list_insert(attributes, bold);
      pango_layout_set_attributes(layout.get(), attributes);
      pango_attr_list_unref(attributes);
    }
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
    return layout;
  }

 private:
  PangoContext* context_ = nullptr;
  PangoFontDescription* regular_ = nullptr;
  PangoFontDescription* bold_ = nullptr;
};

struct Size {
  double width = 0, height = 0;
};

Size sizeOf(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {toPoints(logical.width), toPoints(logical.height)};
}

// The coordinates of a cell as the coordinate layout labels it: B3.
std::string cellName(int row, int column) {
  return utf8Of(puzzlefiles::columnLabel(column)) + std::to_string(row);
}

}  // namespace

// --- The plan ---------------------------------------------------------------

struct PuzzlePages::Plan {
  struct Placed {
    TextLayout layout;
    double x = 0, y = 0;
    double shade = 0;  // 0: black text
  };
  struct GridPart {
    int firstRow = 1, lastRow = 0, firstColumn = 1, lastColumn = 0;
    double x = 0, y = 0;  // top left of the part's first cell
    bool solution = false;
  };
  struct Page {
    std::vector<GridPart> grids;
    std::vector<Placed> texts;
  };
  // The clue of a clue cell, fitted; or its cell's name when it is listed
  // under the grid instead.
  struct CellText {
    TextLayout layout;
    double dx = 0, dy = 0;  // from the cell's top left
  };

  Plan(const FinishedModel& modelIn, const PageOptions& optionsIn)
      : model(modelIn), options(optionsIn) {}

  const FinishedModel& model;
  PageOptions options;
  Typesetter type;
  double cell = kPreferredCell;
  double solutionCell = kPreferredCell;
  std::vector<Page> pages;
  std::map<std::pair<int, int>, CellText> cellTexts;
  std::vector<std::pair<int, int>> listedBelow;  // clue cells whose clue did not fit
  mutable HyphenationPtr listHyphenation_;

  double contentWidth() const { return options.paper.width - 2 * kMargin; }
  double contentBottom() const { return options.paper.height - kMargin - kFooterRoom; }
  bool coordinates() const { return model.layout == Layout::Coordinates; }
  bool clueInGrid() const { return model.layout == Layout::ClueInGrid; }
  double labelRoomAcross() const { return coordinates() ? kLabelRoomAcross : 0; }
  double labelRoomDown() const { return coordinates() ? kLabelRoomDown : 0; }

  // A new page with the header; answers where the content starts.
  double newPage(const std::string& heading) {
    pages.emplace_back();
    TextStyle title;
    title.size = kTitleSize;
    title.bold = true;
    title.width = contentWidth();
    std::string text = options.title;
    Placed placed{type.layout(text, title), kMargin, kMargin};
    const double height = sizeOf(placed.layout.get()).height;
    pages.back().texts.push_back(std::move(placed));
    double y = kMargin + height;
    if (!heading.empty()) {
      TextStyle sub;
      sub.size = kListSize;
      sub.width = contentWidth();
      Placed line{type.layout(heading, sub), kMargin, y + 1};
      y += 1 + sizeOf(line.layout.get()).height;
      pages.back().texts.push_back(std::move(line));
    }
    return y + kHeaderGap;
  }

  // The grid's cell size for the room of one page, between the preferred
  // and the smallest size; the number of parts across and down it is split
  // into when even the smallest is too large.
  struct Fit {
    double cell;
    int partsAcross = 1, partsDown = 1;
  };
  Fit fitGrid(double preferred, double smallest, double roomWidth, double roomHeight) const {
    const int rows = std::max(model.rows, 1), columns = std::max(model.columns, 1);
    const double byWidth = (roomWidth - 2 * labelRoomAcross()) / columns;
    const double byHeight = (roomHeight - 2 * labelRoomDown()) / rows;
    Fit fit{std::min({preferred, byWidth, byHeight})};
    if (fit.cell >= smallest) return fit;
    fit.cell = smallest;
    const int columnsPerPage =
        std::max(1, static_cast<int>((roomWidth - 2 * labelRoomAcross()) / smallest));
    const int rowsPerPage =
        std::max(1, static_cast<int>((roomHeight - 2 * labelRoomDown()) / smallest));
    fit.partsAcross = (columns + columnsPerPage - 1) / columnsPerPage;
    fit.partsDown = (rows + rowsPerPage - 1) / rowsPerPage;
    return fit;
  }

  // Places the grid (split when it must be) from the top of the current
  // page on; answers where the grid ends on the last page it uses.
  double placeGrid(double top, const Fit& fit, bool solution, const std::string& heading) {
    const int rows = model.rows, columns = model.columns;
    const int partRows = (rows + fit.partsDown - 1) / fit.partsDown;
    const int partColumns = (columns + fit.partsAcross - 1) / fit.partsAcross;
    const int parts = fit.partsAcross * fit.partsDown;
    double bottom = top;
    int part = 0;
    for (int down = 0; down < fit.partsDown; ++down) {
      for (int across = 0; across < fit.partsAcross; ++across) {
        GridPart g;
        g.firstRow = 1 + down * partRows;
        g.lastRow = std::min(rows, g.firstRow + partRows - 1);
        g.firstColumn = 1 + across * partColumns;
        g.lastColumn = std::min(columns, g.firstColumn + partColumns - 1);
        g.solution = solution;
        double y = top;
        if (part > 0 || parts > 1) {
          const std::string partHeading =
              (heading.empty() ? std::string() : heading + " \u2013 ") + "Gitter, Teil " +
              std::to_string(part + 1) + " von " + std::to_string(parts) + ": Zeilen " +
              std::to_string(g.firstRow) + "\u2013" + std::to_string(g.lastRow) + ", Spalten " +
              utf8Of(puzzlefiles::columnLabel(g.firstColumn)) + "\u2013" +
              utf8Of(puzzlefiles::columnLabel(g.lastColumn));
          if (part > 0) {
            y = newPage(partHeading);
          } else {
            // The first part shares the page's header: its heading goes
            // under the title already placed.
            TextStyle sub;
            sub.width = contentWidth();
            Placed line{type.layout(partHeading, sub), kMargin, top - kHeaderGap + 1};
            y = top + sizeOf(line.layout.get()).height;
            pages.back().texts.push_back(std::move(line));
          }
        }
        const double width = (g.lastColumn - g.firstColumn + 1) * fit.cell + 2 * labelRoomAcross();
        g.x = kMargin + (contentWidth() - width) / 2 + labelRoomAcross();
        g.y = y + labelRoomDown();
        bottom = g.y + (g.lastRow - g.firstRow + 1) * fit.cell + labelRoomDown();
        pages.back().grids.push_back(g);
        ++part;
      }
    }
    return bottom;
  }

  // Items of a list flowing in columns from `top` on, over further pages.
  struct Item {
    TextLayout layout;
    double height = 0;
    bool heading = false;
  };
  void flow(std::vector<Item>& items, double top, int columnCount) {
    const double width = (contentWidth() - (columnCount - 1) * kGutter) / columnCount;
    int column = 0;
    double y = top;
    bool freshPage = false;  // the room is a whole page under its header
    for (size_t i = 0; i < items.size(); ++i) {
      Item& item = items[i];
      const double before = item.heading && y > top ? kHeadingGap : 0;
      // A heading stays with the entry under it.
      double needed = before + item.height;
      if (item.heading && i + 1 < items.size()) needed += kEntryGap + items[i + 1].height;
      if (y + needed > contentBottom() && !(y == top && freshPage)) {
        // Every column of the room shares its top: when not even that
        // holds the item, only a new page does.
        ++column;
        if (column == columnCount || y == top) {
          column = 0;
          top = newPage("Fortsetzung");
          freshPage = true;
        }
        y = top;
      }
      if (item.heading && y > top) y += kHeadingGap;
      Placed placed{std::move(item.layout), kMargin + column * (width + kGutter), y};
      pages.back().texts.push_back(std::move(placed));
      y += item.height + kEntryGap;
    }
  }

  Item item(const std::string& text, const TextStyle& style, bool heading = false) const {
    Item result;
    result.layout = type.layout(text, style);
    result.height = sizeOf(result.layout.get()).height;
    result.heading = heading;
    return result;
  }

  // An entry of a list: its number or label bold, tied to the first word.
  // An entry of a list: its number or label bold and tied to the first
  // word, the text wrapped at its blanks. A word wider than the column is
  // hyphenated, and broken anywhere only when even that is not enough.
  using EntryText = std::function<std::string(const Hyphenation*)>;
  Item entry(const std::string& label, const EntryText& textOf, double width) const {
    TextStyle style;
    style.width = width;
    style.boldPrefix = label.size();
    style.hangingIndent = 8;
    std::string line = label;
    cp437::appendUtf8(line, kNoBreakSpace);
    Item plain = item(line + textOf(nullptr), style);
    if (sizeOf(plain.layout.get()).width <= width + 0.01) return plain;
    const Hyphenation& hyphenation = listHyphenation();
    Item hyphenated = item(line + textOf(&hyphenation), style);
    if (sizeOf(hyphenated.layout.get()).width <= width + 0.01) return hyphenated;
    style.breakAnywhere = true;
    return item(line + textOf(&hyphenation), style);
  }

  // For the words of every clue, made when a list first needs it.
  const Hyphenation& listHyphenation() const {
    if (!listHyphenation_) {
      std::vector<std::string> clues;
      for (const Direction direction : kDirections)
        for (const FinishedClue& clue : model.clues(direction)) clues.push_back(clue.text);
      listHyphenation_ = hyphenationFor(clues);
    }
    return *listHyphenation_;
  }

  Item heading(const std::string& text) const {
    TextStyle style;
    style.size = kHeadingSize;
    style.bold = true;
    return item(text, style, true);
  }

  // A clue as a list sets it: without break marks and leading blanks.
  static ShortText listClue(const ShortText& clue) {
    ShortText text = puzzlefiles::clueWithoutMarks(clue);
    const size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? ShortText{} : text.substr(start);
  }

  std::vector<Item> numberedLists(double width) const {
    std::vector<Item> items;
    for (const Direction direction : kDirections) {
      items.push_back(heading(direction == Direction::Across ? "Waagrecht" : "Senkrecht"));
      for (const FinishedClue& clue : model.clues(direction)) {
        const ShortText text = listClue(clue.text);
        items.push_back(entry(
            std::to_string(clue.number),
            [&text](const Hyphenation* h) { return pageText(text, h); }, width));
      }
    }
    return items;
  }

  int blockedInRow(int row) const {
    int count = 0;
    for (int c = 1; c <= model.columns; ++c) count += model.blocked(row, c) ? 1 : 0;
    return count;
  }
  int blockedInColumn(int column) const {
    int count = 0;
    for (int r = 1; r <= model.rows; ++r) count += model.blocked(r, column) ? 1 : 0;
    return count;
  }

  // A line of the coordinate lists: the clues of a row or column, then
  // the number of its blocked cells.
  Item coordinateEntry(const std::string& label, const std::vector<ShortText>& clues, int blocked,
                       double width) const {
    const auto textOf = [&clues, blocked](const Hyphenation* h) {
      std::string text;
      for (const ShortText& clue : clues) text += pageText(clue, h) + " \u2013 ";
      return text + "(" + std::to_string(blocked) + ")";
    };
    return entry(label, textOf, width);
  }

  std::vector<Item> coordinateLists(double width) const {
    std::vector<Item> items;
    items.push_back(heading("Waagrecht"));
    for (int row = 1; row <= model.rows; ++row) {
      std::vector<ShortText> clues;
      for (const FinishedClue& clue : model.across)
        if (clue.row == row) clues.push_back(listClue(clue.text));
      items.push_back(coordinateEntry(std::to_string(row), clues, blockedInRow(row), width));
    }
    items.push_back(heading("Senkrecht"));
    for (int column = 1; column <= model.columns; ++column) {
      std::vector<ShortText> clues;
      for (const FinishedClue& clue : model.down)
        if (clue.column == column) clues.push_back(listClue(clue.text));
      items.push_back(coordinateEntry(utf8Of(puzzlefiles::columnLabel(column)), clues,
                                      blockedInColumn(column), width));
    }
    return items;
  }

  // Clue-in-grid: every clue fitted into its cell, wrapped with German
  // hyphenation, the font shrunk step by step; a clue that fits at no size
  // gets its cell's name instead and is listed under the grid.
  void fitClueCells() {
    cellTexts.clear();
    listedBelow.clear();
    const double inner = cell - 2 * kClueCellPadding;
    std::vector<std::string> clues;
    for (int r = 1; r <= model.rows; ++r)
      for (int c = 1; c <= model.columns; ++c)
        if (model.marks.at(r, c) != 0) clues.push_back(model.cellClue.at(r, c));
    const Hyphenation hyphenation(clues);
    for (int r = 1; r <= model.rows; ++r) {
      for (int c = 1; c <= model.columns; ++c) {
        if (model.marks.at(r, c) == 0) continue;
        const std::string text = pageText(model.cellClue.at(r, c), &hyphenation);
        CellText fitted;
        for (double size = kLargestClueText; size >= kSmallestClueText - 1e-9;
             size -= kClueTextStep) {
          TextStyle style;
          style.size = size;
          style.width = inner;
          style.align = PANGO_ALIGN_CENTER;
          TextLayout layout = type.layout(text, style);
          const Size s = sizeOf(layout.get());
          if (s.width <= inner + 0.01 && s.height <= inner + 0.01) {
            fitted.layout = std::move(layout);
            fitted.dy = (cell - s.height) / 2;
            break;
          }
        }
        if (!fitted.layout) {
          TextStyle style;
          style.size = kSmallestClueText + 1;
          style.width = inner;
          style.align = PANGO_ALIGN_CENTER;
          fitted.layout = type.layout("(" + cellName(r, c) + ")", style);
          fitted.dy = (cell - sizeOf(fitted.layout.get()).height) / 2;
          listedBelow.emplace_back(r, c);
        }
        fitted.dx = kClueCellPadding;
        cellTexts[{r, c}] = std::move(fitted);
      }
    }
  }

  std::vector<Item> belowGridList(double width) const {
    std::vector<Item> items;
    if (listedBelow.empty()) return items;
    items.push_back(heading("Definitionen, die ihr Feld nicht fasst"));
    for (const auto& [r, c] : listedBelow) {
      const ShortText text = listClue(model.cellClue.at(r, c));
      items.push_back(entry(
          cellName(r, c), [&text](const Hyphenation* h) { return pageText(text, h); }, width));
    }
    return items;
  }

  // Everything for one cell size of the puzzle's grid.
  void layOut(double preferred, double smallest) {
    pages.clear();
    double top = newPage("");
    const double roomHeight = contentBottom() - top;
    const Fit fit = fitGrid(preferred, smallest, contentWidth(), roomHeight);
    cell = fit.cell;
    if (clueInGrid()) fitClueCells();
    const double gridBottom = model.rows > 0 ? placeGrid(top, fit, false, "") : top;
    const int columnCount = model.layout == Layout::Numbered ? 3 : 2;
    const double width = (contentWidth() - (columnCount - 1) * kGutter) / columnCount;
    std::vector<Item> items = model.layout == Layout::Numbered      ? numberedLists(width)
                              : model.layout == Layout::Coordinates ? coordinateLists(width)
                                                                    : belowGridList(width);
    flow(items, gridBottom + kGridToList, columnCount);
    if (options.solution) {
      const double solutionTop = newPage("L\u00f6sung");
      const Fit solutionFit = fitGrid(std::min(preferred, kPreferredCell), kSmallestSolutionCell,
                                      contentWidth(), contentBottom() - solutionTop);
      solutionCell = solutionFit.cell;
      if (model.rows > 0) placeGrid(solutionTop, solutionFit, true, "L\u00f6sung");
    }
  }

  void addFooters() {
    if (pages.size() < 2) return;
    TextStyle style;
    style.size = kFooterSize;
    style.width = contentWidth();
    style.align = PANGO_ALIGN_RIGHT;
    for (size_t i = 0; i < pages.size(); ++i) {
      const std::string text =
          "Seite " + std::to_string(i + 1) + " von " + std::to_string(pages.size());
      Placed placed{type.layout(text, style), kMargin, 0};
      placed.y = options.paper.height - kMargin - sizeOf(placed.layout.get()).height;
      pages[i].texts.push_back(std::move(placed));
    }
  }

  void build() {
    if (clueInGrid()) {
      layOut(kPreferredClueCell, kSmallestClueCell);
    } else {
      // The grid gives up some of its size, down to three quarters, to
      // keep the lists on its page.
      const double roomHeight = contentBottom() - kMargin - kTitleSize * 1.3 - kHeaderGap;
      const double fitted = fitGrid(kPreferredCell, kSmallestCell, contentWidth(), roomHeight).cell;
      size_t fewest = 0;
      double best = fitted, last = fitted;
      for (double scale : {1.0, 0.9, 0.8, 0.75}) {
        last = std::max(kSmallestCell, fitted * scale);
        layOut(last, kSmallestCell);
        if (fewest == 0 || pages.size() < fewest) {
          fewest = pages.size();
          best = last;
        }
        if (pages.size() == 1) break;
      }
      if (last != best) layOut(best, kSmallestCell);
    }
    addFooters();
  }
};

namespace {

using Plan = PuzzlePages::Plan;

void fillRectangle(cairo_t* cr, double x, double y, double w, double h, double grey) {
  cairo_set_source_rgb(cr, grey, grey, grey);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void arrowHead(cairo_t* cr, double x, double y, double dx, double dy, double size) {
  // The tip at (x, y), pointing along (dx, dy).
  const double bx = x - dx * size, by = y - dy * size;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, bx - dy * size * 0.55, by + dx * size * 0.55);
  cairo_line_to(cr, bx + dy * size * 0.55, by - dx * size * 0.55);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The arrow of a word in its first cell, coming from the side of its clue
// cell and pointing the way the word runs.
void drawArrow(cairo_t* cr, char mark, double x, double y, double s) {
  const double run = s * 0.24, bend = s * 0.16, head = s * 0.1;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, std::max(0.5, s * 0.018));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  double tipX = 0, tipY = 0, dx = 0, dy = 0;
  switch (mark) {
    case puzzlefiles::kMarkAcrossRight:  // from the left, on to the right
      cairo_move_to(cr, x, y + s / 2);
      tipX = x + run;
      tipY = y + s / 2;
      dx = 1;
      break;
    case puzzlefiles::kMarkAcrossBelow:  // down from above, then right
      cairo_move_to(cr, x + bend, y);
      cairo_line_to(cr, x + bend, y + bend);
      tipX = x + bend + run;
      tipY = y + bend;
      dx = 1;
      break;
    case puzzlefiles::kMarkAcrossAbove:  // up from below, then right
      cairo_move_to(cr, x + bend, y + s);
      cairo_line_to(cr, x + bend, y + s - bend);
      tipX = x + bend + run;
      tipY = y + s - bend;
      dx = 1;
      break;
    case puzzlefiles::kMarkDownRight:  // from the left, then down
      cairo_move_to(cr, x, y + bend);
      cairo_line_to(cr, x + bend, y + bend);
      tipX = x + bend;
      tipY = y + bend + run;
      dy = 1;
      break;
    case puzzlefiles::kMarkDownBelow:  // from above, on down
      cairo_move_to(cr, x + s / 2, y);
      tipX = x + s / 2;
      tipY = y + run;
      dy = 1;
      break;
    case puzzlefiles::kMarkDownLeft:  // from the right, then down
      cairo_move_to(cr, x + s, y + bend);
      cairo_line_to(cr, x + s - bend, y + bend);
      tipX = x + s - bend;
      tipY = y + bend + run;
      dy = 1;
      break;
    default: return;
  }
  cairo_line_to(cr, tipX - dx * head * 0.8, tipY - dy * head * 0.8);
  cairo_stroke(cr);
  arrowHead(cr, tipX, tipY, dx, dy, head);
}

void showLayout(cairo_t* cr, PangoLayout* layout, double x, double y) {
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
}

class PageDrawer {
 public:
  PageDrawer(const Plan& plan, cairo_t* cr) : plan_(plan), model_(plan.model), cr_(cr) {}

  void draw(const Plan::Page& page, double top) {
    cairo_save(cr_);
    cairo_translate(cr_, 0, top);
    fillRectangle(cr_, 0, 0, plan_.options.paper.width, plan_.options.paper.height, 1);
    for (const Plan::GridPart& part : page.grids) grid(part);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    for (const Plan::Placed& text : page.texts) showLayout(cr_, text.layout.get(), text.x, text.y);
    cairo_restore(cr_);
  }

 private:
  void grid(const Plan::GridPart& part) {
    const double s = part.solution ? plan_.solutionCell : plan_.cell;
    // Fills first, then every cell's border as one path, then what stands
    // in the cells. A blank cell is no part of the puzzle's shape and is
    // left out (the coordinate layout shows every cell empty).
    const auto inShape = [this](int r, int c) {
      return model_.grid.at(r, c) != editor::kBlankCell || model_.layout == Layout::Coordinates;
    };
    for (int r = part.firstRow; r <= part.lastRow; ++r) {
      for (int c = part.firstColumn; c <= part.lastColumn; ++c) {
        const double x = part.x + (c - part.firstColumn) * s, y = part.y + (r - part.firstRow) * s;
        if (!inShape(r, c) || !model_.blocked(r, c)) continue;
        const bool clueCell = model_.layout == Layout::ClueInGrid && model_.marks.at(r, c) != 0;
        if (clueCell) {
          fillRectangle(cr_, x, y, s, s, kClueShade);
        } else if (model_.layout != Layout::Coordinates || part.solution) {
          fillRectangle(cr_, x, y, s, s, 0);
        }
      }
    }
    for (int r = part.firstRow; r <= part.lastRow; ++r) {
      for (int c = part.firstColumn; c <= part.lastColumn; ++c) {
        if (!inShape(r, c)) continue;
        cairo_rectangle(cr_, part.x + (c - part.firstColumn) * s, part.y + (r - part.firstRow) * s,
                        s, s);
      }
    }
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_line_width(cr_, kLineWidth);
    cairo_stroke(cr_);
    if (model_.layout == Layout::Coordinates) labels(part, s);
    for (int r = part.firstRow; r <= part.lastRow; ++r) {
      for (int c = part.firstColumn; c <= part.lastColumn; ++c) {
        const double x = part.x + (c - part.firstColumn) * s, y = part.y + (r - part.firstRow) * s;
        if (part.solution) {
          if (model_.letter(r, c)) letter(model_.grid.at(r, c), x, y, s);
          continue;
        }
        if (model_.layout == Layout::Numbered && model_.numbers.at(r, c) > 0) {
          TextStyle style;
          style.size = std::max(4.5, s * 0.27);
          style.bold = true;
          const TextLayout number =
              plan_.type.layout(std::to_string(model_.numbers.at(r, c)), style);
          cairo_set_source_rgb(cr_, 0, 0, 0);
          showLayout(cr_, number.get(), x + s * 0.06, y + s * 0.02);
        }
        if (model_.layout == Layout::ClueInGrid) {
          const auto fitted = plan_.cellTexts.find({r, c});
          if (fitted != plan_.cellTexts.end()) {
            cairo_set_source_rgb(cr_, 0, 0, 0);
            showLayout(cr_, fitted->second.layout.get(), x + fitted->second.dx,
                       y + fitted->second.dy);
          }
          if (model_.letter(r, c)) {
            for (char mark : model_.arrowsInto(r, c)) drawArrow(cr_, mark, x, y, s);
          }
        }
      }
    }
  }

  void letter(char c, double x, double y, double s) {
    TextStyle style;
    style.size = s * 0.55;
    const TextLayout layout = plan_.type.layout(std::string(1, c), style);
    const Size size = sizeOf(layout.get());
    cairo_set_source_rgb(cr_, 0, 0, 0);
    showLayout(cr_, layout.get(), x + (s - size.width) / 2, y + (s - size.height) / 2);
  }

  void centred(const std::string& text, double cx, double cy, double size) {
    TextStyle style;
    style.size = size;
    const TextLayout layout = plan_.type.layout(text, style);
    const Size extent = sizeOf(layout.get());
    showLayout(cr_, layout.get(), cx - extent.width / 2, cy - extent.height / 2);
  }

  // Column letters above and below, row numbers on both sides.
  void labels(const Plan::GridPart& part, double s) {
    cairo_set_source_rgb(cr_, 0, 0, 0);
    const double width = (part.lastColumn - part.firstColumn + 1) * s;
    const double height = (part.lastRow - part.firstRow + 1) * s;
    for (int c = part.firstColumn; c <= part.lastColumn; ++c) {
      const double cx = part.x + (c - part.firstColumn + 0.5) * s;
      const std::string label = utf8Of(puzzlefiles::columnLabel(c));
      centred(label, cx, part.y - kLabelRoomDown / 2, kLabelSize);
      centred(label, cx, part.y + height + kLabelRoomDown / 2, kLabelSize);
    }
    for (int r = part.firstRow; r <= part.lastRow; ++r) {
      const double cy = part.y + (r - part.firstRow + 0.5) * s;
      centred(std::to_string(r), part.x - kLabelRoomAcross / 2, cy, kLabelSize);
      centred(std::to_string(r), part.x + width + kLabelRoomAcross / 2, cy, kLabelSize);
    }
  }

  const Plan& plan_;
  const FinishedModel& model_;
  cairo_t* cr_;
};

struct SurfaceCloser {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextCloser {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceCloser>;
using Context = std::unique_ptr<cairo_t, ContextCloser>;

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) throw DrawingError(cairo_status_to_string(status));
}

// cairo image surfaces end at 32767 pixels a side.
constexpr double kMaxPixels = 30000;

}  // namespace

Paper a4Paper() { return {"a4", 595.276, 841.89}; }
Paper letterPaper() { return {"letter", 612, 792}; }

std::optional<Paper> paperNamed(std::string_view name) {
  if (name == "a4" || name == "A4") return a4Paper();
  if (name == "letter" || name == "Letter") return letterPaper();
  if (name != "auto") return std::nullopt;
  // Where no default paper is set, libpaper falls back to one of its own;
  // this program's own default is A4.
  std::error_code error;
  if (!std::getenv("PAPERSIZE") && !std::getenv("PAPERCONF") &&
      !std::filesystem::exists("/etc/papersize", error)) {
    return a4Paper();
  }
  // paperconf -n -s names the default paper and its size in points.
  FILE* answer = ::popen("paperconf -n -s 2>/dev/null", "r");
  if (!answer) return a4Paper();
  char buffer[256] = {};
  const size_t got = std::fread(buffer, 1, sizeof buffer - 1, answer);
  const int status = ::pclose(answer);
  buffer[got] = '\0';
  char paperName[64] = {};
  double width = 0, height = 0;
  if (status != 0 || std::sscanf(buffer, "%63s %lf %lf", paperName, &width, &height) != 3 ||
      width < 100 || height < 100 || width > 5000 || height > 5000) {
    return a4Paper();
  }
  std::string lowered = paperName;
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return Paper{lowered, width, height};
}

PuzzlePages::PuzzlePages(const FinishedModel& model, const PageOptions& options)
    : plan_(std::make_unique<Plan>(model, options)) {
  plan_->build();
}

PuzzlePages::~PuzzlePages() = default;

int PuzzlePages::pageCount() const { return static_cast<int>(plan_->pages.size()); }
int PuzzlePages::cluesListedBelow() const { return static_cast<int>(plan_->listedBelow.size()); }
double PuzzlePages::cellSize() const { return plan_->cell; }
const Paper& PuzzlePages::paper() const { return plan_->options.paper; }

std::string PuzzlePages::outsideMargins() const {
  const Paper& paper = plan_->options.paper;
  constexpr double kSlack = 0.5;
  const auto inside = [&](double x, double y, double w, double h) {
    return x >= kMargin - kSlack && y >= kMargin - kSlack &&
           x + w <= paper.width - kMargin + kSlack && y + h <= paper.height - kMargin + kSlack;
  };
  for (size_t i = 0; i < plan_->pages.size(); ++i) {
    const Plan::Page& page = plan_->pages[i];
    const std::string where = "page " + std::to_string(i + 1) + ": ";
    for (const Plan::Placed& text : page.texts) {
      PangoRectangle ink, logical;
      pango_layout_get_extents(text.layout.get(), &ink, &logical);
      const double x = text.x + toPoints(std::min(ink.x, logical.x));
      const double y = text.y + toPoints(std::min(ink.y, logical.y));
      const double w = toPoints(std::max(ink.x + ink.width, logical.x + logical.width)) -
                       toPoints(std::min(ink.x, logical.x));
      const double h = toPoints(std::max(ink.y + ink.height, logical.y + logical.height)) -
                       toPoints(std::min(ink.y, logical.y));
      if (!inside(x, y, w, h))
        return where + "text \"" + pango_layout_get_text(text.layout.get()) + "\"";
    }
    for (const Plan::GridPart& part : page.grids) {
      const double cell = part.solution ? plan_->solutionCell : plan_->cell;
      const double x = part.x - plan_->labelRoomAcross(), y = part.y - plan_->labelRoomDown();
      const double w =
          (part.lastColumn - part.firstColumn + 1) * cell + 2 * plan_->labelRoomAcross();
      const double h = (part.lastRow - part.firstRow + 1) * cell + 2 * plan_->labelRoomDown();
      if (!inside(x, y, w, h)) return where + "grid rows " + std::to_string(part.firstRow) + "..";
    }
  }
  return {};
}

std::string PuzzlePages::draw(ImageFormat format, double pngDotsPerInch) const {
  const Paper& paper = plan_->options.paper;
  std::string out;
  const size_t count = plan_->pages.size();
  const double tall = static_cast<double>(count) * (paper.height + kSheetGap) - kSheetGap;
  if (format == ImageFormat::kPdf) {
    Surface surface(
        cairo_pdf_surface_create_for_stream(appendBytes, &out, paper.width, paper.height));
    check(cairo_surface_status(surface.get()));
    Context cr(cairo_create(surface.get()));
    PageDrawer drawer(*plan_, cr.get());
    for (const Plan::Page& page : plan_->pages) {
      drawer.draw(page, 0);
      cairo_show_page(cr.get());
    }
    check(cairo_status(cr.get()));
    cr.reset();
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()));
    return out;
  }
  if (format == ImageFormat::kSvg) {
    Surface surface(cairo_svg_surface_create_for_stream(appendBytes, &out, paper.width, tall));
    check(cairo_surface_status(surface.get()));
    {
      Context cr(cairo_create(surface.get()));
      fillRectangle(cr.get(), 0, 0, paper.width, tall, 0.6);
      PageDrawer drawer(*plan_, cr.get());
      for (size_t i = 0; i < count; ++i)
        drawer.draw(plan_->pages[i], static_cast<double>(i) * (paper.height + kSheetGap));
      check(cairo_status(cr.get()));
    }
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()));
    return out;
  }
  double scale = pngDotsPerInch / 72;
  scale = std::min(scale, kMaxPixels / std::max(paper.width, tall));
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                             static_cast<int>(std::ceil(paper.width * scale)),
                                             static_cast<int>(std::ceil(tall * scale))));
  check(cairo_surface_status(surface.get()));
  {
    Context cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), scale, scale);
    fillRectangle(cr.get(), 0, 0, paper.width, tall, 0.6);
    PageDrawer drawer(*plan_, cr.get());
    for (size_t i = 0; i < count; ++i)
      drawer.draw(plan_->pages[i], static_cast<double>(i) * (paper.height + kSheetGap));
    check(cairo_status(cr.get()));
  }
  check(cairo_surface_write_to_png_stream(surface.get(), appendBytes, &out));
  return out;
}

std::string PuzzlePages::drawPagePng(int page, double dotsPerInch) const {
  const Paper& paper = plan_->options.paper;
  const double scale = dotsPerInch / 72;
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                             static_cast<int>(std::ceil(paper.width * scale)),
                                             static_cast<int>(std::ceil(paper.height * scale))));
  check(cairo_surface_status(surface.get()));
  {
    Context cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), scale, scale);
    PageDrawer(*plan_, cr.get()).draw(plan_->pages.at(static_cast<size_t>(page)), 0);
    check(cairo_status(cr.get()));
  }
  std::string out;
  check(cairo_surface_write_to_png_stream(surface.get(), appendBytes, &out));
  return out;
}

}  // namespace quiblox::printtool
