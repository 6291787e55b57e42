// ShortText: a text of at most 255 CP437 characters. Fields that allow
// fewer characters cut a longer value when it is stored (storeCut).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quiblox {

using ShortText = std::string;

inline constexpr size_t kShortTextMax = 255;

inline void storeCut(ShortText& field, std::string_view value, size_t maxLength = kShortTextMax) {
  field.assign(value.substr(0, maxLength));
}

// CP437 byte of a char, as an unsigned value.
inline uint8_t byteOf(char c) { return static_cast<uint8_t>(c); }

}  // namespace quiblox
