// Turns the bytes a terminal sends for key presses into the keys of the PC
// keyboard: UTF-8 characters become CP437 codes, the escape sequences of the
// common terminals become extended keys with their BIOS scan codes.
#pragma once

#include "platform/console_layer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/keys.h"

namespace quiblox::platform {

struct DecodedKey {
  enum class Kind {
    Key,         // `key` is ready; take `consumed` bytes
    NeedMore,    // the bytes so far may start a key: wait for more
    Drop,        // not a key (garbage, unknown sequence): drop `consumed` bytes
    NoCp437,     // a character the program cannot show: beep, drop `consumed` bytes
    PasteStart,  // bracketed paste begins (ESC [ 200 ~): decode with decodePastedKey
    PasteEnd,    // bracketed paste ends (ESC [ 201 ~)
  };
  Kind kind = Kind::NeedMore;
  Key key{};
  size_t consumed = 0;
};

// Decodes the key at the front of `bytes`. `eraseChar` is the terminal's
// erase character (termios VERASE), delivered as Backspace. With
// `noMoreBytes` the caller has waited long enough for the rest of a
// sequence: a lone Esc is then the Esc key, and a cut-off sequence is
// dropped instead of waited for.
// A letter followed by a combining mark that makes one CP437 letter with it
// is that letter (a + U+0308 is ä).
DecodedKey decodeKey(std::string_view bytes, uint8_t eraseChar, bool noMoreBytes);

// Decodes the front of pasted text: a character is a key marked pasted, a
// line end (CR, LF or CR LF) is Enter, ESC [ 201 ~ is PasteEnd, and every
// other control byte is dropped.
DecodedKey decodePastedKey(std::string_view bytes, bool noMoreBytes);

}  // namespace quiblox::platform
