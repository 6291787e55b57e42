#include "platform/text_screen.h"

#include <algorithm>

namespace quiblox::platform {

TextScreen::TextScreen() { clear(); }

void TextScreen::clear() {
  cells_.fill(Cell{' ', color_});
  column_ = 1;
  row_ = 1;
  ++version_;
  everyRowChanged();
}

void TextScreen::gotoXY(int column, int row) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  column_ = column;
  row_ = row;
  ++version_;
}

void TextScreen::clearToEndOfLine() {
  for (int c = column_; c <= kColumns; ++c) cells_[index(c, row_)] = Cell{' ', color_};
  ++version_;
  rowChanged(row_);
}

void TextScreen::scrollUp() {
  std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kColumns, cells_.end(), Cell{' ', color_});
  everyRowChanged();
}

void TextScreen::lineFeed() {
  if (row_ < kRows)
    ++row_;
  else
    scrollUp();
}

bool TextScreen::put(uint8_t byte) {
  ++version_;
  switch (byte) {
    case 7: ++bells_; return true;
    case 8:
      if (column_ > 1) --column_;
      return false;
    case 10: lineFeed(); return false;
    case 13: column_ = 1; return false;
    default:
      cells_[index(column_, row_)] = Cell{byte, color_};
      rowChanged(row_);
      if (column_ < kColumns) {
        ++column_;
      } else {
        column_ = 1;
        lineFeed();
      }
      return false;
  }
}

void TextScreen::putAt(int column, int row, std::string_view cp437) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  ++version_;
  for (char c : cp437) {
    if (column > kColumns) break;
    cells_[index(column++, row)] = Cell{static_cast<uint8_t>(c), color_};
  }
  rowChanged(row);
}

void TextScreen::putGlyph(uint8_t byte) {
  ++version_;
  cells_[index(column_, row_)] = Cell{byte, color_};
  rowChanged(row_);
  if (column_ < kColumns) {
    ++column_;
  } else if (row_ < kRows) {
    column_ = 1;
    ++row_;
  }
}

std::string TextScreen::rowText(int row) const {
  std::string out(kColumns, ' ');
  for (int c = 1; c <= kColumns; ++c) out[c - 1] = static_cast<char>(at(c, row).ch);
  return out;
}

}  // namespace quiblox::platform
