// A puzzle as an ipuz file (version 2, JSON), for the crossword programs
// and web players that read that open format, made from the same model as
// the printed puzzle. The numbered layout becomes a crossword with numbers
// and blocks and the lists "Across" and "Down"; the coordinate layout a
// crossword whose clues are labelled with their start cell (B3); the
// clues-in-grid layout a crossword of the arrow-word kind whose clues stand
// in blocks, each located at the blocked cell the printed puzzle puts it
// in. Clues of the last two carry their word's cells. Blank cells are no
// part of the puzzle (null). Texts go from CP437 to UTF-8, escaped for HTML
// (ipuz texts may hold HTML) and for JSON. The solution goes along only
// when asked for: a keyed puzzle must not give it away.
#pragma once

#include <string>
#include <string_view>

#include "puzzle/puzzle.h"

namespace quiblox::puzzlefiles {

enum class IpuzLayout { kNumbered, kCluesInGrid, kCoordinates };

struct IpuzExport {
  std::string json;           // empty when the grid is empty: ipuz has no empty puzzle
  int cluesWithoutPlace = 0;  // clues-in-grid: clues listed without a blocked cell to stand in
};

// Coordinates in "location" and "cells" are [column, row] from 0 at the
// top left.
// The grid is the one words are read from (the solution while solving);
// its size is the used extent.
IpuzExport exportIpuz(const editor::Puzzle& puzzle, std::string_view titleCp437, IpuzLayout layout,
                      bool withSolution);

// A CP437 text as the content of a JSON string: "|" break marks dropped,
// control bytes as blanks, UTF-8, '&', '<', '>' as HTML entities, '"' and
// '\' escaped.
std::string ipuzText(std::string_view cp437);

}  // namespace quiblox::puzzlefiles
