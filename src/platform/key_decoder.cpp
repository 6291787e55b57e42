#include "platform/key_decoder.h"

#include <array>
#include <optional>

#include "platform/cp437.h"

namespace quiblox::platform {
namespace {

using Kind = DecodedKey::Kind;

constexpr uint8_t kEsc = 27;
// Far longer than any key sequence a terminal sends.
constexpr size_t kMaxSequence = 256;

DecodedKey keyResult(uint8_t code, bool extended, size_t consumed) {
  return DecodedKey{Kind::Key, Key{code, extended}, consumed};
}
DecodedKey dropResult(size_t consumed) { return DecodedKey{Kind::Drop, Key{}, consumed}; }
DecodedKey needMore() { return DecodedKey{Kind::NeedMore, Key{}, 0}; }
// What to do when a sequence is cut off: wait for the rest, or, when none
// will come, drop what arrived.
DecodedKey cutOff(size_t have, bool noMoreBytes) {
  return noMoreBytes ? dropResult(have) : needMore();
}

// The keys that terminals send as sequences.
// clang-format off
enum class Named {
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete,
  ShiftTab,
};
// clang-format on

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// xterm's modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
Modifiers modifiersFromParameter(int parameter) {
  int bits = parameter > 1 ? parameter - 1 : 0;
  return Modifiers{(bits & 1) != 0, (bits & (2 | 8)) != 0, (bits & 4) != 0};
}

struct ScanCodes {
  uint8_t plain, shift, ctrl, alt;
};

// The PC's scan codes for each key; where the PC has no code for a
// modified key, the plain key stands in.
ScanCodes scanCodesOf(Named key) {
  auto index = static_cast<int>(key);
  if (key <= Named::F10) {
    auto i = static_cast<uint8_t>(index);
    return {static_cast<uint8_t>(scan::F1 + i), static_cast<uint8_t>(scan::ShiftF1 + i),
            static_cast<uint8_t>(scan::CtrlF1 + i), static_cast<uint8_t>(scan::AltF1 + i)};
  }
  switch (key) {
    case Named::F11: return {scan::F11, scan::ShiftF11, scan::CtrlF11, scan::AltF11};
    case Named::F12: return {scan::F12, scan::ShiftF12, scan::CtrlF12, scan::AltF12};
    case Named::Home: return {scan::Home, scan::Home, scan::CtrlHome, scan::AltHome};
    case Named::Up: return {scan::Up, scan::Up, scan::CtrlUp, scan::AltUp};
    case Named::PageUp: return {scan::PageUp, scan::PageUp, scan::CtrlPageUp, scan::AltPageUp};
    case Named::Left: return {scan::Left, scan::Left, scan::CtrlLeft, scan::AltLeft};
    case Named::Right: return {scan::Right, scan::Right, scan::CtrlRight, scan::AltRight};
    case Named::End: return {scan::End, scan::End, scan::CtrlEnd, scan::AltEnd};
    case Named::Down: return {scan::Down, scan::Down, scan::CtrlDown, scan::AltDown};
    case Named::PageDown:
      return {scan::PageDown, scan::PageDown, scan::CtrlPageDown, scan::AltPageDown};
    case Named::Insert: return {scan::Insert, scan::Insert, scan::CtrlInsert, scan::AltInsert};
    case Named::Delete: return {scan::Delete, scan::Delete, scan::CtrlDelete, scan::AltDelete};
    default: return {scan::ShiftTab, scan::ShiftTab, scan::ShiftTab, scan::ShiftTab};
  }
}

// Ctrl wins over Alt over Shift, as the PC keyboard reports a key with
// several modifiers held.
uint8_t scanCodeOf(Named key, Modifiers mods) {
  ScanCodes codes = scanCodesOf(key);
  if (mods.ctrl) return codes.ctrl;
  if (mods.alt) return codes.alt;
  if (mods.shift) return codes.shift;
  return codes.plain;
}

// A parsed escape sequence: a named key with modifiers, an ordinary
// character (the keypad in application mode), or something unknown.
struct Sequence {
  enum class Status { Named, Character, Unknown, Incomplete, Broken, PasteStart, PasteEnd };
  Status status = Status::Unknown;
  size_t length = 0;  // bytes of the whole sequence, Esc included
  Named key = Named::F1;
  Modifiers mods;
  uint8_t character = 0;
};

Sequence named(size_t length, Named key, Modifiers mods = {}) {
  Sequence s;
  s.status = Sequence::Status::Named;
  s.length = length;
  s.key = key;
  s.mods = mods;
  return s;
}
Sequence character(size_t length, uint8_t ch) {
  Sequence s;
  s.status = Sequence::Status::Character;
  s.length = length;
  s.character = ch;
  return s;
}
Sequence withStatus(Sequence::Status status, size_t length) {
  Sequence s;
  s.status = status;
  s.length = length;
  return s;
}

// Numeric parameters of a sequence, "1;5" -> {1, 5}; nullopt if the
// parameter bytes hold anything but digits and semicolons (private
// sequences such as mouse reports).
struct Parameters {
  std::array<int, 4> values{};
  int count = 0;
  int at(int i, int fallback) const { return i < count ? values[i] : fallback; }
};

std::optional<Parameters> parseParameters(std::string_view text) {
  Parameters p;
  if (text.empty()) return p;
  int current = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (current < 10000) current = current * 10 + (c - '0');
    } else if (c == ';') {
      if (p.count < static_cast<int>(p.values.size())) p.values[p.count] = current;
      ++p.count;
      current = 0;
    } else {
      return std::nullopt;
    }
  }
  if (p.count < static_cast<int>(p.values.size())) p.values[p.count] = current;
  ++p.count;
  if (p.count > static_cast<int>(p.values.size())) return std::nullopt;
  return p;
}

