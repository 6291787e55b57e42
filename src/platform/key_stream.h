// The terminal's key input as a byte stream: bytes go in as they are read,
// keys come out. It holds the bytes of a key that has not fully arrived and
// is told by its owner when the wait for the rest ran out (a lone Esc is
// then the Esc key); it knows no terminal, no clock and no file, so tests
// and fuzz targets drive it with bytes alone.
//
// Text pasted while the terminal's bracketed paste is on arrives between
// ESC [ 200 ~ and ESC [ 201 ~: its characters come out as keys marked
// pasted (the first of each paste marked as such), a line end (CR, LF or
// CR LF) as one Enter, and every other control byte, Esc included, is left
// out, so that pasted text can never act as a command key.
#pragma once

#include "platform/console_layer.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace quiblox::platform {

class KeyStream {
 public:
  // eraseChar: the terminal's erase character (termios VERASE), which
  // arrives as Backspace.
  explicit KeyStream(uint8_t eraseChar = 0x7F) : erase_(eraseChar) {}

  // Takes bytes just read and decodes every key they complete.
  void feed(std::string_view bytes);
  // True while held bytes may be the start of a longer key: the owner waits
  // a moment for more, then calls waitRanOut if none came.
  bool waitsForMore() const { return !pending_.empty(); }
  // No more bytes came in time: a lone Esc becomes the Esc key and a cut-off
  // sequence is dropped.
  void waitRanOut();

  bool hasKey() const { return !keys_.empty(); }
  Key takeKey();
  // Characters the program cannot show arrived since the last call: the
  // owner beeps once for each.
  int takeBeeps();

 private:
  void decode(bool noMoreBytes);

  uint8_t erase_;
  std::string pending_;
  std::deque<Key> keys_;
  int beeps_ = 0;
  bool inPaste_ = false;
  bool pasteBegins_ = false;  // the next pasted key is the paste's first
};

}  // namespace quiblox::platform
