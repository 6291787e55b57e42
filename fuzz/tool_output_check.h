// The check the build-tool targets share: dictionary files as the
// dictionary compiler wrote them must be accepted by the program's own
// readers, entry for entry.
#pragma once

#include <cstdio>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary_builder.h"
#include "support/fuzz_support.h"

namespace quiblox::fuzzing {

// Opens the files in a fresh program, loads the abbreviations and reads
// every block: no complaint, and as many records and entries in each block
// as the compiler's report counts.
inline void checkProgramReadsBuild(const dictbuild::BuildResult& built, const std::string& source) {
  dictionary::Dictionary dictionary(built.directory);
  platform::HeapBudget heap;
  RecordingReporter reporter;
  dictionary::openDictionaryBytes(dictionary, built.file1, built.file2);
  FUZZ_PROMISE(
      dictionary::loadAbbreviations(dictionary, heap, reporter),
      "the program refuses the abbreviations: " + reporter.lines + "\nsource:\n" + escaped(source));
  for (int block = 0; block < dictionary::kBlockCount; ++block) {
    int entries = 0, continuations = 0;
    FUZZ_PROMISE(
        std::sscanf(built.report[static_cast<size_t>(block)].c_str() + 13,
                    "%*u bytes %d entries %d continuations", &entries, &continuations) == 2,
        built.report[static_cast<size_t>(block)]);
    size_t read = 0;
    if (block == 0) {
      read = dictionary.abbreviationList.size() - 1;
    } else {
      FUZZ_PROMISE(
          dictionary::readBlock(dictionary, built.directory[static_cast<size_t>(block)], reporter),
          "block " + std::to_string(block) + " unreadable");
      while (!dictionary::nextEntry(dictionary).empty()) ++read;
    }
    FUZZ_PROMISE(read == static_cast<size_t>(entries + continuations),
                 "block " + std::to_string(block) + ": the program reads " + std::to_string(read) +
                     " entries, the compiler wrote " + built.report[static_cast<size_t>(block)] +
                     "\nsource:\n" + escaped(source));
  }
}

}  // namespace quiblox::fuzzing
