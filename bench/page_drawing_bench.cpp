// What quiblox-print costs for a newspaper page of a numbered 15 x 15
// puzzle with its clue list (the sample KREUZ15): planning the pages with
// pango (grid size, numbers, the lists set in three columns) and drawing
// them as PDF. Times are processor time of the thread.
//
// Baseline, in the same run: cairo drawing the same text plainly into a
// PDF: the title, every clue as one line of DejaVu Sans with cairo's own
// text call, and the grid's cells as rectangles. The counter "ratio" is
// the page against that, "page_ms" the page's time.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <time.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "page_drawing.h"
#include "platform/cp437.h"
#include "puzzle/puzzle.h"
#include "puzzlefiles/finished_model.h"
#include "puzzlefiles/puzzle_load.h"

namespace quiblox {
namespace {

// Processor time of this thread: steadier than wall time on a busy
// machine, and the waits of either side are not the drawing's.
double threadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string readSample(const std::string& file) {
  std::ifstream in(std::string(QUIBLOX_SOURCE_DIR) + "/tests/tools/print/puzzles/" + file,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

cairo_status_t discard(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

// The same page drawn plainly: no layout, no wrapping, no fonts chosen per
// run of text.
void plainPage(const puzzlefiles::FinishedModel& model) {
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(discard, nullptr, 595.276, 841.89);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 15);
  cairo_move_to(cr, 42, 60);
  cairo_show_text(cr, "KREUZ15");
  const double cell = 22;
  for (int r = 1; r <= model.rows; ++r) {
    for (int c = 1; c <= model.columns; ++c) {
      cairo_rectangle(cr, 42 + c * cell, 60 + r * cell, cell, cell);
      if (model.blocked(r, c)) cairo_fill_preserve(cr);
    }
  }
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 8.5);
  double y = 420;
  int column = 0;
  for (const Direction direction : kDirections) {
    for (const puzzlefiles::FinishedClue& clue : model.clues(direction)) {
      const std::string line = std::to_string(clue.number) + " " + cp437::toUtf8(clue.text, false);
      cairo_move_to(cr, 42 + column * 170, y);
      cairo_show_text(cr, line.c_str());
      y += 10.5;
      if (y > 790) {
        y = 420;
        ++column;
      }
    }
  }
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
}

void PuzzlePageAgainstPlainCairo(benchmark::State& state) {
  editor::Puzzle puzzleState;
  puzzlefiles::PuzzleLoadListener listener;
  puzzlefiles::loadPuzzleData(puzzleState, readSample("KREUZ15.KXL"), readSample("KREUZ15.KXD"),
                              listener);
  const puzzlefiles::FinishedPuzzle puzzle{puzzleState.wordGrid(),
                                           puzzleState.definitions(Direction::Across),
                                           puzzleState.definitions(Direction::Down), ShortText{}};
  puzzlefiles::FinishedModel model(puzzle.grid, puzzlefiles::Layout::Numbered);
  puzzlefiles::prepareFinishedModel(model, puzzle);
  printtool::PageOptions options;
  options.title = "KREUZ15";
  double plain = 0, page = 0;
  for (auto _ : state) {
    const double t0 = threadMs();
    plainPage(model);
    const double t1 = threadMs();
    const printtool::PuzzlePages pages(model, options);
    benchmark::DoNotOptimize(pages.draw(printtool::ImageFormat::kPdf).size());
    const double t2 = threadMs();
    plain += t1 - t0;
    page += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["plain_ms"] = plain / n;
  state.counters["page_ms"] = page / n;
  state.counters["ratio"] = page / plain;
  state.counters["clues"] = static_cast<double>(model.across.size() + model.down.size());
}
BENCHMARK(PuzzlePageAgainstPlainCairo)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quiblox
