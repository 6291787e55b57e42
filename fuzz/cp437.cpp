// Code page 437 <-> UTF-8 on any bytes. The fuzzer's bytes are taken both
// as UTF-8 text and as CP437 text.
//
// Promises: decoding one sequence agrees with a plain reference decoder
// (strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF);
// any CP437 text goes to UTF-8 and back unchanged; UTF-8 text that converts
// converts back to itself where it holds the characters as the program
// shows them, and converting its result again changes nothing; a refused
// text names a position where a character starts.
#include <optional>
#include <string>

#include "platform/cp437.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;

// Bytes used (0: cut off, -1: not UTF-8) the plain way: the length from the
// lead byte, then every rule checked on the whole value.
int referenceDecode(std::string_view s, char32_t& codePoint) {
  if (s.empty()) return 0;
  const auto lead = static_cast<uint8_t>(s[0]);
  int need = lead < 0x80                   ? 1
             : lead >= 0xC0 && lead < 0xE0 ? 2
             : lead >= 0xE0 && lead < 0xF0 ? 3
             : lead >= 0xF0 && lead < 0xF8 ? 4
                                           : -1;
  if (need < 0) return -1;
  char32_t value = need == 1 ? lead : lead & (0x7F >> need);
  for (int i = 1; i < need; ++i) {
    if (static_cast<size_t>(i) >= s.size()) return 0;
    const auto b = static_cast<uint8_t>(s[static_cast<size_t>(i)]);
    if ((b & 0xC0) != 0x80) return -1;
    value = (value << 6) | (b & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[need] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return -1;
  codePoint = value;
  return need;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = asText(data, size);

  // One sequence at every position.
  for (size_t at = 0; at < bytes.size(); ++at) {
    char32_t got = 0, want = 0;
    const int used = cp437::decodeUtf8(bytes.substr(at), got);
    const int expected = referenceDecode(bytes.substr(at), want);
    // A cut-off sequence may be refused early (when it can no longer become
    // a character) or waited for; a complete one must be judged alike.
    if (expected != 0 && used != 0)
      FUZZ_PROMISE(used == expected && (used < 0 || got == want),
                   "decodes " + escaped(bytes.substr(at, 4)) + " as " + std::to_string(used) +
                       " bytes, expected " + std::to_string(expected));
    if (expected > 0) FUZZ_PROMISE(used == expected, "refuses " + escaped(bytes.substr(at, 4)));
  }

  // CP437 -> UTF-8 -> CP437.
  const std::string utf8 = cp437::toUtf8(bytes);
  const std::optional<std::string> back = cp437::fromUtf8(utf8);
  FUZZ_PROMISE(back && *back == bytes, "CP437 text does not come back: " + escaped(bytes));
  const std::string pictures = cp437::toUtf8(bytes, false);
  const std::optional<std::string> fromPictures = cp437::fromUtf8(pictures);
  std::string withBlank(bytes);
  for (char& c : withBlank)
    if (c == '\0') c = ' ';  // byte 0 is shown as a blank
  FUZZ_PROMISE(fromPictures && *fromPictures == withBlank,
               "CP437 pictures do not come back: " + escaped(bytes));

  // UTF-8 -> CP437 -> UTF-8.
  size_t badOffset = 0;
  const std::optional<std::string> converted = cp437::fromUtf8(bytes, &badOffset);
  if (!converted) {
    FUZZ_PROMISE(badOffset < bytes.size(), "refused at " + std::to_string(badOffset));
    FUZZ_PROMISE(cp437::fromUtf8(bytes.substr(0, badOffset)).has_value(),
                 "the text before the refused position does not convert");
    return 0;
  }
  const std::string again = cp437::toUtf8(*converted);
  FUZZ_PROMISE(cp437::fromUtf8(again) == converted, "converting the result again changes it");
  bool shownAsIs = true;
  for (size_t at = 0; at < bytes.size();) {
    char32_t cp = 0;
    const int used = cp437::decodeUtf8(bytes.substr(at), cp);
    const uint8_t byte = *cp437::fromUnicode(cp);
    if (byte >= 0x20 && byte != 0x7F && cp437::glyph(byte) != cp) shownAsIs = false;
    if (byte < 0x20 || byte == 0x7F) shownAsIs = shownAsIs && cp == byte;
    at += static_cast<size_t>(used);
  }
  if (shownAsIs) FUZZ_PROMISE(again == bytes, "UTF-8 text does not come back: " + escaped(bytes));
  return 0;
}
