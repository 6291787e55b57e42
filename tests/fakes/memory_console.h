// A console that renders into memory, for tests: keys are queued up front,
// the screen is read back with its colours.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace quiblox::platform {

// Thrown by readKey when the test has typed nothing more: the program was
// still waiting for input.
struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("no more typed keys") {}
};

class MemoryConsole : public Console {
 public:
  // Queues ordinary keys, given as UTF-8 and converted to CP437 (so tests can
  // write "Größe"); "\r" is Enter, "\x1b" Esc, "\b" Backspace.
  void type(std::string_view utf8);
  void typeByte(uint8_t code) { keys_.push_back(Key{code, false}); }
  void typeExtended(uint8_t scanCode) { keys_.push_back(Key{scanCode, true}); }
  void typeKey(Key key) { keys_.push_back(key); }
  size_t pendingKeys() const { return keys_.size(); }

  // Makes keyWaiting answer false this many times before a queued key
  // shows up, to let a long job run for a while before it sees a key.
  void holdKeysForPolls(int polls) { heldPolls_ = polls; }

  Key readKey() override;
  bool keyWaiting() override;

  // Screen read-back: a row as UTF-8 with trailing blanks removed, the whole
  // screen as 25 such lines, and the colour of a cell.
  std::string row(int row) const;
  std::string text() const;
  uint8_t colorAt(int column, int row) const { return screen_.at(column, row).color; }
  // The first position (1-based column and row) where the UTF-8 text stands
  // on the screen, or {0, 0}.
  std::pair<int, int> find(std::string_view utf8) const;
  int bells() const { return screen_.bellCount(); }
  int keyReads() const { return keyReads_; }

 protected:
  void present() override {}

 private:
  std::deque<Key> keys_;
  int heldPolls_ = 0;
  int keyReads_ = 0;
};

}  // namespace quiblox::platform
