// What quiblox-print costs for one full page of a numbered puzzle (a grid
// of 15 x 15 cells with numbers and blocked cells, then 66 lines of clue
// list): reading the stream onto paper and drawing it as PDF and as PNG.
//
// Baseline, in the same run: the same page's text drawn with cairo as
// plain lines, one string per print line, into a PDF. The counter
// "pdf_ratio" is the whole rendering against that; "page_ms" the absolute
// time of one page to PDF (the aim: well under a second).
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "printer/print_page_model.h"
#include "printer/settings.h"
#include "sheet_drawing.h"

namespace quiblox {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCells = 15;

struct Page {
  std::string stream;
  std::vector<std::string> plainLines;  // the same page's text, UTF-8
};

std::string border(const char* left, const char* middle, const char* right) {
  std::string line = left;
  for (int c = 0; c < kCells; ++c) {
    if (c > 0) line += middle;
    line += std::string(5, '\xc4');
  }
  return line + right + "\r\n";
}

Page fullPage() {
  printer::Settings settings;
  printer::setDefaultSettings(settings);
  const printer::PrinterProfile& p = settings.profile;
  Page page;
  std::string& s = page.stream;
  s = p.initCode + p.pitch12 + "BENCH.KXF\r\n\r\n" + border("\xda", "\xc2", "\xbf");
  int number = 0;
  for (int r = 1; r <= kCells; ++r) {
    for (int line = 1; line <= 2; ++line) {
      s += "\xb3";
      for (int c = 1; c <= kCells; ++c) {
        const bool blocked = (r * 7 + c * 3) % 6 == 0;
        if (line == 1 && blocked) {
          s += p.blockedCellFill;
        } else if (line == 1 && (r == 1 || c == 1 || (r + c) % 4 == 0)) {
          std::string n = std::to_string(++number);
          s += p.reverseHalfLineFeed + n + std::string(5 - n.size(), ' ') + p.halfLineFeed;
        } else {
          s += "     ";
        }
        s += "\xb3";
      }
      s += "\r\n";
    }
    s += r < kCells ? border("\xc3", "\xc5", "\xb4") : border("\xc0", "\xc1", "\xd9");
  }
  s += p.formFeed + "Waagrecht:\r\n\r\n";
  for (int line = 0; line < 66; ++line) {
    std::string text;
    while (text.size() < 80) text += std::to_string(line * 5 + 1) + " Eine Definition mit Text; ";
    s += text.substr(0, 88) + "\r\n";
    page.plainLines.push_back(text.substr(0, 88));
  }
  s += p.endCode + p.formFeed;
  // The baseline's lines: the grid as plain text too.
  for (int r = 0; r < 3 * kCells + 3; ++r)
    page.plainLines.push_back(cp437::toUtf8(std::string(6 * kCells + 1, '\xc4')));
  return page;
}

cairo_status_t discard(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

void plainPdf(const std::vector<std::string>& lines) {
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(discard, nullptr, 612, 792);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, printtool::kPrintFont, CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);
  double y = 40;
  for (const std::string& line : lines) {
    cairo_move_to(cr, 36, y);
    cairo_show_text(cr, line.c_str());
    y += 12;
  }
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
}

void PrintPageAgainstPlainCairo(benchmark::State& state) {
  const Page page = fullPage();
  printer::Settings settings;
  printer::setDefaultSettings(settings);
  Clock::duration plain{}, layout{}, pdf{}, png{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    plainPdf(page.plainLines);
    const auto t1 = Clock::now();
    const printer::PrintedDocument document =
        printer::layOutPrintStream(page.stream, settings.profile);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(
        printtool::drawDocument(document, printtool::ImageFormat::kPdf).size());
    const auto t3 = Clock::now();
    benchmark::DoNotOptimize(
        printtool::drawDocument(document, printtool::ImageFormat::kPng).size());
    const auto t4 = Clock::now();
    plain += t1 - t0;
    layout += t2 - t1;
    pdf += t3 - t2;
    png += t4 - t3;
  }
  using Ms = std::chrono::duration<double, std::milli>;
  const double n = static_cast<double>(state.iterations());
  state.counters["plain_pdf_ms"] = Ms(plain).count() / n;
  state.counters["layout_ms"] = Ms(layout).count() / n;
  state.counters["draw_pdf_ms"] = Ms(pdf).count() / n;
  state.counters["draw_png_ms"] = Ms(png).count() / n;
  state.counters["page_ms"] = Ms(layout + pdf).count() / n;
  state.counters["pdf_ratio"] = Ms(layout + pdf).count() / Ms(plain).count();
  state.counters["bytes"] = static_cast<double>(page.stream.size());
}
BENCHMARK(PrintPageAgainstPlainCairo)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quiblox
