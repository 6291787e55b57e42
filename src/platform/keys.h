// A key as the program sees it: a CP437 character code, or (extended) a PC
// BIOS keyboard scan code.
#pragma once

#include "platform/console_layer.h"

#include <cstdint>

namespace quiblox::platform {

struct Key {
  uint8_t code = 0;
  bool extended = false;
  // Arrived as pasted text rather than typed (never an extended key).
  bool pasted = false;
  // The first key of a paste: the keys of one paste can be told from those
  // of the next even when nothing was typed in between.
  bool pasteBegins = false;
  friend bool operator==(const Key&, const Key&) = default;
};

// PC BIOS scan codes of the extended keys the program knows.
namespace scan {
inline constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66,
                         F9 = 67, F10 = 68, F11 = 133, F12 = 134;
inline constexpr uint8_t Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79,
                         Down = 80, PageDown = 81, Insert = 82, Delete = 83;
// Ctrl and Shift/Alt variants the decoder can deliver.
inline constexpr uint8_t CtrlAt = 3, ShiftTab = 15;
inline constexpr uint8_t ShiftF1 = 84, CtrlF1 = 94, AltF1 = 104;
inline constexpr uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPageDown = 118,
                         CtrlHome = 119, CtrlPageUp = 132;
inline constexpr uint8_t ShiftF11 = 135, ShiftF12 = 136, CtrlF11 = 137, CtrlF12 = 138, AltF11 = 139,
                         AltF12 = 140;
inline constexpr uint8_t CtrlUp = 141, CtrlDown = 145, CtrlInsert = 146, CtrlDelete = 147;
inline constexpr uint8_t AltHome = 151, AltUp = 152, AltPageUp = 153, AltLeft = 155, AltRight = 157,
                         AltEnd = 159, AltDown = 160, AltPageDown = 161, AltInsert = 162,
                         AltDelete = 163;
}  // namespace scan

// Ordinary control key codes.
namespace ctrl {
inline constexpr uint8_t Bell = 7, Backspace = 8, Tab = 9, LineFeed = 10, Enter = 13, Escape = 27;
}  // namespace ctrl

}  // namespace quiblox::platform
