#include "dictionary_builder.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "base/text.h"
#include "platform/cp437.h"

namespace quiblox::dictbuild {
namespace {

using dictionary::kBlockBufferSize;
using dictionary::kBlockCount;

constexpr size_t kEntryMax = 255;
constexpr size_t kAbbreviationMax = 20;
constexpr size_t kExpansionMax = 40;
// Blocks 1..13 (A..M) follow the abbreviation block in the first file.
constexpr int kFirstBlockOfFile2 = 14;

std::string lineLabel(int line) { return "line " + std::to_string(line) + ": "; }

std::string blockName(int index) {
  return index == 0 ? std::string("abbreviations")
                    : std::string(1, static_cast<char>('A' + index - 1));
}

bool isBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool isFoldedLetter(uint8_t ch) { return isCapital(foldChar(ch)); }

// The line in CP437, or a BuildError that says which character is wrong.
std::string toCp437(std::string_view utf8Line, int line) {
  size_t bad = 0;
  std::optional<std::string> converted = cp437::fromUtf8(utf8Line, &bad);
  if (!converted) {
    char32_t codePoint = 0;
    int used = cp437::decodeUtf8(utf8Line.substr(std::min(bad, utf8Line.size())), codePoint);
    if (used <= 0) throw BuildError(lineLabel(line) + "not valid UTF-8");
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codePoint));
    throw BuildError(lineLabel(line) + "character " + hex + " is not in code page 437");
  }
  for (char c : *converted) {
    uint8_t b = byteOf(c);
    if (b < 0x20 || b == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", b);
      throw BuildError(lineLabel(line) + "control character " + hex + " in the text");
    }
  }
  if (converted->size() > kEntryMax)
    throw BuildError(lineLabel(line) + "entry of " + std::to_string(converted->size()) +
                     " bytes, at most 255");
  return *converted;
}

struct Abbreviation {
  int line;
  std::string text;  // as stored
  std::string abbreviation;
  std::string expansion;
};

// Splits an abbreviation line the way the program's loader does, and
// refuses what the loader would reject: such a block stops the program at
// start-up.
Abbreviation parseAbbreviation(std::string text, int line) {
  Abbreviation result{line, text, {}, {}};
  size_t equals = text.find('=');
  if (equals == std::string::npos) {
    size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= text.size())
      throw BuildError(lineLabel(line) +
                       "abbreviation needs the form 'abbreviation=expansion' or a dot inside "
                       "the text, as in 'Abk.\xC3\xBCrzung'");
    result.abbreviation = text.substr(0, dot + 1);
    result.expansion = text.substr(0, dot) + text.substr(dot + 1);
  } else {
    result.abbreviation = text.substr(0, equals);
    result.expansion = text.substr(equals + 1);
  }
  if (result.abbreviation.empty())
    throw BuildError(lineLabel(line) + "abbreviation line without an abbreviation");
  if (result.abbreviation.size() > kAbbreviationMax)
    throw BuildError(lineLabel(line) + "abbreviation of " +
                     std::to_string(result.abbreviation.size()) + " characters, at most 20");
  if (result.expansion.size() > kExpansionMax)
    throw BuildError(lineLabel(line) + "expansion of " + std::to_string(result.expansion.size()) +
                     " characters, at most 40");
  return result;
}

// Only a run of letters ending in one dot is ever looked up in a text.
bool isFindableAbbreviation(std::string_view abbreviation) {
  if (abbreviation.size() < 2 || abbreviation.back() != '.') return false;
  for (size_t i = 0; i + 1 < abbreviation.size(); ++i)
    if (!isFoldedLetter(byteOf(abbreviation[i]))) return false;
  return true;
}

struct BlockCounts {
  int entries = 0;
  int continuations = 0;
};

