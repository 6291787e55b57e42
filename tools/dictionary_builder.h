// The dictionary compiler's core: turns the UTF-8 entry source into the two
// scrambled data files and the block directory the program is built with.
// A library of its own, so that tests can make fixture dictionaries.
//
// Source format: UTF-8 lines (LF or CR LF). Blank lines and lines starting
// with '#' are ignored. "[abbreviations]" and "[entries]" start the two
// sections; lines before any section line are entries. An abbreviation line
// is "abbreviation=expansion" or the short form "Abk.ürzung"; an entry line
// is "key=value", or "=value" continuing the last entry before it.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/block_format.h"

namespace quiblox::dictbuild {

// A source the compiler refuses; the message names the line.
struct BuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct BuildResult {
  std::string file1;  // QUIBLOX1.DAT: abbreviations, then A..M
  std::string file2;  // QUIBLOX2.DAT: N..Z
  dictionary::BlockDirectory directory;
  // One line per block (size, entries), then the warnings.
  std::vector<std::string> report;
};

// Plain (unscrambled) CP437 block contents, index 0 = abbreviations,
// 1..26 = A..Z.
using PlainBlocks = std::array<std::string, dictionary::kBlockCount>;

// The key that starts the unscrambling of a block: fixed per block index.
uint8_t blockKeyStart(int blockIndex);

// Compiles a whole source. Throws BuildError.
BuildResult buildDictionary(std::string_view utf8Source);

// Lays plain blocks out into the two files and scrambles them; no checks of
// their content (tests use it to make damaged dictionaries). Throws
// BuildError for a block over the buffer size.
BuildResult assembleFiles(const PlainBlocks& blocks);

// Appends one stored entry: its length byte and its CP437 text (at most 255).
void appendEntry(std::string& block, std::string_view cp437Text);

// A C++ source that defines dictionary::defaultBlockDirectory().
std::string directorySource(const dictionary::BlockDirectory& directory);

}  // namespace quiblox::dictbuild
