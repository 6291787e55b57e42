// Dictionaries for tests: compiled from source text (the format of
// data/sample_dictionary.txt) into a TempDir and, if wanted, opened in a
// program ready for searches.
#pragma once

#include <string_view>

#include "dictionary/block_format.h"
#include "dictionary_builder.h"
#include "support/test_program.h"

namespace quiblox::testing {

// Writes QUIBLOX1.DAT and QUIBLOX2.DAT into dir; returns their directory.
dictionary::BlockDirectory writeFixtureDictionary(const TempDir& dir, std::string_view utf8Source);

// Writes plain blocks as they are, unchecked (for damaged dictionaries).
dictionary::BlockDirectory writeRawDictionary(const TempDir& dir,
                                              const dictbuild::PlainBlocks& blocks);

// Opens the dictionary files in dir in the program as start-up does: block
// directory, buffer, both files, dataFilePath (the second file), a fresh
// cache and the abbreviation list. Throws if the files do not open.
void openDictionaryFiles(Program& program, const TempDir& dir,
                         const dictionary::BlockDirectory& directory);

// writeFixtureDictionary, then openDictionaryFiles: a ready dictionary in
// one line. Throws if the source does not compile or the abbreviations do
// not load.
void openFixtureDictionary(Program& program, const TempDir& dir, std::string_view utf8Source);

}  // namespace quiblox::testing