class Compiler {
 public:
  BuildResult run(std::string_view source) {
    if (source.starts_with("\xEF\xBB\xBF")) source.remove_prefix(3);
    bool inAbbreviations = false;
    int line = 0;
    for (size_t pos = 0; pos < source.size();) {
      size_t end = std::min(source.find('\n', pos), source.size());
      std::string_view text = source.substr(pos, end - pos);
      pos = end + 1;
      ++line;
      if (text.ends_with('\r')) text.remove_suffix(1);
      if (isBlank(text) || text.front() == '#') continue;
      if (text == "[abbreviations]") {
        inAbbreviations = true;
      } else if (text == "[entries]") {
        inAbbreviations = false;
      } else if (inAbbreviations) {
        abbreviations_.push_back(parseAbbreviation(toCp437(text, line), line));
      } else {
        addEntry(toCp437(text, line), line);
      }
    }
    placeAbbreviations();
    BuildResult result = assembleFiles(blocks_);
    std::vector<std::string> report = blockReport(result.directory);
    report.insert(report.end(), warnings_.begin(), warnings_.end());
    result.report = std::move(report);
    return result;
  }

 private:
  void addEntry(const std::string& text, int line) {
    bool continuation = text.size() >= 2 && text.front() == '=';
    if (continuation) {
      if (!haveBase_) throw BuildError(lineLabel(line) + "continuation without an entry before it");
      if (baseBlock_ == 0) {
        warnings_.push_back(lineLabel(line) + "dropped with its entry: " + cp437::toUtf8(text));
        return;
      }
      size_t equals = baseText_.find('=');
      if (equals == std::string::npos)
        throw BuildError(lineLabel(line) + "continuation of an entry without '=' (line " +
                         std::to_string(baseLine_) + ")");
      if (equals + text.size() > kEntryMax)
        throw BuildError(lineLabel(line) + "continuation gives " +
                         std::to_string(equals + text.size()) +
                         " characters together with its key, at most 255");
      append(baseBlock_, text, line);
      ++counts_[baseBlock_].continuations;
      return;
    }
    haveBase_ = true;
    baseText_ = text;
    baseLine_ = line;
    baseBlock_ = 0;
    uint8_t first = foldChar(byteOf(text.front()));
    if (!isCapital(first)) {
      warnings_.push_back(lineLabel(line) +
                          "dropped, its key does not begin with a letter: " + cp437::toUtf8(text));
      return;
    }
    if (text.find('=') == std::string::npos)
      warnings_.push_back(lineLabel(line) +
                          "has no '=', so no search ever shows it: " + cp437::toUtf8(text));
    baseBlock_ = first - 'A' + 1;
    append(baseBlock_, text, line);
    ++counts_[baseBlock_].entries;
  }

  void append(int block, const std::string& text, int line) {
    appendEntry(blocks_[block], text);
    if (blocks_[block].size() > kBlockBufferSize)
      throw BuildError(lineLabel(line) + "block " + blockName(block) + " grows past " +
                       std::to_string(kBlockBufferSize) + " bytes");
  }

  // The readers walk the list by first letter and stop at the first record
  // past it, so the records are ordered by that letter, otherwise as written.
  void placeAbbreviations() {
    std::stable_sort(abbreviations_.begin(), abbreviations_.end(),
                     [](const Abbreviation& a, const Abbreviation& b) {
                       return foldChar(byteOf(a.abbreviation.front())) <
                              foldChar(byteOf(b.abbreviation.front()));
                     });
    for (const Abbreviation& a : abbreviations_) {
      std::string shown = cp437::toUtf8(a.abbreviation);
      if (!isFindableAbbreviation(a.abbreviation))
        warnings_.push_back(
            lineLabel(a.line) + "\"" + shown +
            "\" is never found in a text: an abbreviation is a run of letters " "ending in one "
                                                                                "dot");
      if (a.expansion.empty() ||
          foldChar(byteOf(a.expansion.front())) != foldChar(byteOf(a.abbreviation.front())))
        warnings_.push_back(lineLabel(a.line) + "\"" + shown +
                            "\" is never written out: its expansion begins with another letter");
      appendEntry(blocks_[0], a.text);
      ++counts_[0].entries;
      if (blocks_[0].size() > kBlockBufferSize)
        throw BuildError(lineLabel(a.line) + "block abbreviations grows past " +
                         std::to_string(kBlockBufferSize) + " bytes");
    }
  }

