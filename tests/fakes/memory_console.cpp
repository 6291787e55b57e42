#include "fakes/memory_console.h"

#include "platform/cp437.h"

namespace quiblox::platform {

void MemoryConsole::type(std::string_view utf8) {
  auto bytes = cp437::fromUtf8(utf8);
  if (!bytes) throw std::invalid_argument("typed text has no CP437 form");
  for (char c : *bytes) keys_.push_back(Key{static_cast<uint8_t>(c), false});
}

Key MemoryConsole::readKey() {
  if (keys_.empty()) throw KeysExhausted();
  heldPolls_ = 0;
  ++keyReads_;
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool MemoryConsole::keyWaiting() {
  if (heldPolls_ > 0) {
    --heldPolls_;
    return false;
  }
  return !keys_.empty();
}

std::string MemoryConsole::row(int r) const {
  std::string text = cp437::toUtf8(screen_.rowText(r), false);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string MemoryConsole::text() const {
  std::string out;
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    out += row(r);
    out += '\n';
  }
  return out;
}

std::pair<int, int> MemoryConsole::find(std::string_view utf8) const {
  auto needle = cp437::fromUtf8(utf8);
  if (!needle) return {0, 0};
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    auto pos = screen_.rowText(r).find(*needle);
    if (pos != std::string::npos) return {static_cast<int>(pos) + 1, r};
  }
  return {0, 0};
}

}  // namespace quiblox::platform
