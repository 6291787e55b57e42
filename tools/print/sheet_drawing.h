// Drawing the printed sheets with cairo: text in a monospace font at the
// pitch it was printed in, box characters as strokes through their cells
// (so that the grid's lines join), block characters as filled cells.
#pragma once

#include <stdexcept>
#include <string>

#include "printer/print_page_model.h"

namespace quiblox::printtool {

enum class ImageFormat { kPdf, kPng, kSvg };

struct DrawingOptions {
  double pngDotsPerInch = 100;  // PNG only
};

class DrawingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's bytes: a PDF with one page per sheet, or one PNG or SVG image
// with the sheets one under the other. Throws DrawingError when cairo fails.
std::string drawDocument(const printer::PrintedDocument& document, ImageFormat format,
                         const DrawingOptions& options = {});

// The font the text is set in.
inline constexpr const char* kPrintFont = "DejaVu Sans Mono";

}  // namespace quiblox::printtool
