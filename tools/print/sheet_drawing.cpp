#include "sheet_drawing.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/cp437.h"

namespace quiblox::printtool {
namespace {

using printer::PrintedByte;
using printer::PrintedDocument;
using printer::PrintedSheet;

constexpr double kPointsPerInch = 72;
constexpr double kPointsAcross = kPointsPerInch / printer::kAcrossUnitsPerInch;
constexpr double kLineHeight = kPointsPerInch / printer::kLinesPerInch;  // 12 pt
constexpr double kPointsDown = kLineHeight / printer::kDownUnitsPerLine;
constexpr double kMargin = kPointsPerInch / 2;
// The 66-line sheet of fanfold paper the layout counts with.
constexpr double kSheetWidth = 8.5 * kPointsPerInch;
constexpr double kSheetHeight = 11 * kPointsPerInch;
constexpr double kSheetGap = 18;  // between sheets in one image
// The glyph height in a 12-point line, and the advance of the font's
// glyphs per point of size (DejaVu Sans Mono: 1233 / 2048).
constexpr double kFontHeight = 10;
constexpr double kFontAdvance = 1233.0 / 2048.0;
constexpr double kBaseline = 8.8;  // from the top of the print line
constexpr double kStroke = 0.8;
constexpr double kDoubleGap = 1.2;  // half the distance of a double line's strokes
// cairo image surfaces end at 32767 pixels a side.
constexpr double kMaxPixels = 30000;

// The arms of a box character: up, down, left, right; 0 none, 1 single,
// 2 double.
struct Arms {
  uint8_t up = 0, down = 0, left = 0, right = 0;
};

Arms boxArms(uint8_t byte) {
  // CP437 179..218 in order.
  static constexpr std::array<Arms, 40> kTable = {{
      {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0},
      {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0},
      {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1},
      {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},
      {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},
      {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1},
      {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},
  }};
  if (byte < 179 || byte > 218) return {};
  return kTable[byte - 179];
}

bool isBox(uint8_t byte) { return byte >= 179 && byte <= 218; }
bool isBlock(uint8_t byte) { return byte >= 219 && byte <= 223; }
bool isShade(uint8_t byte) { return byte >= 176 && byte <= 178; }
bool isText(uint8_t byte) { return !isBox(byte) && !isBlock(byte) && !isShade(byte); }

struct Extent {
  double width = kSheetWidth, height = kSheetHeight;
  double originX = kMargin, originY = kMargin;  // where x = 0, y = 0 lands
};

Extent measure(const PrintedSheet& sheet) {
  int right = 0, top = 0, bottom = 0;
  for (const PrintedByte& b : sheet.bytes) {
    right = std::max(right, b.x + b.width);
    top = std::min(top, b.y);
    bottom = std::max(bottom, b.y + printer::kDownUnitsPerLine);
  }
  Extent e;
  e.originY = kMargin - top * kPointsDown;
  e.width = std::max(kSheetWidth, 2 * kMargin + right * kPointsAcross);
  e.height = std::max(kSheetHeight, 2 * kMargin + (bottom - top) * kPointsDown);
  return e;
}

class SheetPainter {
 public:
  SheetPainter(cairo_t* cr, const Extent& extent, double top)
      : cr_(cr), extent_(extent), top_(top) {}

