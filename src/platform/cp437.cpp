#include "platform/cp437.h"

#include <array>

namespace quiblox::cp437 {
namespace {

// clang-format off
constexpr std::array<char32_t, 256> kGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

}  // namespace

char32_t glyph(uint8_t byte) { return kGlyphs[byte]; }

std::optional<uint8_t> fromUnicode(char32_t codePoint) {
  if (codePoint < 0x20 || codePoint == 0x7F) return static_cast<uint8_t>(codePoint);
  if (codePoint < 0x7F) return static_cast<uint8_t>(codePoint);
  for (int b = 1; b < 256; ++b) {
    if (b == 0x20) continue;
    if (kGlyphs[b] == codePoint) return static_cast<uint8_t>(b);
  }
  // Common look-alikes that keyboards and editors produce.
  switch (codePoint) {
    case 0x03B2: return 0xE1;  // Greek beta for sharp s
    case 0x2205: return 0xED;  // empty set for phi
    case 0x2208: return 0xEE;  // element of for epsilon
    case 0x2126: return 0xEA;  // ohm sign for omega
    case 0x00B5: return 0xE6;
    default: return std::nullopt;
  }
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string toUtf8(std::string_view text, bool keepControls) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (char c : text) {
    auto b = static_cast<uint8_t>(c);
    if (keepControls && (b < 0x20 || b == 0x7F))
      out.push_back(c);
    else
      appendUtf8(out, kGlyphs[b]);
  }
  return out;
}

int decodeUtf8(std::string_view s, char32_t& cp) {
  if (s.empty()) return 0;
  auto b0 = static_cast<uint8_t>(s[0]);
  int need;
  char32_t value;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2) {
    need = 2;
    value = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    need = 3;
    value = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0 && b0 <= 0xF4) {
    need = 4;
    value = b0 & 0x07;
  } else {
    return -1;
  }
  for (int i = 1; i < need; ++i) {
    if (static_cast<size_t>(i) >= s.size()) return 0;
    auto b = static_cast<uint8_t>(s[i]);
    if ((b & 0xC0) != 0x80) return -1;
    value = (value << 6) | (b & 0x3F);
  }
  if ((need == 3 && value < 0x800) || (need == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
      (value >= 0xD800 && value <= 0xDFFF))
    return -1;
  cp = value;
  return need;
}

namespace {

// A base letter and a combining mark, and the precomposed letter they make:
// the accented letters of CP437 (canonical composition, limited to them).
struct Composition {
  char32_t base, mark, composed;
};
constexpr char32_t kGrave = 0x300, kAcute = 0x301, kCircumflex = 0x302, kTilde = 0x303,
                   kDiaeresis = 0x308, kRing = 0x30A, kCedilla = 0x327;
constexpr Composition kCompositions[] = {
    {U'a', kDiaeresis, U'ä'},  {U'o', kDiaeresis, U'ö'},  {U'u', kDiaeresis, U'ü'},
    {U'A', kDiaeresis, U'Ä'},  {U'O', kDiaeresis, U'Ö'},  {U'U', kDiaeresis, U'Ü'},
    {U'e', kDiaeresis, U'ë'},  {U'i', kDiaeresis, U'ï'},  {U'y', kDiaeresis, U'ÿ'},
    {U'a', kAcute, U'á'},      {U'e', kAcute, U'é'},      {U'i', kAcute, U'í'},
    {U'o', kAcute, U'ó'},      {U'u', kAcute, U'ú'},      {U'E', kAcute, U'É'},
    {U'a', kGrave, U'à'},      {U'e', kGrave, U'è'},      {U'i', kGrave, U'ì'},
    {U'o', kGrave, U'ò'},      {U'u', kGrave, U'ù'},      {U'a', kCircumflex, U'â'},
    {U'e', kCircumflex, U'ê'}, {U'i', kCircumflex, U'î'}, {U'o', kCircumflex, U'ô'},
    {U'u', kCircumflex, U'û'}, {U'n', kTilde, U'ñ'},      {U'N', kTilde, U'Ñ'},
    {U'a', kRing, U'å'},       {U'A', kRing, U'Å'},       {U'c', kCedilla, U'ç'},
    {U'C', kCedilla, U'Ç'},
};

}  // namespace

int decodeComposed(std::string_view utf8, char32_t& codePoint) {
  int used = decodeUtf8(utf8, codePoint);
  if (used <= 0) return used;
  char32_t mark = 0;
  int markUsed = decodeUtf8(utf8.substr(static_cast<size_t>(used)), mark);
  if (markUsed <= 0) return used;
  for (const Composition& c : kCompositions) {
    if (c.base == codePoint && c.mark == mark) {
      codePoint = c.composed;
      return used + markUsed;
    }
  }
  return used;
}

std::optional<std::string> fromUtf8(std::string_view utf8, size_t* badOffset) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = 0;
    int used = decodeComposed(utf8.substr(i), cp);
    std::optional<uint8_t> byte;
    if (used > 0) byte = fromUnicode(cp);
    if (used <= 0 || !byte) {
      if (badOffset) *badOffset = i;
      return std::nullopt;
    }
    out.push_back(static_cast<char>(*byte));
    i += static_cast<size_t>(used);
  }
  return out;
}

}  // namespace quiblox::cp437