  std::vector<std::string> blockReport(const dictionary::BlockDirectory& directory) const {
    std::vector<std::string> report;
    for (int i = 0; i < kBlockCount; ++i) {
      char row[128];
      std::snprintf(row, sizeof row, "%-13s %6u bytes %6d entries %6d continuations",
                    blockName(i).c_str(), static_cast<unsigned>(directory[i].length),
                    counts_[i].entries, counts_[i].continuations);
      report.emplace_back(row);
    }
    return report;
  }

  PlainBlocks blocks_;
  std::array<BlockCounts, kBlockCount> counts_{};
  std::vector<Abbreviation> abbreviations_;
  std::vector<std::string> warnings_;
  bool haveBase_ = false;
  std::string baseText_;
  int baseLine_ = 0;
  int baseBlock_ = 0;  // 0: the base entry was dropped
};

}  // namespace

uint8_t blockKeyStart(int blockIndex) { return static_cast<uint8_t>(0x3C + 97 * blockIndex); }

void appendEntry(std::string& block, std::string_view cp437Text) {
  std::string_view text = cp437Text.substr(0, kEntryMax);
  block.push_back(static_cast<char>(text.size()));
  block.append(text);
}

BuildResult assembleFiles(const PlainBlocks& blocks) {
  BuildResult result;
  for (int i = 0; i < kBlockCount; ++i) {
    const std::string& plain = blocks[i];
    if (plain.size() > kBlockBufferSize)
      throw BuildError("block " + blockName(i) + " has " + std::to_string(plain.size()) +
                       " bytes, at most " + std::to_string(kBlockBufferSize));
    bool second = i >= kFirstBlockOfFile2;
    std::string& file = second ? result.file2 : result.file1;
    uint32_t offset = static_cast<uint32_t>(file.size());
    dictionary::BlockDescriptor& d = result.directory[i];
    d.fileAndHigh = static_cast<uint16_t>((second ? 0x8000u : 0u) | (offset >> 16));
    d.low = static_cast<uint16_t>(offset & 0xFFFF);
    d.length = static_cast<uint16_t>(plain.size());
    d.keyStart = blockKeyStart(i);
    std::string stored = plain;
    dictionary::scramble(reinterpret_cast<uint8_t*>(stored.data()), stored.size(), d.keyStart);
    file += stored;
  }
  return result;
}

BuildResult buildDictionary(std::string_view utf8Source) { return Compiler().run(utf8Source); }

std::string directorySource(const dictionary::BlockDirectory& directory) {
  std::string out =
      "// Written by quiblox-dictc: where each block of the dictionary files lies\n"
      "// and how it is unscrambled. Rebuilt with the data files; do not edit.\n"
      "#include \"dictionary/dictionary.h\"\n"
      "\n"
      "namespace quiblox::dictionary {\n"
      "\n"
      "const BlockDirectory& defaultBlockDirectory() {\n"
      "  static const BlockDirectory directory = {{\n";
  for (int i = 0; i < kBlockCount; ++i) {
    const dictionary::BlockDescriptor& d = directory[i];
    char row[128];
    std::snprintf(row, sizeof row, "      {0x%04X, 0x%04X, %u, 0x%02X},  // %s\n",
                  static_cast<unsigned>(d.fileAndHigh), static_cast<unsigned>(d.low),
                  static_cast<unsigned>(d.length), static_cast<unsigned>(d.keyStart),
                  blockName(i).c_str());
    out += row;
  }
  out += "  }};\n" "  return directory;\n" "}\n" "\n" "}  // namespace quiblox::dictionary\n";
  return out;
}

}  // namespace quiblox::dictbuild
