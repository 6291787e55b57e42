#include "support/fixture_dictionary.h"

#include <stdexcept>
#include <string>

#include "dictionary/dictionary.h"

namespace quiblox::testing {
namespace {

dictionary::BlockDirectory writeFiles(const TempDir& dir, const dictbuild::BuildResult& built) {
  dir.write("QUIBLOX1.DAT", built.file1);
  dir.write("QUIBLOX2.DAT", built.file2);
  return built.directory;
}

}  // namespace

dictionary::BlockDirectory writeFixtureDictionary(const TempDir& dir, std::string_view utf8Source) {
  return writeFiles(dir, dictbuild::buildDictionary(utf8Source));
}

dictionary::BlockDirectory writeRawDictionary(const TempDir& dir,
                                              const dictbuild::PlainBlocks& blocks) {
  return writeFiles(dir, dictbuild::assembleFiles(blocks));
}

void openDictionaryFiles(Program& program, const TempDir& dir,
                         const dictionary::BlockDirectory& directory) {
  dictionary::Dictionary& dict = program.dictionary;
  dict.blockDirectory = directory;
  // Taken from the budget as start-up does; a test's budget too small for
  // it still gets one.
  if (!dictionary::allocateBlockBuffer(dict, program.heap))
    dict.reader.buffer.assign(dictionary::kBlockBufferSize, 0);
  if (dictionary::openDictionaryFiles(dict, dir.prefix(), dir.prefix()) != 0)
    throw std::runtime_error("cannot open " + dict.dataFilePath);
}

void openFixtureDictionary(Program& program, const TempDir& dir, std::string_view utf8Source) {
  openDictionaryFiles(program, dir, writeFixtureDictionary(dir, utf8Source));
  if (!dictionary::loadAbbreviations(program.dictionary, program.heap, program.reporter))
    throw std::runtime_error("the fixture's abbreviations did not load");
}

}  // namespace quiblox::testing
