// A small model of an ANSI terminal for the renderer tests: it understands
// just the sequences the renderer may send (cursor position, colours,
// clear, cursor visibility) and fails the test on anything else, so that
// what the renderer sends can be compared with the frame cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace quiblox::platform::testing {

struct ModelCell {
  char32_t glyph = U' ';
  int foreground = -1;  // ANSI colour number 30..37 / 90..97; -1 default
  int background = -1;  // 40..47; -1 default
};

class AnsiModel {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  void feed(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
      if (bytes[i] == '\x1b') {
        i = sequence(bytes, i);
        continue;
      }
      char32_t cp = 0;
      int used = cp437::decodeUtf8(bytes.substr(i), cp);
      ASSERT_GT(used, 0) << "bad UTF-8 at " << i;
      ASSERT_GE(cp, U' ') << "control character " << static_cast<int>(cp) << " sent";
      put(cp);
      i += static_cast<size_t>(used);
    }
  }

  const ModelCell& at(int column, int row) const { return cells_[index(column, row)]; }
  int cursorColumn() const { return column_; }
  int cursorRow() const { return row_; }
  bool cursorVisible() const { return cursorVisible_; }
  // Counts since the last reset: characters drawn and colours set (a plain
  // reset to the default colours is not counted).
  int drawn() const { return drawn_; }
  int colorChanges() const { return colorChanges_; }
  void resetCounts() { drawn_ = colorChanges_ = 0; }

 private:
  static size_t index(int column, int row) {
    return static_cast<size_t>((row - 1) * kColumns + column - 1);
  }

  void put(char32_t cp) {
    ++drawn_;
    ASSERT_TRUE(column_ >= 1 && column_ <= kColumns && row_ >= 1 && row_ <= kRows);
    cells_[index(column_, row_)] = ModelCell{cp, foreground_, background_};
    // No wrap: the renderer turns autowrap off and must position the
    // cursor itself after the last column.
    if (column_ < kColumns) ++column_;
  }

  size_t sequence(std::string_view s, size_t start) {
    size_t i = start + 1;
    if (i >= s.size() || s[i] != '[') {
      ADD_FAILURE() << "unexpected escape sequence at " << start;
      return s.size();
    }
    ++i;
    bool privateMode = i < s.size() && s[i] == '?';
    if (privateMode) ++i;
    std::string params;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) params += s[i++];
    if (i >= s.size()) {
      ADD_FAILURE() << "cut-off sequence";
      return s.size();
    }
    char final = s[i++];
    std::array<int, 8> p{};
    int count = 0;
    {
      int value = 0;
      bool any = false;
      for (char c : params) {
        if (c == ';') {
          if (count < 8) p[count++] = value;
          value = 0;
          any = false;
        } else {
          value = value * 10 + (c - '0');
          any = true;
        }
      }
      if (any || !params.empty()) {
        if (count < 8) p[count++] = value;
      }
    }
    if (privateMode) {
      if (params == "25" && final == 'l')
        cursorVisible_ = false;
      else if (params == "25" && final == 'h')
        cursorVisible_ = true;
      else
        ADD_FAILURE() << "unexpected private mode " << params << final;
      return i;
    }
    switch (final) {
      case 'H':
        row_ = count > 0 && p[0] > 0 ? p[0] : 1;
        column_ = count > 1 && p[1] > 0 ? p[1] : 1;
        break;
      case 'J':
        EXPECT_EQ(params, "2");
        cells_.fill(ModelCell{U' ', foreground_, background_});
        break;
      case 'm':
        if (count == 0) p[count++] = 0;
        if (!(count == 1 && p[0] == 0)) ++colorChanges_;
        for (int k = 0; k < count; ++k) {
          int v = p[k];
          if (v == 0)
            foreground_ = background_ = -1;
          else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97))
            foreground_ = v;
          else if (v >= 40 && v <= 47)
            background_ = v;
          else
            ADD_FAILURE() << "unexpected SGR " << v;
        }
        break;
      default: ADD_FAILURE() << "unexpected sequence final " << final;
    }
    return i;
  }

  std::array<ModelCell, kColumns * kRows> cells_{};
  int column_ = 1;
  int row_ = 1;
  int foreground_ = -1;
  int background_ = -1;
  bool cursorVisible_ = true;
  int drawn_ = 0;
  int colorChanges_ = 0;
};

}  // namespace quiblox::platform::testing
