#include "platform/console.h"

namespace quiblox::platform {

void Console::afterWrite() {
  if (!direct_) present();
}

void Console::clearScreen() {
  screen_.clear();
  afterWrite();
}

void Console::gotoXY(int column, int row) {
  screen_.gotoXY(column, row);
  afterWrite();
}

void Console::clearToEndOfLine() {
  screen_.clearToEndOfLine();
  afterWrite();
}

void Console::writeAt(int column, int row, std::string_view cp437) {
  screen_.putAt(column, row, cp437);
  afterWrite();
}

void Console::write(uint8_t byte) {
  if (screen_.put(byte)) ringBell();
  afterWrite();
}

void Console::write(std::string_view cp437) {
  for (char c : cp437)
    if (screen_.put(static_cast<uint8_t>(c))) ringBell();
  afterWrite();
}

void Console::writeGlyph(uint8_t byte) {
  screen_.putGlyph(byte);
  afterWrite();
}

void Console::writeGlyphs(std::string_view cp437) {
  for (char c : cp437) screen_.putGlyph(static_cast<uint8_t>(c));
  afterWrite();
}

}  // namespace quiblox::platform
