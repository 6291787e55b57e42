// The thesaurus converter on any abbreviation list, list of words kept out,
// thesaurus, list of our own clue choices and the other sources. The
// fuzzer's bytes are the abbreviation list, a NUL, the list of words kept
// out, a NUL, the thesaurus text, a NUL, the clue choices, and then, each
// after a NUL, our categories, our countries, a Ding text and a dictd
// dictionary's text and index (read as FreeDict's).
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
  auto next = [&rest]() {
    const size_t cut = rest.find('\0');
    const std::string_view part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? "" : rest.substr(cut + 1);
    return part;
  };
  const std::string_view thesaurus = next();
  const std::string_view choicesSource = next();
  const std::string_view categoriesSource = next();
  const std::string_view countriesSource = next();
  const std::string_view ding = next();
  const std::string_view dictdText = next();
  const std::string_view dictdIndex = next();

  const thesaurus::AbbreviationList list = thesaurus::parseAbbreviationList(listSource);
  if (!list.errors.empty()) return 0;
  const thesaurus::OffensiveList offensive = thesaurus::parseOffensiveList(offensiveSource);
  if (!offensive.errors.empty()) return 0;
  const thesaurus::ClueChoices choices = thesaurus::parseClueChoices(choicesSource, list.entries);
  if (!choices.errors.empty()) return 0;
  const thesaurus::CategoryList categories = thesaurus::parseCategories(categoriesSource);
  const thesaurus::CountryList countries = thesaurus::parseCountries(countriesSource);
  if (!categories.errors.empty() || !countries.errors.empty()) return 0;
  thesaurus::OtherSources other{
      categories.entries, countries.entries, ding, {{"franz.", dictdText, dictdIndex}}, {}};
  // Small blocks, so that the budget rules are reached with small inputs.
  thesaurus::Limits limits;
  limits.blockBudget = 2000;
  const thesaurus::Conversion conversion = thesaurus::convertThesaurus(
      thesaurus, list.entries, offensive.entries, limits, choices.entries, other);
  dictbuild::BuildResult built;
  try {
    built = dictbuild::buildDictionary(conversion.source);
  } catch (const dictbuild::BuildError& error) {
    FUZZ_PROMISE(false, std::string("the compiler refuses the converter's source: ") +
                            error.what() + "\nabbreviations:\n" + escaped(listSource) +
                            "\nwords kept out:\n" + escaped(offensiveSource) + "\nchoices:\n" +
                            escaped(choicesSource) + "\nsource:\n" + escaped(conversion.source));
  }
  checkProgramReadsBuild(built, conversion.source);
  FUZZ_PROMISE(thesaurus::convertThesaurus(thesaurus, list.entries, offensive.entries, limits,
                                           choices.entries, other)
                       .source == conversion.source,
               "a second conversion differs");
  return 0;
}
