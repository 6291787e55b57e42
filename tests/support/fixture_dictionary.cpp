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
  dictionary::BlockReader& reader = dict.reader;
  if (reader.buffer.size() < dictionary::kBlockBufferSize) {
    program.heap.tryReserve(dictionary::kBlockBufferSize);
    reader.buffer.assign(dictionary::kBlockBufferSize, 0);
  }
  reader.cacheKey = dictionary::BlockDescriptor{};
  reader.dataLength = 0;
  reader.readPosition = 0;
  reader.entryStart = 0;
  const std::string names[2] = {dir.prefix() + "QUIBLOX1.DAT", dir.prefix() + "QUIBLOX2.DAT"};
  for (int i = 0; i < 2; ++i) {
    program.shell.dataFilePath = names[i];
    if (reader.files[i].open(names[i]) != 0)
      throw std::runtime_error("cannot open " + names[i]);
  }
}

void openFixtureDictionary(Program& program, const TempDir& dir, std::string_view utf8Source) {
  openDictionaryFiles(program, dir, writeFixtureDictionary(dir, utf8Source));
  if (!dictionary::loadAbbreviations(program))
    throw std::runtime_error("the fixture's abbreviations did not load");
}

}  // namespace quiblox::testing
