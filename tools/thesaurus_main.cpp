// quiblox-thesaurus [--offensive LIST] [--choices LIST] [--report FILE] [--answers FILE]
//                   [--answer-share PERCENT] [--first-answers N] THESAURUS ABBREVIATIONS OUTPUT
//
// Converts the OpenThesaurus text file, with our abbreviation list, our
// list of offensive words and our own clue choices, into the dictionary
// entry source for the dictionary compiler. The full report of what it kept and dropped goes to
// the report file (or to standard output without one), the answers with all
// their ranked clues to the answers file when asked; one line of summary
// goes to standard output.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "thesaurus_converter.h"
#include "whole_file.h"

namespace {

std::optional<std::string> readFile(const std::string& path) {
  std::string problem;
  return quiblox::tools::readWholeFile(path, problem);
}

// A file compressed with gzip or dictzip (dictd's .dict.dz), read whole.
std::optional<std::string> readCompressed(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0)
    bytes.append(buffer, static_cast<size_t>(got));
  const bool failed = got < 0;
  gzclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

std::optional<std::string> readSource(const std::string& path) {
  return path.ends_with(".dz") || path.ends_with(".gz") ? readCompressed(path) : readFile(path);
}

// Written beside the target and renamed over it, so that a failed run
// never leaves half a source for the compiler.
bool writeFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
      return false;
    out.close();
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

// Reads and parses one of our own lists; false, with its errors named by
// line, when it cannot be read or does not parse.
template <class List, class Parse>
bool readList(const std::string& path, List& list, Parse parse) {
  std::optional<std::string> source = readFile(path);
  if (!source) {
    std::cerr << "quiblox-thesaurus: cannot read " << path << "\n";
    return false;
  }
  list = parse(*source);
  for (const std::string& error : list.errors) std::cerr << path << ": " << error << "\n";
  return list.errors.empty();
}

}  // namespace

namespace {

constexpr const char* kUsage =
    "usage: quiblox-thesaurus [--offensive LIST] [--choices LIST] [--report FILE] [--answers FILE]\n"
    "                         [--categories LIST] [--countries LIST] [--ding DICT] [--english-index INDEX]\n"
    "                         [--freedict LANGUAGE=DICT,INDEX]...\n"
    "                         [--answer-share PERCENT] [--first-answers N] THESAURUS ABBREVIATIONS OUTPUT\n";

}  // namespace

