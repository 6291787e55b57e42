// The puzzle files, for every reader and writer of them. A puzzle is two
// CP437 text files with the same base name, lines ending in CR LF:
//
// NAME.KXL, the grid: line r holds row r from column 1 up to the row's
// last non-blank cell, each cell as stored (a row without one gives an
// empty line); no lines after the last row that holds a non-blank cell.
// Keyed, every letter is written scrambled by row + column.
//
// NAME.KXD, the definitions:
//   [key line]   only when keyed (solution_key.h)
//   Waagrecht
//   WORD=text    one line per across definition, in list order
//   Senkrecht
//   WORD=text    one line per down definition
// Keyed, the letters of each WORD are scrambled by their position; texts
// never are.
//
// Reading takes lines as the program's text files are read (text_lines.h),
// each cut to 255 characters. Grid lines after the 50th and characters
// after the 60th are ignored. A definitions line is, by the first rule that
// fits: an entry (it holds "="; word cut to 30, text to 50), a header, the
// key line (first line only), or a malformed line that is skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/short_text.h"
#include "puzzle/definition_list.h"
#include "puzzle/grid.h"
#include "puzzlefiles/solution_key.h"

namespace quiblox::puzzlefiles {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kAcrossHeader = "Waagrecht";
inline constexpr std::string_view kDownHeader = "Senkrecht";
inline constexpr char kEntrySeparator = '=';
inline constexpr size_t kMaxReadLine = 255;

// The program's file names: the name's "." and ".." parts are resolved as
// a shell reads a path ("SUB/../X" is X), then everything from the first
// "." of the file name (after the last "\", "/" or ":") is replaced by the
// extension of the letter: 'D' ".KXD", 'E' ".EBR", 'F' ".KXF", 'L' ".KXL";
// any other letter only cuts. The result has at most 255 characters.
void setFileExtension(ShortText& name, char letter);

// Grid file bytes. `alphabet` set: keyed.
std::string encodeGridFile(const editor::Grid& grid, const KeyAlphabet* alphabet = nullptr);
editor::Grid decodeGridFile(std::string_view bytes);
// The same into a grid that is blank (one just reset), without a grid
// made and copied on the way.
void decodeGridFile(std::string_view bytes, editor::Grid& blank);

// Definitions file bytes. A non-empty `key` writes the key line and
// scrambles the words.
std::string encodeDefinitionsFile(const editor::DefinitionList& across,
                                  const editor::DefinitionList& down, std::string_view key = {});

struct DefinitionsRead {
  bool keyed = false;
  ShortText key;                    // the decoded key when keyed
  int definitions = 0;              // entry lines taken
  std::vector<int> malformedLines;  // 1-based numbers of skipped lines
  bool outOfMemory = false;         // a node did not fit the heap budget; reading stopped there
};
// Appends the entries to the lists (words unscrambled when keyed).
DefinitionsRead decodeDefinitionsFile(std::string_view bytes, editor::DefinitionList& across,
                                      editor::DefinitionList& down);

}  // namespace quiblox::puzzlefiles
