#include "help_compiler.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/cp437.h"

namespace quiblox::helpc {
namespace {

using helpformat::isMarkup;
using helpformat::kPageMark;

std::string codePointName(char32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

[[noreturn]] void refuse(size_t line, const std::string& what) {
  throw HelpCompileError("line " + std::to_string(line) + ": " + what);
}

}  // namespace

std::string compileHelp(std::string_view source) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (source.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    source.remove_prefix(kByteOrderMark.size());

  std::string out;
  out.reserve(source.size());
  size_t line = 1;
  size_t lineLength = 0;      // characters shown of the current line
  bool expectLetter = false;  // the byte after a page mark
  size_t i = 0;
  while (i < source.size()) {
    char32_t cp = 0;
    int used = cp437::decodeUtf8(source.substr(i), cp);
    if (used <= 0) refuse(line, "not UTF-8");
    i += static_cast<size_t>(used);

    if (cp == U'\r') {
      if (i >= source.size() || source[i] != '\n') refuse(line, "CR without LF");
      continue;  // the LF that follows writes the line end
    }
    if (expectLetter && !(cp >= U'A' && cp <= U'Z'))
      refuse(line, "a page mark must be followed by its letter A..Z");
    if (cp == U'\n') {
      out += "\r\n";
      ++line;
      lineLength = 0;
      continue;
    }
    std::optional<uint8_t> byte = cp437::fromUnicode(cp);
    if (!byte) refuse(line, "character " + codePointName(cp) + " has no CP437 code");
    // Control bytes would move the cursor, beep or end the line on the
    // screen; the glyphs that map to them are refused as well.
    if (*byte < 0x20 || *byte == 0x7F)
      refuse(line, "control character " + codePointName(cp) + " in the text");
    out.push_back(static_cast<char>(*byte));

    if (expectLetter) {
      expectLetter = false;
      lineLength = 0;  // the page's first line starts after its letter
    } else if (*byte == kPageMark) {
      expectLetter = true;
    } else if (!isMarkup(*byte)) {
      ++lineLength;
      if (lineLength + 1 > kLineLimit)
        refuse(line, "line longer than " + std::to_string(kLineLimit - 1) + " characters");
    }
  }
  if (expectLetter) refuse(line, "a page mark must be followed by its letter A..Z");
  // The program refuses an empty help file at start-up, so an empty source
  // (or one holding only a byte-order mark) must not pass for a help file.
  if (out.empty()) refuse(line, "no text: the help file would be empty");
  // The program never shows a last line without its line end.
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  if (out.size() >= kHelpFileLimit)
    throw HelpCompileError("help file of " + std::to_string(out.size()) +
                           " bytes: it must stay below " + std::to_string(kHelpFileLimit));
  return out;
}

std::string pageLetters(std::string_view helpFile) {
  std::string letters;
  for (size_t i = 0; i + 1 < helpFile.size(); ++i)
    if (static_cast<uint8_t>(helpFile[i]) == kPageMark) letters.push_back(helpFile[i + 1]);
  return letters;
}

}  // namespace quiblox::helpc
