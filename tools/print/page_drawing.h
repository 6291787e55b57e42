// A finished puzzle drawn from its model as a newspaper sets it, on pages
// of real paper: the title, the grid with solid black cells and small bold
// numbers (or clue cells with their text and arrows), and the clue lists
// flowing in columns, in DejaVu Sans through pango. A grid too large for
// a page is drawn smaller down to a legible size, then split over pages
// that repeat the header; lists go on over further pages.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzlefiles/finished_model.h"
#include "sheet_drawing.h"

namespace quiblox::printtool {

struct Paper {
  std::string name;  // "a4", "letter" or what paperconf named
  double width = 0;  // points
  double height = 0;
};

inline constexpr double kMillimetre = 72 / 25.4;

Paper a4Paper();
Paper letterPaper();
// "a4", "letter", or "auto": the system's default paper (paperconf, from
// libpaper: PAPERSIZE or /etc/papersize), A4 when none is set or it cannot
// be asked.
std::optional<Paper> paperNamed(std::string_view name);

struct PageOptions {
  Paper paper = a4Paper();
  std::string title;      // UTF-8
  bool solution = false;  // a page with the filled grid at the end
};

// The pages of one puzzle, planned once and drawn into any format.
class PuzzlePages {
 public:
  PuzzlePages(const puzzlefiles::FinishedModel& model, const PageOptions& options);
  ~PuzzlePages();
  PuzzlePages(const PuzzlePages&) = delete;
  PuzzlePages& operator=(const PuzzlePages&) = delete;

  int pageCount() const;
  // Clue-in-grid layout: clues that do not fit their cell even at the
  // smallest size; listed under the grid with their cell.
  int cluesListedBelow() const;
  // The cell size the grid is drawn with, in points.
  double cellSize() const;
  // What of the pages reaches into a margin or off the paper (a text, a
  // grid), described for a message; empty when everything is inside.
  std::string outsideMargins() const;
  const Paper& paper() const;

  // A PDF with one page per page, or one PNG or SVG image of the pages one
  // under the other. Throws DrawingError when cairo fails.
  std::string draw(ImageFormat format, double pngDotsPerInch = 100) const;
  // One page as a PNG (for tests and previews), pages counted from 0.
  std::string drawPagePng(int page, double dotsPerInch) const;

  struct Plan;

 private:
  std::unique_ptr<Plan> plan_;
};

// German hyphenation (libhyphen with the hyphen-de patterns), ready for
// the words of the given CP437 texts.
class Hyphenation;
struct HyphenationDeleter {
  void operator()(Hyphenation* hyphenation) const;
};
using HyphenationPtr = std::unique_ptr<Hyphenation, HyphenationDeleter>;
HyphenationPtr hyphenationFor(const std::vector<std::string>& cp437Texts);

// The UTF-8 text of a CP437 clue as a page sets it: break marks become
// soft hyphens, control bytes blanks, and with a hyphenation every word
// gets the soft hyphens of its hyphenation points.
std::string pageText(std::string_view cp437, const Hyphenation* hyphenation = nullptr);

}  // namespace quiblox::printtool
