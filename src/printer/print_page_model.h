// Paper as the printer stream leaves it: the movement each control string
// must make, applied to a print head on a sheet, and every printed byte at
// the place where it lands. The model follows what the layout relies on,
// not any printer's own language, so it also checks the figures: a block
// fill or an arrow that does not end where it must is recorded as a breach.
//
// Positions are whole numbers: across in 1/60 inch (a column is 6 at
// 10 cpi, 5 at 12 cpi, 3 at 20 cpi), down in quarter print lines (a print
// line is 4) from the top of the sheet; a sheet starts at the head's first
// place and reverse feeds may take the head above it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "printer/print_stream.h"
#include "printer/settings.h"

namespace quiblox::printer {

inline constexpr int kAcrossUnitsPerInch = 60;
inline constexpr int kDownUnitsPerLine = 4;  // quarter lines
inline constexpr int kLinesPerInch = 6;

// Column widths of the pitches, in 1/60 inch.
inline constexpr int kColumnAt10Cpi = 6;
inline constexpr int kColumnAt12Cpi = 5;
inline constexpr int kColumnAt20Cpi = 3;

struct PrintedByte {
  int x = 0;         // left edge of its column
  int y = 0;         // top of its print line
  int width = 0;     // its column's width at the pitch it was printed in
  uint8_t byte = 0;  // the CP437 byte
  friend bool operator==(const PrintedByte&, const PrintedByte&) = default;
};

struct PrintedSheet {
  std::vector<PrintedByte> bytes;  // in the order they were printed
};

// A figure that did not end where its contract says.
struct FigureBreach {
  size_t offset = 0;  // of the figure in the stream
  PrintControl control = PrintControl::kText;
  int movedAcross = 0, movedDown = 0;        // what its bytes did
  int expectedAcross = 0, expectedDown = 0;  // what they must do
};

struct PrintHead {
  int x = 0;
  int y = 0;
  int columnWidth = kColumnAt10Cpi;
  friend bool operator==(const PrintHead&, const PrintHead&) = default;
};

struct PrintedDocument {
  std::vector<PrintedSheet> sheets;  // an empty sheet only where a form feed ejected one
  std::vector<FigureBreach> breaches;
  PrintHead head;                 // where the head stands after the stream
  size_t controlBytesAsText = 0;  // bytes below 32 or 127 printed as text
};

// Lays the whole stream out on paper with the profile's control strings.
PrintedDocument layOutPrintStream(std::string_view bytes, const PrinterProfile& profile);

}  // namespace quiblox::printer