// Keys numbered by the VT220 and rxvt: ESC [ n ~.
std::optional<Named> tildeKey(int n, Modifiers& mods) {
  switch (n) {
    case 1:
    case 7: return Named::Home;
    case 2: return Named::Insert;
    case 3: return Named::Delete;
    case 4:
    case 8: return Named::End;
    case 5: return Named::PageUp;
    case 6: return Named::PageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return static_cast<Named>(static_cast<int>(Named::F1) + (n - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return static_cast<Named>(static_cast<int>(Named::F6) + (n - 17));
    case 23: return Named::F11;
    case 24: return Named::F12;
    default: break;
  }
  // rxvt numbers Shift+F3..F10 on from F13.
  static constexpr std::array<int, 8> kShifted = {25, 26, 28, 29, 31, 32, 33, 34};
  for (size_t i = 0; i < kShifted.size(); ++i) {
    if (kShifted[i] == n) {
      mods.shift = true;
      return static_cast<Named>(static_cast<int>(Named::F3) + static_cast<int>(i));
    }
  }
  return std::nullopt;
}

std::optional<Named> letterKey(char final) {
  switch (final) {
    case 'A': return Named::Up;
    case 'B': return Named::Down;
    case 'C': return Named::Right;
    case 'D': return Named::Left;
    case 'H': return Named::Home;
    case 'F': return Named::End;
    case 'P': return Named::F1;
    case 'Q': return Named::F2;
    case 'R': return Named::F3;
    case 'S': return Named::F4;
    default: return std::nullopt;
  }
}

// rxvt's lower-case arrows: Shift after CSI, Ctrl after SS3.
std::optional<Named> lowerArrow(char final) {
  switch (final) {
    case 'a': return Named::Up;
    case 'b': return Named::Down;
    case 'c': return Named::Right;
    case 'd': return Named::Left;
    default: return std::nullopt;
  }
}

// Scans parameter and intermediate bytes from `start` up to a final byte.
// rxvt ends its shifted keys in '$', which is an intermediate byte
// elsewhere; no other terminal sends one in a key, so it ends a key
// sequence here.
struct Scan {
  enum class Result { Final, Incomplete, Broken };
  Result result = Result::Broken;
  size_t index = 0;  // of the final byte, or the bytes to drop
};

Scan scanToFinal(std::string_view s, size_t start) {
  for (size_t j = start; j < s.size(); ++j) {
    auto b = static_cast<uint8_t>(s[j]);
    if (b == '$' || (b >= 0x40 && b <= 0x7E)) return {Scan::Result::Final, j};
    if (b >= 0x20 && b <= 0x3F) continue;
    // A control character or a non-ASCII byte cannot be part of the
    // sequence: what came before is dropped, the byte is a key of its own.
    return {Scan::Result::Broken, j};
  }
  // No terminal sends a key this long: noise, dropped rather than buffered.
  if (s.size() > kMaxSequence) return {Scan::Result::Broken, s.size()};
  return {Scan::Result::Incomplete, s.size()};
}

Sequence unfinished(const Scan& scanned) {
  return withStatus(scanned.result == Scan::Result::Incomplete ? Sequence::Status::Incomplete
                                                               : Sequence::Status::Broken,
                    scanned.index);
}

Sequence parseCsi(std::string_view s) {
  // s starts with ESC [.
  if (s.size() < 3) return withStatus(Sequence::Status::Incomplete, s.size());
  if (s[2] == '[') {
    // The Linux console: ESC [ [ A .. E for F1 .. F5.
    if (s.size() < 4) return withStatus(Sequence::Status::Incomplete, s.size());
    char c = s[3];
    if (c >= 'A' && c <= 'E')
      return named(4, static_cast<Named>(static_cast<int>(Named::F1) + (c - 'A')));
    return withStatus(Sequence::Status::Unknown, 4);
  }
  Scan scanned = scanToFinal(s, 2);
  if (scanned.result != Scan::Result::Final) return unfinished(scanned);
  size_t length = scanned.index + 1;
  char final = s[scanned.index];
  auto params = parseParameters(s.substr(2, scanned.index - 2));
  if (!params) return withStatus(Sequence::Status::Unknown, length);

  if (final == '~' && params->count == 1 && (params->at(0, 0) == 200 || params->at(0, 0) == 201))
    return withStatus(
        params->at(0, 0) == 200 ? Sequence::Status::PasteStart : Sequence::Status::PasteEnd,
        length);
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    Modifiers mods = final == '~' ? modifiersFromParameter(params->at(1, 1)) : Modifiers{};
    if (final == '^' || final == '@') mods.ctrl = true;
    if (final == '$' || final == '@') mods.shift = true;
    if (params->count > 2) return withStatus(Sequence::Status::Unknown, length);
    auto key = tildeKey(params->at(0, 0), mods);
    if (!key) return withStatus(Sequence::Status::Unknown, length);
    return named(length, *key, mods);
  }
  if (params->count > 2) return withStatus(Sequence::Status::Unknown, length);
  if (auto key = letterKey(final))
    return named(length, *key, modifiersFromParameter(params->at(1, 1)));
  if (auto key = lowerArrow(final)) return named(length, *key, Modifiers{true, false, false});
  if (final == 'Z') return named(length, Named::ShiftTab);
  return withStatus(Sequence::Status::Unknown, length);
}

// The keypad in application mode: ESC O j .. y and ESC O M.
std::optional<uint8_t> keypadCharacter(char final) {
  static constexpr std::string_view kKeypad = "*+,-./0123456789";  // j .. y
  if (final >= 'j' && final <= 'y') return static_cast<uint8_t>(kKeypad[final - 'j']);
  if (final == 'M') return ctrl::Enter;
  if (final == 'X') return static_cast<uint8_t>('=');
  return std::nullopt;
}

Sequence parseSs3(std::string_view s) {
  // s starts with ESC O; some terminals put a modifier before the final
  // byte ("ESC O 5 P", "ESC O 1 ; 5 P").
  if (s.size() < 3) return withStatus(Sequence::Status::Incomplete, s.size());
  Scan scanned = scanToFinal(s, 2);
  if (scanned.result != Scan::Result::Final) return unfinished(scanned);
  size_t length = scanned.index + 1;
  char final = s[scanned.index];
  auto params = parseParameters(s.substr(2, scanned.index - 2));
  if (!params || params->count > 2) return withStatus(Sequence::Status::Unknown, length);
  Modifiers mods = modifiersFromParameter(params->count > 0 ? params->at(params->count - 1, 1) : 1);
  if (auto key = letterKey(final)) return named(length, *key, mods);
  if (auto key = lowerArrow(final)) return named(length, *key, Modifiers{false, false, true});
  if (auto ch = keypadCharacter(final)) return character(length, *ch);
  return withStatus(Sequence::Status::Unknown, length);
}

Sequence parseSequence(std::string_view s) {
  if (s.size() >= 2 && s[1] == '[') return parseCsi(s);
  return parseSs3(s);
}

// Alt with a letter or digit, sent by most terminals as Esc before the key.
std::optional<uint8_t> altScanCode(uint8_t ch) {
  static constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static constexpr uint8_t kRowStart[] = {16, 30, 44};
  if (ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 32);
  for (size_t r = 0; r < 3; ++r) {
    auto pos = kRows[r].find(static_cast<char>(ch));
    if (pos != std::string_view::npos) return static_cast<uint8_t>(kRowStart[r] + pos);
  }
  if (ch >= '1' && ch <= '9') return static_cast<uint8_t>(120 + (ch - '1'));
  if (ch == '0') return 129;
  return std::nullopt;
}

DecodedKey fromSequence(const Sequence& seq, bool alt, size_t prefix, bool noMoreBytes) {
  switch (seq.status) {
    case Sequence::Status::Named: {
      Modifiers mods = seq.mods;
      mods.alt = mods.alt || alt;
      return keyResult(scanCodeOf(seq.key, mods), true, prefix + seq.length);
    }
    case Sequence::Status::Character: return keyResult(seq.character, false, prefix + seq.length);
    case Sequence::Status::PasteStart:
      return DecodedKey{Kind::PasteStart, Key{}, prefix + seq.length};
    case Sequence::Status::PasteEnd: return DecodedKey{Kind::PasteEnd, Key{}, prefix + seq.length};
    case Sequence::Status::Incomplete: return cutOff(prefix + seq.length, noMoreBytes);
    case Sequence::Status::Broken:
      // What came before the offending byte goes; the byte itself stays.
      return dropResult(prefix + seq.length);
    case Sequence::Status::Unknown: break;
  }
  return dropResult(prefix + seq.length);
}

DecodedKey decodeEscape(std::string_view s, bool noMoreBytes) {
  if (s.size() == 1) return noMoreBytes ? keyResult(kEsc, false, 1) : needMore();
  auto second = static_cast<uint8_t>(s[1]);
  if (second == '[' || second == 'O') {
    // Alt+O and Alt+[ look like the start of a sequence that never ends.
    if (s.size() == 2 && noMoreBytes) {
      if (auto code = altScanCode(second)) return keyResult(*code, true, 2);
    }
    return fromSequence(parseSequence(s), false, 0, noMoreBytes);
  }
  if (second == kEsc) {
    // rxvt sends Alt with a key sequence as one more Esc in front; two Esc
    // presses in a row are two Esc keys.
    if (s.size() == 2) return noMoreBytes ? keyResult(kEsc, false, 1) : needMore();
    if (s[2] == '[' || s[2] == 'O')
      return fromSequence(parseSequence(s.substr(1)), true, 1, noMoreBytes);
    return keyResult(kEsc, false, 1);
  }
  if (auto code = altScanCode(second)) return keyResult(*code, true, 2);
  // Esc and then some other key.
  return keyResult(kEsc, false, 1);
}

// A printable character, ASCII or UTF-8, composed with a combining mark
// that follows it.
DecodedKey decodeCharacter(std::string_view bytes, bool noMoreBytes) {
  char32_t codePoint = 0;
  int used = cp437::decodeComposed(bytes, codePoint);
  if (used == 0) return cutOff(bytes.size(), noMoreBytes);
  if (used < 0) return dropResult(1);
  auto n = static_cast<size_t>(used);
  // A combining mark whose second byte the read cut off: a terminal writes
  // a character and its mark at once, so the rest of the mark is waited for.
  if (!noMoreBytes && n + 1 == bytes.size()) {
    const auto next = static_cast<uint8_t>(bytes[n]);
    if (next == 0xCC || next == 0xCD) return needMore();
  }
  auto byte = cp437::fromUnicode(codePoint);
  // The pictures of the control codes must not arrive as control keys.
  if (!byte || *byte < 0x20 || *byte == 0x7F) return DecodedKey{Kind::NoCp437, Key{}, n};
  return keyResult(*byte, false, n);
}

}  // namespace

