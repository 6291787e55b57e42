// What the parts of one printer-stream run share: the finished puzzle's
// model (extent, clues, numbers, clue cells) and where the bytes go.
#pragma once

#include "base/reporter.h"
#include "printer/printer_stream.h"
#include "puzzlefiles/finished_model.h"
#include "puzzlefiles/finished_output.h"

namespace quiblox::puzzlefiles {

struct FinishedOutput : FinishedModel {
  FinishedOutput(const FinishedPuzzle& puzzleIn, Layout layoutIn, printer::PrinterStream& outIn,
                 Reporter& reporterIn)
      : FinishedModel(puzzleIn.grid, layoutIn),
        puzzle(puzzleIn),
        out(outIn),
        reporter(reporterIn) {}

  const FinishedPuzzle& puzzle;
  printer::PrinterStream& out;
  Reporter& reporter;
};

// Extent and clues of every word; numbers or clue cells for the layout.
void prepareFinishedOutput(FinishedOutput& run);
// The grid with its borders (and, for coordinates, labels).
void drawFinishedGrid(FinishedOutput& run);
// The "Waagrecht:" and "Senkrecht:" lists of the coordinate and numbered
// layouts.
void writeClueLists(FinishedOutput& run);

}  // namespace quiblox::puzzlefiles
