// The thesaurus converter on any abbreviation list, list of words kept out,
// thesaurus and list of our own clue choices. The fuzzer's bytes are the
// abbreviation list, a NUL, the list of words kept out, a NUL, the thesaurus
// text and, after a further NUL, the clue choices.
//
// Promises: lists the converter accepts and any thesaurus give a source
// that the dictionary compiler accepts, whose files the program reads
// without complaint; the conversion depends only on its input.
#include <string>

#include "dictionary_builder.h"
#include "support/fuzz_support.h"
#include "thesaurus_converter.h"
#include "tool_output_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quiblox;
  using namespace quiblox::fuzzing;
  const std::string_view input = asText(data, size);
  const size_t firstCut = input.find('\0');
  const std::string_view listSource = input.substr(0, firstCut);
  std::string_view rest = firstCut == std::string_view::npos ? "" : input.substr(firstCut + 1);
  const size_t secondCut = rest.find('\0');
  const std::string_view offensiveSource = rest.substr(0, secondCut);
  rest = secondCut == std::string_view::npos ? "" : rest.substr(secondCut + 1);
  const size_t thirdCut = rest.find('\0');
  const std::string_view thesaurus = rest.substr(0, thirdCut);
  const std::string_view choicesSource = thirdCut == std::string_view::npos ? "" : rest.substr(thirdCut + 1);

  const thesaurus::AbbreviationList list = thesaurus::parseAbbreviationList(listSource);
  if (!list.errors.empty()) return 0;
  const thesaurus::OffensiveList offensive = thesaurus::parseOffensiveList(offensiveSource);
  if (!offensive.errors.empty()) return 0;
  const thesaurus::ClueChoices choices = thesaurus::parseClueChoices(choicesSource, list.entries);
  if (!choices.errors.empty()) return 0;
  // Small blocks, so that the budget rules are reached with small inputs.
  thesaurus::Limits limits;
  limits.blockBudget = 2000;
  const thesaurus::Conversion conversion =
      thesaurus::convertThesaurus(thesaurus, list.entries, offensive.entries, limits, choices.entries);
  dictbuild::BuildResult built;
  try {
    built = dictbuild::buildDictionary(conversion.source);
  } catch (const dictbuild::BuildError& error) {
    FUZZ_PROMISE(false, std::string("the compiler refuses the converter's source: ") + error.what() +
                            "\nabbreviations:\n" + escaped(listSource) + "\nwords kept out:\n" +
                            escaped(offensiveSource) + "\nchoices:\n" + escaped(choicesSource) + "\nsource:\n" +
                            escaped(conversion.source));
  }
  checkProgramReadsBuild(built, conversion.source);
  FUZZ_PROMISE(thesaurus::convertThesaurus(thesaurus, list.entries, offensive.entries, limits, choices.entries).source ==
                   conversion.source,
               "a second conversion differs");
  return 0;
}