DecodedKey decodeKey(std::string_view bytes, uint8_t eraseChar, bool noMoreBytes) {
  if (bytes.empty()) return needMore();
  auto first = static_cast<uint8_t>(bytes[0]);
  if (first == kEsc) return decodeEscape(bytes, noMoreBytes);
  if (first == 0) return keyResult(scan::CtrlAt, true, 1);
  // Only a control character can be the erase character in raw mode; a
  // printable one (old "#" settings) stays a character.
  bool isErase = eraseChar != 0 && (eraseChar < 0x20 || eraseChar == 0x7F) && first == eraseChar;
  if (first == 0x7F || isErase) return keyResult(ctrl::Backspace, false, 1);
  if (first < 0x20) return keyResult(first, false, 1);
  return decodeCharacter(bytes, noMoreBytes);
}

DecodedKey decodePastedKey(std::string_view bytes, bool noMoreBytes) {
  static constexpr std::string_view kPasteEnd = "\x1b[201~";
  if (bytes.empty()) return needMore();
  auto first = static_cast<uint8_t>(bytes[0]);
  if (first == kEsc) {
    if (bytes.substr(0, kPasteEnd.size()) == kPasteEnd)
      return DecodedKey{Kind::PasteEnd, Key{}, kPasteEnd.size()};
    if (bytes.size() < kPasteEnd.size() && kPasteEnd.substr(0, bytes.size()) == bytes)
      return cutOff(bytes.size(), noMoreBytes);
    return dropResult(1);
  }
  if (first == '\r' || first == '\n') {
    if (first == '\r' && bytes.size() == 1 && !noMoreBytes) return needMore();
    size_t length = first == '\r' && bytes.size() > 1 && bytes[1] == '\n' ? 2 : 1;
    return DecodedKey{Kind::Key, Key{ctrl::Enter, false, true}, length};
  }
  if (first < 0x20 || first == 0x7F) return dropResult(1);
  DecodedKey decoded = decodeCharacter(bytes, noMoreBytes);
  decoded.key.pasted = decoded.kind == Kind::Key;
  return decoded;
}

}  // namespace quiblox::platform
