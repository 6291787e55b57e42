// Finished-puzzle pages drawn from a puzzle's files: the four sample
// puzzles (15 x 15 numbered and coordinates, a 12 x 10 clue-in-grid, a
// 39 x 15 numbered) compared page by page with reference images, every
// page on its paper with nothing in the margins, large grids split, and
// the German hyphenation of clue-cell text.
#include "page_drawing.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cp437.h"
#include "puzzle/grid_fixture.h"
#include "puzzle/puzzle.h"
#include "puzzlefiles/puzzle_load.h"

namespace quiblox::printtool {
namespace {

namespace fs = std::filesystem;

const fs::path kPuzzles = fs::path(QUIBLOX_SOURCE_DIR) / "tests/tools/print/puzzles";
const fs::path kReferences = fs::path(QUIBLOX_SOURCE_DIR) / "tests/tools/print/references";
// The references are drawn small: enough to see a cell, a number, a line
// of text, and small enough to keep in the repository.
constexpr double kReferenceDpi = 40;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct LoadedPuzzle {
  editor::Puzzle state;
  std::unique_ptr<puzzlefiles::FinishedModel> model;
};

void load(LoadedPuzzle& p, const std::string& name, char layout) {
  puzzlefiles::PuzzleLoadListener listener;
  const std::string grid = readFile(kPuzzles / (name + ".KXL"));
  const std::string definitions = readFile(kPuzzles / (name + ".KXD"));
  ASSERT_FALSE(grid.empty()) << name;
  puzzlefiles::loadPuzzleData(p.state, grid, definitions, listener);
  const puzzlefiles::FinishedPuzzle puzzle{p.state.wordGrid(),
                                           p.state.definitions(Direction::Across),
                                           p.state.definitions(Direction::Down), ShortText{}};
  p.model = std::make_unique<puzzlefiles::FinishedModel>(p.state.wordGrid(),
                                                         *puzzlefiles::layoutOf(layout));
  puzzlefiles::prepareFinishedModel(*p.model, puzzle);
}

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> grey;  // one byte a pixel
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* source = static_cast<std::pair<const std::string*, size_t>*>(closure);
  if (source->second + length > source->first->size()) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(source->first->data() + source->second, length, data);
  source->second += length;
  return CAIRO_STATUS_SUCCESS;
}

Pixels pixelsOf(const std::string& png) {
  std::pair<const std::string*, size_t> source{&png, 0};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readBytes, &source);
  Pixels p;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(surface);
    p.width = cairo_image_surface_get_width(surface);
    p.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        uint32_t argb;
        std::memcpy(&argb, data + y * stride + x * 4, 4);
        const int sum = static_cast<int>((argb >> 16) & 255) + static_cast<int>((argb >> 8) & 255) +
                        static_cast<int>(argb & 255);
        p.grey.push_back(static_cast<uint8_t>(sum / 3));
      }
    }
  }
  cairo_surface_destroy(surface);
  return p;
}

// How far a drawn page is from its reference: the mean difference of the
// grey values, and the share of pixels that differ by more than a quarter
// of the scale (a moved line, a missing number, a black cell too many).
struct Difference {
  double mean = 0;
  double changedShare = 0;
};

Difference compare(const Pixels& a, const Pixels& b) {
  Difference d;
  size_t changed = 0;
  double total = 0;
  for (size_t i = 0; i < a.grey.size(); ++i) {
    const int delta = std::abs(static_cast<int>(a.grey[i]) - static_cast<int>(b.grey[i]));
    total += delta;
    if (delta > 64) ++changed;
  }
  d.mean = total / static_cast<double>(a.grey.size());
  d.changedShare = static_cast<double>(changed) / static_cast<double>(a.grey.size());
  return d;
}

struct Sample {
  const char* name;
  char layout;
  bool solution;
  int pages;
};

// With QUIBLOX_UPDATE_REFERENCES=1 the references are drawn anew (look at
// them before committing them).
TEST(PuzzlePages, SamplesMatchTheirReferences) {
  const Sample samples[] = {
      {"KREUZ15", 'Z', false, 1},
      {"KOORD15", 'I', false, 1},
      {"SCHWEDEN12", 'S', true, 2},
      {"LANG39", 'Z', false, 2},
  };
  const bool update = std::getenv("QUIBLOX_UPDATE_REFERENCES") != nullptr;
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.name);
    LoadedPuzzle p;
    load(p, sample.name, sample.layout);
    PageOptions options;
    options.title = sample.name;
    options.solution = sample.solution;
    const PuzzlePages pages(*p.model, options);
    ASSERT_EQ(pages.pageCount(), sample.pages);
    EXPECT_EQ(pages.outsideMargins(), "");
    for (int i = 0; i < pages.pageCount(); ++i) {
      const std::string png = pages.drawPagePng(i, kReferenceDpi);
      const fs::path reference =
          kReferences / (std::string(sample.name) + "-" + std::to_string(i + 1) + ".png");
      if (update) {
        fs::create_directories(kReferences);
        std::ofstream(reference, std::ios::binary) << png;
        continue;
      }
      const Pixels drawn = pixelsOf(png), expected = pixelsOf(readFile(reference));
      ASSERT_EQ(drawn.width, expected.width) << reference;
      ASSERT_EQ(drawn.height, expected.height) << reference;
      const Difference d = compare(drawn, expected);
      EXPECT_LT(d.mean, 3.0) << reference;
      EXPECT_LT(d.changedShare, 0.01) << reference;
    }
  }
}

