// Code page 437 <-> Unicode. Everything inside the program is CP437 bytes;
// only the terminal, the data-source tools and the batch finder speak UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quiblox::cp437 {

// The glyph of a byte as the PC shows it (0x01..0x1F and 0x7F as their
// pictures, 0x00 as a blank).
char32_t glyph(uint8_t byte);

// The byte for a code point. Code points below 0x20 and 0x7F map to
// themselves, so text with tabs and line ends converts unchanged; the glyph
// pictures of those bytes map back to the bytes too.
std::optional<uint8_t> fromUnicode(char32_t codePoint);

void appendUtf8(std::string& out, char32_t codePoint);

// Every byte as its glyph; with keepControls, bytes below 0x20 and 0x7F are
// copied as they are (for text files) instead of being drawn as pictures.
std::string toUtf8(std::string_view cp437Text, bool keepControls = true);

// Decodes one UTF-8 sequence at the front of `utf8`. Returns the number of
// bytes used (0 if more bytes are needed, -1 if the bytes are not UTF-8).
int decodeUtf8(std::string_view utf8, char32_t& codePoint);

// Decodes one character like decodeUtf8 and takes a combining mark that
// follows it along when the two make one of the accented letters CP437 has
// (a + U+0308 gives ä): some systems type and paste letters decomposed.
// Returns the bytes used for both.
int decodeComposed(std::string_view utf8, char32_t& codePoint);

// Whole-text conversion, with letters composed as above; nullopt if the text is not UTF-8 or holds
// a character with no CP437 code (its position in bytes goes to *badOffset).
std::optional<std::string> fromUtf8(std::string_view utf8, size_t* badOffset = nullptr);

}  // namespace quiblox::cp437
