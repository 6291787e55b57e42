// The 80 x 25 text screen with the behaviour of the DOS console: a character
// written in column 80 wraps, a line end or wrap on the last row scrolls,
// CR goes to column 1, LF one row down, backspace one column left without
// erasing, and the bell is counted rather than drawn.
#pragma once

#include "platform/console_layer.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quiblox::platform {

struct Cell {
  uint8_t ch = ' ';
  uint8_t color = 15;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class TextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  TextScreen();

  void clear();
  // 1-based; a position outside the screen is ignored, as on the PC.
  void gotoXY(int column, int row);
  int cursorColumn() const { return column_; }
  int cursorRow() const { return row_; }
  void clearToEndOfLine();
  void setColor(uint8_t color) { color_ = color; }
  uint8_t color() const { return color_; }

  // Returns true when the byte was the bell.
  bool put(uint8_t byte);
  // Writes the characters into the row from `column` on in the current
  // colour, cut at the last column; the cursor stays where it is and
  // nothing wraps or scrolls. Outside the screen nothing is written.
  void putAt(int column, int row, std::string_view cp437);
  // Stores the byte as a picture, whatever its value: a control byte is
  // drawn as its glyph and never moves the cursor otherwise, rings or
  // scrolls. After the last column of a line the cursor goes to the next
  // line's start; after the last cell of the screen it stays there.
  void putGlyph(uint8_t byte);

  const Cell& at(int column, int row) const { return cells_[index(column, row)]; }
  // The row's characters as CP437 bytes (80 of them).
  std::string rowText(int row) const;

  // Bumped by every change, so that a renderer can skip unchanged frames.
  uint64_t version() const { return version_; }
  // The version of the row's last change: a renderer that has drawn
  // version v need only look at the rows changed after v, so that a redraw
  // after one cell write compares one row, not the whole screen.
  uint64_t rowVersion(int row) const { return rowVersions_[static_cast<size_t>(row - 1)]; }
  int bellCount() const { return bells_; }

 private:
  static size_t index(int column, int row) {
    return static_cast<size_t>((row - 1) * kColumns + (column - 1));
  }
  void lineFeed();
  void scrollUp();
  void rowChanged(int row) { rowVersions_[static_cast<size_t>(row - 1)] = version_; }
  void everyRowChanged() { rowVersions_.fill(version_); }

  std::array<Cell, kColumns * kRows> cells_{};
  std::array<uint64_t, kRows> rowVersions_{};
  int column_ = 1;
  int row_ = 1;
  uint8_t color_ = 15;
  uint64_t version_ = 0;
  int bells_ = 0;
};

}  // namespace quiblox::platform
