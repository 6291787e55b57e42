// What quiblox-print costs for a newspaper page of a numbered 15 x 15
// puzzle with its clue list (the sample KREUZ15): planning the pages with
// pango (grid size, numbers, the lists set in three columns) and drawing
// them as PDF.
//
// Baseline, in the same run: cairo drawing the same text plainly into a
// PDF: the title, every clue as one line of DejaVu Sans with cairo's own
// text call, and the grid's cells as rectangles. The counter "ratio" is
// the page against that, "page_ms" the page's time.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "page_drawing.h"
#include "platform/cp437.h"
#include "puzzlefiles/finished_model.h"
#include "puzzlefiles/puzzle_load.h"

namespace quiblox {
namespace {

using Clock = std::chrono::steady_clock;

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
  for (bool across : {true, false}) {
    for (const puzzlefiles::FinishedClue& clue : model.clues(across)) {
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
  editor::EditorState puzzleState;
  puzzlefiles::PuzzleLoadListener listener;
  puzzlefiles::loadPuzzleData(puzzleState, readSample("KREUZ15.KXL"), readSample("KREUZ15.KXD"),
                              listener);
  const puzzlefiles::FinishedPuzzle puzzle{puzzleState.wordGrid(), puzzleState.definitions(true),
                                           puzzleState.definitions(false), ShortText{}};
  puzzlefiles::FinishedModel model(puzzle.grid, puzzlefiles::Layout::Numbered);
  puzzlefiles::prepareFinishedModel(model, puzzle);
  printtool::PageOptions options;
  options.title = "KREUZ15";
  Clock::duration plain{}, page{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    plainPage(model);
    const auto t1 = Clock::now();
    const printtool::PuzzlePages pages(model, options);
    benchmark::DoNotOptimize(pages.draw(printtool::ImageFormat::kPdf).size());
    const auto t2 = Clock::now();
    plain += t1 - t0;
    page += t2 - t1;
  }
  using Ms = std::chrono::duration<double, std::milli>;
  const double n = static_cast<double>(state.iterations());
  state.counters["plain_ms"] = Ms(plain).count() / n;
  state.counters["page_ms"] = Ms(page).count() / n;
  state.counters["ratio"] = Ms(page).count() / Ms(plain).count();
  state.counters["clues"] = static_cast<double>(model.across.size() + model.down.size());
}
BENCHMARK(PuzzlePageAgainstPlainCairo)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quiblox
