// The help file's format, shared by the program's loader and page display
// and by the build-time tool that compiles the file: the control bytes
// inside its pages and its limits. Only constants, so that the tool needs
// nothing of the program to use them.
//
// A page starts with kPageMark and its letter A..Z and runs to the next
// page mark or to the end of the file. Lines end in CR LF.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quiblox::helpformat {

// From the next completed line on, a line's first digit or ASCII letter is
// highlighted.
inline constexpr uint8_t kHighlightOn = 0xF4;
inline constexpr uint8_t kHighlightOff = 0xF5;
// Waits for a key; the abort answer ends the page, any other clears the
// screen and the page goes on.
inline constexpr uint8_t kPageBreak = 0xF8;
// The caller's text (the current prompt text) stands here.
inline constexpr uint8_t kInsertMark = 0xF9;
// Starts a page; the page's letter follows.
inline constexpr uint8_t kPageMark = 0xFE;

inline constexpr bool isMarkup(uint8_t byte) {
  return byte == kHighlightOn || byte == kHighlightOff || byte == kPageBreak || byte == kInsertMark;
}

// A help file must stay below this many bytes: the program reads it into a
// block of this size and refuses a file that fills it.
inline constexpr size_t kFileCapacity = 21000;
// Characters of one page line, its CR included; a longer line is shown in
// pieces of this size.
inline constexpr size_t kLineMax = 254;
// Characters of a page's first line taken as a prompt.
inline constexpr size_t kPromptMax = 60;

}  // namespace quiblox::helpformat