// Every grid size, every layout: nothing reaches into a margin of the
// paper (A4, Letter for one); a full 50 x 60 grid is split over pages.
TEST(PuzzlePages, EveryPageFitsItsPaper) {
  struct Case {
    int rows, columns;
    char layout;
    int atLeastPages;
    bool letter = false;
  };
  const Case cases[] = {
      {1, 1, 'Z', 1},   {7, 7, 'I', 1},         {50, 60, 'Z', 2},
      {50, 60, 'I', 2}, {50, 60, 'S', 4},       {3, 60, 'Z', 1},
      {50, 3, 'S', 2},  {15, 15, 'Z', 1, true}, {50, 60, 'S', 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.columns) + c.layout);
    editor::Grid grid;
    editor::DefinitionList across, down;
    for (int r = 1; r <= c.rows; ++r) {
      for (int col = 1; col <= c.columns; ++col) grid.set(r, col, (r + col) % 4 == 0 ? '#' : 'A');
    }
    for (int i = 0; i < 400; ++i) {
      across.append("AAA", "eine recht lange Definition mit mehreren W\x94rtern");
      down.append("AAA", "Donaudampfschifffahrtsgesellschaftskapit\x84n");
    }
    const puzzlefiles::FinishedPuzzle puzzle{grid, across, down, ShortText{}};
    puzzlefiles::FinishedModel model(grid, *puzzlefiles::layoutOf(c.layout));
    puzzlefiles::prepareFinishedModel(model, puzzle);
    PageOptions options;
    options.title = "Ein Titel, der l\u00e4nger ist als die meisten Titel von R\u00e4tseln";
    options.solution = true;
    if (c.letter) options.paper = letterPaper();
    const PuzzlePages pages(model, options);
    EXPECT_GE(pages.pageCount(), c.atLeastPages);
    EXPECT_EQ(pages.outsideMargins(), "");
    EXPECT_GE(pages.cellSize(), 5 * kMillimetre - 0.01);
    const std::string pdf = pages.draw(ImageFormat::kPdf);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  }
}

TEST(PuzzlePages, PaperSizes) {
  EXPECT_NEAR(paperNamed("a4")->width, 595.276, 0.01);
  EXPECT_NEAR(paperNamed("letter")->height, 792, 0.01);
  EXPECT_FALSE(paperNamed("a3"));
  // "auto" asks libpaper; whatever it names is a real sheet, and its
  // PAPERSIZE decides.
  const std::optional<Paper> automatic = paperNamed("auto");
  ASSERT_TRUE(automatic);
  EXPECT_GT(automatic->width, 100);
  EXPECT_GT(automatic->height, automatic->width);
  const char* old = std::getenv("PAPERSIZE");
  const std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("PAPERSIZE", "letter", 1);
  const std::optional<Paper> letter = paperNamed("auto");
  if (kept) {
    setenv("PAPERSIZE", kept->c_str(), 1);
  } else {
    unsetenv("PAPERSIZE");
  }
  ASSERT_TRUE(letter);
  EXPECT_EQ(letter->name, "letter");
  EXPECT_NEAR(letter->width, 612, 0.01);
}

// Clue-cell text gets the soft hyphens of German hyphenation; the author's
// break marks count as such; lists and other texts are not hyphenated.
TEST(PuzzlePages, CellTextIsHyphenatedTheGermanWay) {
  const std::string shy = "\u00ad";
  const HyphenationPtr german = hyphenationFor({"Vorsorgeuntersuchung", "Ross",
                                                "gr\x94\xe1" "er", "Haupt|stadt"});
  EXPECT_EQ(
      pageText("Vorsorgeuntersuchung", german.get()),
      "Vor" + shy + "sor" + shy + "ge" + shy + "un" + shy + "ter" + shy + "su" + shy + "chung");
  EXPECT_EQ(pageText("Ross", german.get()), "Ross");
  EXPECT_EQ(pageText("gr\x94\xe1" "er", german.get()), "gr\u00f6" + shy + "\u00dfer");
  EXPECT_EQ(pageText("Haupt|stadt"), "Haupt" + shy + "stadt");
  EXPECT_EQ(pageText("Vorsorgeuntersuchung"), "Vorsorgeuntersuchung");
  EXPECT_EQ(pageText("a\x01" "b"), "a b");
}

// A clue that fits its cell at no size is listed under the grid with its
// cell's name; the others stay in their cells.
TEST(PuzzlePages, ACluetooLongForItsCellIsListedUnderTheGrid) {
  const editor::Grid grid = editor::gridOf({"#AB", "#CD"});
  editor::DefinitionList across, down;
  across.append("AB", "kurz");
  across.append("CD", std::string(50, 'x'));
  const puzzlefiles::FinishedPuzzle puzzle{grid, across, down, ShortText{}};
  puzzlefiles::FinishedModel model(grid, puzzlefiles::Layout::ClueInGrid);
  puzzlefiles::prepareFinishedModel(model, puzzle);
  const PuzzlePages pages(model, PageOptions{});
  EXPECT_EQ(pages.cluesListedBelow(), 1);
  EXPECT_EQ(pages.outsideMargins(), "");
}

}  // namespace
}  // namespace quiblox::printtool