int main(int argc, char** argv) {
  std::string offensivePath;
  std::string reportPath;
  std::string answersPath;
  std::string choicesPath;
  quiblox::thesaurus::Limits limits;
  std::vector<std::string> paths;
  std::string categoriesPath;
  std::string countriesPath;
  std::string dingPath;
  std::string englishIndexPath;
  std::vector<std::string> freedictArgs;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--offensive" && hasValue) {
      offensivePath = argv[++i];
    } else if (arg == "--report" && hasValue) {
      reportPath = argv[++i];
    } else if (arg == "--choices" && hasValue) {
      choicesPath = argv[++i];
    } else if (arg == "--answers" && hasValue) {
      answersPath = argv[++i];
    } else if (arg == "--categories" && hasValue) {
      categoriesPath = argv[++i];
    } else if (arg == "--countries" && hasValue) {
      countriesPath = argv[++i];
    } else if (arg == "--ding" && hasValue) {
      dingPath = argv[++i];
    } else if (arg == "--english-index" && hasValue) {
      englishIndexPath = argv[++i];
    } else if (arg == "--freedict" && hasValue) {
      freedictArgs.emplace_back(argv[++i]);
    } else if (arg == "--answer-share" && hasValue) {
      const std::string value = argv[++i];
      if (value.empty() || value.size() > 3 ||
          value.find_first_not_of("0123456789") != std::string::npos || std::stoul(value) > 100) {
        std::cerr << "quiblox-thesaurus: --answer-share takes a percentage 0..100\n";
        return 2;
      }
      limits.answerShare = std::stoul(value);
    } else if (arg == "--first-answers" && hasValue) {
      const std::string value = argv[++i];
      if (value.empty() || value.size() > 2 ||
          value.find_first_not_of("0123456789") != std::string::npos || std::stoul(value) == 0) {
        std::cerr << "quiblox-thesaurus: --first-answers takes a number 1..99\n";
        return 2;
      }
      limits.firstAnswers = std::stoul(value);
      limits.maxAnswersPerDefinition =
          std::max(limits.maxAnswersPerDefinition, limits.firstAnswers);
    } else if (arg.starts_with("--")) {
      std::cerr << kUsage;
      return 2;
    } else {
      paths.emplace_back(arg);
    }
  }
  if (paths.size() != 3) {
    std::cerr << kUsage;
    return 2;
  }
  std::optional<std::string> thesaurus = readFile(paths[0]);
  if (!thesaurus) {
    std::cerr << "quiblox-thesaurus: cannot read " << paths[0] << "\n";
    return 1;
  }
  quiblox::thesaurus::AbbreviationList list;
  if (!readList(paths[1], list, [](std::string_view text) {
        return quiblox::thesaurus::parseAbbreviationList(text);
      }))
    return 1;
  quiblox::thesaurus::OffensiveList offensive;
  if (!offensivePath.empty() && !readList(offensivePath, offensive, [](std::string_view text) {
        return quiblox::thesaurus::parseOffensiveList(text);
      }))
    return 1;
  quiblox::thesaurus::ClueChoices choices;
  if (!choicesPath.empty() && !readList(choicesPath, choices, [&](std::string_view text) {
        return quiblox::thesaurus::parseClueChoices(text, list.entries);
      }))
    return 1;
  quiblox::thesaurus::OtherSources other;
  quiblox::thesaurus::CategoryList categories;
  if (!categoriesPath.empty() && !readList(categoriesPath, categories, [](std::string_view text) {
        return quiblox::thesaurus::parseCategories(text);
      }))
    return 1;
  other.categories = std::move(categories.entries);
  quiblox::thesaurus::CountryList countries;
  if (!countriesPath.empty() && !readList(countriesPath, countries, [](std::string_view text) {
        return quiblox::thesaurus::parseCountries(text);
      }))
    return 1;
  other.countries = std::move(countries.entries);
  // The dictionaries' texts live as long as the conversion.
  std::vector<std::string> texts;
  texts.reserve(2 + 2 * freedictArgs.size());
  auto readText = [&](const std::string& path) -> std::optional<std::string_view> {
    std::optional<std::string> text = readSource(path);
    if (!text) {
      std::cerr << "quiblox-thesaurus: cannot read " << path << "\n";
      return std::nullopt;
    }
    return texts.emplace_back(std::move(*text));
  };
  if (!dingPath.empty()) {
    std::optional<std::string_view> ding = readText(dingPath);
    if (!ding) return 1;
    other.ding = *ding;
  }
  if (!englishIndexPath.empty()) {
    std::optional<std::string_view> index = readText(englishIndexPath);
    if (!index) return 1;
    other.englishHeadwords = *index;
  }
  for (const std::string& argument : freedictArgs) {
    const size_t equals = argument.find('=');
    const size_t comma = argument.find(',', equals == std::string::npos ? 0 : equals);
    if (equals == std::string::npos || comma == std::string::npos) {
      std::cerr << "quiblox-thesaurus: --freedict takes LANGUAGE=DICT,INDEX (the language as clues "
                   "abbreviate it)\n";
      return 2;
    }
    std::optional<std::string_view> text =
        readText(argument.substr(equals + 1, comma - equals - 1));
    std::optional<std::string_view> index =
        text ? readText(argument.substr(comma + 1)) : std::nullopt;
    if (!index) return 1;
    other.freedict.push_back({argument.substr(0, equals), *text, *index});
  }
  quiblox::thesaurus::Conversion conversion = quiblox::thesaurus::convertThesaurus(
      *thesaurus, list.entries, offensive.entries, limits, choices.entries, other);
  const std::string report = quiblox::thesaurus::formatReport(conversion.report, limits);
  if (!reportPath.empty() && !writeFile(reportPath, report)) {
    std::cerr << "quiblox-thesaurus: cannot write " << reportPath << "\n";
    return 1;
  }
  if (!answersPath.empty() && !writeFile(answersPath, conversion.answerListing)) {
    std::cerr << "quiblox-thesaurus: cannot write " << answersPath << "\n";
    return 1;
  }
  if (!writeFile(paths[2], conversion.source)) {
    std::cerr << "quiblox-thesaurus: cannot write " << paths[2] << "\n";
    return 1;
  }
  if (reportPath.empty())
    std::cout << report;
  else
    std::cout << quiblox::thesaurus::formatSummary(conversion.report)
              << "; full report: " << reportPath << "\n";
  return 0;
}
