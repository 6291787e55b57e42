// The dictionary compiler on any entry source. The fuzzer's bytes are the
// UTF-8 source.
//
// Promise: dictionary files the compiler writes are read by the program
// without complaint, with every abbreviation record and every entry the
// compiler counted.
#include <string>

#include "dictionary_builder.h"
#include "support/fuzz_support.h"
#include "tool_output_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quiblox;
  const std::string source(fuzzing::asText(data, size));
  dictbuild::BuildResult built;
  try {
    built = dictbuild::buildDictionary(source);
  } catch (const dictbuild::BuildError&) {
    return 0;
  }
  fuzzing::checkProgramReadsBuild(built, source);
  return 0;
}
