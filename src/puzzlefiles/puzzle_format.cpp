#include "puzzlefiles/puzzle_format.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "base/text_lines.h"
#include "puzzle/words.h"

namespace quiblox::puzzlefiles {

using editor::Grid;

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// "." parts are dropped and a ".." part takes the part before it away, as
// a shell reads a path, so that "SUB/../X" names X in this directory; ".."
// parts that lead a relative path stay, those right after the root go.
void resolveDotParts(ShortText& name) {
  size_t start = 0;
  if (name.size() >= 2 && name[1] == ':') start = 2;  // a drive
  const bool rooted = start < name.size() && isSeparator(name[start]);
  if (rooted) ++start;
  // Each part kept, with the separator that follows it (none for the last).
  std::vector<std::string_view> parts;
  std::string_view rest = std::string_view(name).substr(start);
  bool changed = false;
  while (!rest.empty()) {
    size_t end = 0;
    while (end < rest.size() && !isSeparator(rest[end])) ++end;
    const std::string_view part = rest.substr(0, end);
    const std::string_view withSeparator = rest.substr(0, std::min(end + 1, rest.size()));
    rest.remove_prefix(withSeparator.size());
    if (part == "." || part.empty()) {
      changed = true;
    } else if (part == "..") {
      const bool backOverPart =
          !parts.empty() && parts.back().substr(0, parts.back().find_first_of("\\/")) != "..";
      if (backOverPart || (parts.empty() && rooted)) {
        if (backOverPart) parts.pop_back();
        changed = true;
      } else {
        parts.push_back(withSeparator);
      }
    } else {
      parts.push_back(withSeparator);
    }
  }
  if (!changed) return;
  ShortText resolved = name.substr(0, start);
  for (std::string_view part : parts) resolved += part;
  name = std::move(resolved);
}

}  // namespace

void setFileExtension(ShortText& name, char letter) {
  resolveDotParts(name);
  const size_t nameStart = name.find_last_of("\\/:");
  const size_t fileStart = nameStart == ShortText::npos ? 0 : nameStart + 1;
  const size_t dot = name.find('.', fileStart);
  if (dot != ShortText::npos) name.resize(dot);
  switch (letter) {
    case 'D': name += ".KXD"; break;
    case 'E': name += ".EBR"; break;
    case 'F': name += ".KXF"; break;
    case 'L': name += ".KXL"; break;
    default: break;
  }
  if (name.size() > kShortTextMax) name.resize(kShortTextMax);
}

std::string encodeGridFile(const Grid& grid, const KeyAlphabet* alphabet) {
  std::string bytes;
  const int height = editor::measureUsedExtent(grid).height;
  bytes.reserve(static_cast<size_t>(height) * (editor::kGridColumns + kLineEnd.size()));
  for (int row = 1; row <= height; ++row) {
    const int last = editor::lastFilledColumn(grid, row);
    for (int column = 1; column <= last; ++column) {
      const char c = grid.at(row, column);
      bytes.push_back(alphabet != nullptr ? scrambleLetter(*alphabet, c, row + column) : c);
    }
    bytes += kLineEnd;
  }
  return bytes;
}

void decodeGridFile(std::string_view bytes, Grid& blank) {
  TextLines lines(bytes);
  std::string_view line;
  for (int row = 1; row <= editor::kGridRows && lines.next(line); ++row)
    blank.setRowStart(row, line);
}

Grid decodeGridFile(std::string_view bytes) {
  Grid grid;
  decodeGridFile(bytes, grid);
  return grid;
}

namespace {

void appendEntries(std::string& bytes, const editor::DefinitionList& list,
                   const std::optional<KeyAlphabet>& alphabet) {
  for (const editor::Definition& node : list) {
    bytes += alphabet ? scrambleWord(*alphabet, node.word) : node.word;
    bytes += kEntrySeparator;
    bytes += node.text;
    bytes += kLineEnd;
  }
}

}  // namespace

std::string encodeDefinitionsFile(const editor::DefinitionList& across,
                                  const editor::DefinitionList& down, std::string_view key) {
  std::string bytes;
  std::optional<KeyAlphabet> alphabet;
  if (!key.empty()) {
    alphabet = buildKeyAlphabet(key.substr(0, kKeyMax));
    bytes += encodeKeyLine(key.substr(0, kKeyMax));
    bytes += kLineEnd;
  }
  bytes += kAcrossHeader;
  bytes += kLineEnd;
  appendEntries(bytes, across, alphabet);
  bytes += kDownHeader;
  bytes += kLineEnd;
  appendEntries(bytes, down, alphabet);
  return bytes;
}

DefinitionsRead decodeDefinitionsFile(std::string_view bytes, editor::DefinitionList& across,
                                      editor::DefinitionList& down) {
  DefinitionsRead read;
  std::optional<KeyAlphabet> alphabet;
  bool inAcross = true;
  TextLines lines(bytes);
  std::string_view line;
  for (int number = 1; lines.next(line); ++number) {
    line = line.substr(0, kMaxReadLine);
    // The word before the "=" is short: looked for from the line's start
    // byte by byte, with no call for it.
    size_t separator = 0;
    while (separator < line.size() && line[separator] != kEntrySeparator) ++separator;
    if (separator < line.size()) {
      const std::string_view word = line.substr(0, std::min(separator, editor::kDefinitionWordMax));
      const std::string_view text = line.substr(separator + 1, editor::kDefinitionTextMax);
      editor::DefinitionList& list = inAcross ? across : down;
      // One place that appends, for keyed and plain words alike.
      ShortText unscrambled;
      if (alphabet) unscrambled = unscrambleWord(*alphabet, word);
      if (!list.append(alphabet ? std::string_view(unscrambled) : word, text)) {
        read.outOfMemory = true;
        break;
      }
      ++read.definitions;
    } else if (line == kAcrossHeader) {
      inAcross = true;
    } else if (line == kDownHeader) {
      inAcross = false;
    } else if (std::optional<ShortText> key = number == 1 ? decodeKeyLine(line) : std::nullopt) {
      read.keyed = true;
      read.key = *key;
      alphabet = buildKeyAlphabet(*key);
    } else {
      read.malformedLines.push_back(number);
    }
  }
  return read;
}

}  // namespace quiblox::puzzlefiles
