// The console that every screen of the program writes to and reads keys
// from. Output goes into the TextScreen frame; a backend shows the frame
// (the terminal, or nothing at all for tests) and supplies the keys.
#pragma once

#include "platform/console_layer.h"

#include <string_view>

#include "platform/keys.h"
#include "platform/text_screen.h"

namespace quiblox::platform {

class Console {
 public:
  virtual ~Console() = default;

  void clearScreen();
  void gotoXY(int column, int row);
  int whereX() const { return screen_.cursorColumn(); }
  int whereY() const { return screen_.cursorRow(); }
  void clearToEndOfLine();
  void setTextColor(uint8_t color) { screen_.setColor(color); }
  uint8_t textColor() const { return screen_.color(); }
  void write(uint8_t byte);
  void write(std::string_view cp437);
  void writeLine(std::string_view cp437) {
    write(cp437);
    newLine();
  }
  void newLine() { write("\r\n"); }
  // Writes into the row from `column` on, cut at the last column, without
  // moving the cursor: for fields that must never wrap or scroll.
  void writeAt(int column, int row, std::string_view cp437);
  // Cell contents and user texts that may hold any byte: each byte is drawn
  // as its glyph (TextScreen::putGlyph), so that none acts as a control.
  void writeGlyph(uint8_t byte);
  void writeGlyphs(std::string_view cp437);

  // Direct output draws into the frame and shows it when the program waits
  // for a key (or now and then while a long job polls); without it ("bios"),
  // every write is shown at once.
  void setDirectOutput(bool direct) { direct_ = direct; }
  bool directOutput() const { return direct_; }

  const TextScreen& screen() const { return screen_; }
  // Shows the frame now, in either mode: before a job that takes a while
  // without looking for a key, so that what it says stands meanwhile.
  void showNow() { present(); }

  // Messages written on the way out (start-up failures) must stay readable
  // after the program has ended: the terminal backend then copies the
  // screen's text to the normal screen when it restores the terminal.
  void keepScreenAfterExit(bool keep) { keepScreenAfterExit_ = keep; }
  bool keepsScreenAfterExit() const { return keepScreenAfterExit_; }

  // Blocks until a key arrives.
  virtual Key readKey() = 0;
  // True if a key is waiting; never blocks.
  virtual bool keyWaiting() = 0;

 protected:
  // Brings the device up to date with the frame.
  virtual void present() = 0;
  virtual void ringBell() {}

  TextScreen screen_;

 private:
  void afterWrite();
  bool direct_ = false;
  bool keepScreenAfterExit_ = false;
};

}  // namespace quiblox::platform