  void paint(const PrintedSheet& sheet) {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_rectangle(cr_, 0, top_, extent_.width, extent_.height);
    cairo_fill(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_select_font_face(cr_, kPrintFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    const std::vector<PrintedByte>& bytes = sheet.bytes;
    segments_.clear();
    for (auto& r : rectangles_) r.clear();
    for (size_t i = 0; i < bytes.size();) {
      const PrintedByte& b = bytes[i];
      if (isBox(b.byte)) {
        box(b);
        ++i;
      } else if (isBlock(b.byte) || isShade(b.byte)) {
        block(b);
        ++i;
      } else {
        i = textRun(bytes, i);
      }
    }
    fillBlocks();
    strokeLines();
  }

 private:
  double left(const PrintedByte& b) const { return extent_.originX + b.x * kPointsAcross; }
  double lineTop(const PrintedByte& b) const { return top_ + extent_.originY + b.y * kPointsDown; }

  // Strokes and blocks are gathered and drawn as one path each, so that
  // where they meet or overlap nothing is drawn twice: no darker knots in
  // the grid's lines, no seams between the blocks of a filled cell.
  void stroke(double x1, double y1, double x2, double y2) { segments_.push_back({x1, y1, x2, y2}); }

  void strokeLines() {
    if (segments_.empty()) return;
    cairo_new_path(cr_);
    for (const Segment& s : segments_) {
      cairo_move_to(cr_, s.x1, s.y1);
      cairo_line_to(cr_, s.x2, s.y2);
    }
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_line_width(cr_, kStroke);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
    cairo_stroke(cr_);
  }

  void fillBlocks() {
    static constexpr double kGreys[] = {0, 0.25, 0.5, 0.75};
    for (size_t level = 0; level < rectangles_.size(); ++level) {
      if (rectangles_[level].empty()) continue;
      cairo_new_path(cr_);
      for (const Segment& r : rectangles_[level]) cairo_rectangle(cr_, r.x1, r.y1, r.x2, r.y2);
      cairo_set_source_rgb(cr_, kGreys[level], kGreys[level], kGreys[level]);
      cairo_fill(cr_);
    }
    cairo_set_source_rgb(cr_, 0, 0, 0);
  }

  // An arm from the middle of the cell to its edge; double arms as two
  // strokes beside it.
  void arm(double cx, double cy, double ex, double ey, uint8_t weight) {
    if (weight == 0) return;
    const bool vertical = cx == ex;
    const double offsets1[] = {0};
    const double offsets2[] = {-kDoubleGap, kDoubleGap};
    const double* offsets = weight == 1 ? offsets1 : offsets2;
    const int count = weight == 1 ? 1 : 2;
    for (int k = 0; k < count; ++k) {
      const double o = offsets[k];
      if (vertical) {
        stroke(cx + o, cy, ex + o, ey);
      } else {
        stroke(cx, cy + o, ex, ey + o);
      }
    }
  }

  void box(const PrintedByte& b) {
    const Arms a = boxArms(b.byte);
    const double x = left(b), y = lineTop(b), w = b.width * kPointsAcross;
    const double cx = x + w / 2, cy = y + kLineHeight / 2;
    arm(cx, cy, cx, y, a.up);
    arm(cx, cy, cx, y + kLineHeight, a.down);
    arm(cx, cy, x, cy, a.left);
    arm(cx, cy, x + w, cy, a.right);
  }

  void block(const PrintedByte& b) {
    double x = left(b), y = lineTop(b), w = b.width * kPointsAcross, h = kLineHeight;
    size_t level = 0;  // black, then the shades from dark to light
    switch (b.byte) {
      case 176: level = 3; break;
      case 177: level = 2; break;
      case 178: level = 1; break;
      case 220:
        y += h / 2;
        h /= 2;
        break;                  // lower half
      case 221: w /= 2; break;  // left half
      case 222:
        x += w / 2;
        w /= 2;
        break;                  // right half
      case 223: h /= 2; break;  // upper half
      default: break;           // full block
    }
    rectangles_[level].push_back({x, y, w, h});
  }

  // Neighbouring text bytes on one line at one pitch go out as one string,
  // so that text extraction from the PDF finds words.
  size_t textRun(const std::vector<PrintedByte>& bytes, size_t first) {
    const PrintedByte& start = bytes[first];
    std::string utf8;
    size_t i = first;
    for (int x = start.x; i < bytes.size(); ++i, x += start.width) {
      const PrintedByte& b = bytes[i];
      if (!isText(b.byte) || b.y != start.y || b.width != start.width || b.x != x) break;
      cp437::appendUtf8(utf8, cp437::glyph(b.byte));
    }
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, start.width * kPointsAcross / kFontAdvance, kFontHeight);
    cairo_set_font_matrix(cr_, &matrix);
    cairo_move_to(cr_, left(start), lineTop(start) + kBaseline);
    cairo_show_text(cr_, utf8.c_str());
    return i;
  }

  struct Segment {
    double x1, y1, x2, y2;  // for rectangles: x, y, width, height
  };

  cairo_t* cr_;
  Extent extent_;
  double top_;
  std::vector<Segment> segments_;
  std::array<std::vector<Segment>, 4> rectangles_;
};

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct SurfaceCloser {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextCloser {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceCloser>;
using Context = std::unique_ptr<cairo_t, ContextCloser>;

void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) throw DrawingError(cairo_status_to_string(status));
}

std::string drawPdf(const PrintedDocument& document) {
  std::string out;
  {
    Surface surface(
        cairo_pdf_surface_create_for_stream(appendBytes, &out, kSheetWidth, kSheetHeight));
    check(cairo_surface_status(surface.get()));
    Context cr(cairo_create(surface.get()));
    for (const PrintedSheet& sheet : document.sheets) {
      const Extent extent = measure(sheet);
      cairo_pdf_surface_set_size(surface.get(), extent.width, extent.height);
      SheetPainter(cr.get(), extent, 0).paint(sheet);
      cairo_show_page(cr.get());
    }
    check(cairo_status(cr.get()));
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()));
  }
  return out;
}

// Every sheet one under the other on one surface.
void paintStacked(cairo_t* cr, const PrintedDocument& document, const std::vector<Extent>& extents,
                  double totalHeight, double totalWidth) {
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_rectangle(cr, 0, 0, totalWidth, totalHeight);
  cairo_fill(cr);
  double top = 0;
  for (size_t i = 0; i < document.sheets.size(); ++i) {
    SheetPainter(cr, extents[i], top).paint(document.sheets[i]);
    top += extents[i].height + kSheetGap;
  }
}

std::string drawStacked(const PrintedDocument& document, ImageFormat format,
                        const DrawingOptions& options) {
  std::vector<Extent> extents;
  double width = 0, height = 0;
  for (const PrintedSheet& sheet : document.sheets) {
    extents.push_back(measure(sheet));
    width = std::max(width, extents.back().width);
    height += extents.back().height;
  }
  height += kSheetGap * static_cast<double>(extents.size() - 1);
  std::string out;
  if (format == ImageFormat::kSvg) {
    Surface surface(cairo_svg_surface_create_for_stream(appendBytes, &out, width, height));
    check(cairo_surface_status(surface.get()));
    {
      Context cr(cairo_create(surface.get()));
      paintStacked(cr.get(), document, extents, height, width);
      check(cairo_status(cr.get()));
    }
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()));
    return out;
  }
  double scale = options.pngDotsPerInch / kPointsPerInch;
  scale = std::min({scale, kMaxPixels / width, kMaxPixels / height});
  const int pixelsWide = std::max(1, static_cast<int>(width * scale + 0.5));
  const int pixelsHigh = std::max(1, static_cast<int>(height * scale + 0.5));
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixelsWide, pixelsHigh));
  check(cairo_surface_status(surface.get()));
  {
    Context cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), scale, scale);
    paintStacked(cr.get(), document, extents, height, width);
    check(cairo_status(cr.get()));
  }
  check(cairo_surface_write_to_png_stream(surface.get(), appendBytes, &out));
  return out;
}

}  // namespace

std::string drawDocument(const PrintedDocument& document, ImageFormat format,
                         const DrawingOptions& options) {
  if (document.sheets.empty()) throw DrawingError("nothing to draw");
  if (format == ImageFormat::kPdf) return drawPdf(document);
  return drawStacked(document, format, options);
}

}  // namespace quiblox::printtool
