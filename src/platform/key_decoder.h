// Turns the bytes a terminal sends for key presses into the keys of the PC
// keyboard: UTF-8 characters become CP437 codes, the escape sequences of the
// common terminals become extended keys with their BIOS scan codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/keys.h"

namespace quiblox::platform {

struct DecodedKey {
  enum class Kind {
    Key,          // `key` is ready; take `consumed` bytes
    NeedMore,     // the bytes so far may start a key: wait for more
    Drop,         // not a key (garbage, unknown sequence): drop `consumed` bytes
    NoCp437,      // a character the program cannot show: beep, drop `consumed` bytes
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
DecodedKey decodeKey(std::string_view bytes, uint8_t eraseChar, bool noMoreBytes);

}  // namespace quiblox::platform
