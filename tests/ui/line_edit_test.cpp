// The line-editing rules that both line inputs share, without a screen.
#include "ui/line_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace quiblox {
namespace {

using platform::Key;
namespace scan = platform::scan;

Key plain(char c) { return Key{static_cast<uint8_t>(c), false}; }
Key ext(uint8_t code) { return Key{code, true}; }

std::vector<Key> typed(const std::string& text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(plain(c));
  return keys;
}

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(LineEdit, KeysActOnTextAndCursor) {
  struct Case {
    const char* what;
    int16_t maxLength;
    std::vector<Key> keys;
    std::string text;
    size_t cursor;
    int refused;
  };
  const Case cases[] = {
      {"typing inserts", 10, typed("abc"), "abc", 3, 0},
      {"left and insert", 10, typed("ac") + std::vector{ext(scan::Left)} + typed("b"), "abc", 2, 0},
      {"Ctrl+S and Ctrl+D move", 10, typed("ab\x13\x13\x04x"), "axb", 2, 0},
      {"Home and End", 10,
       typed("bc") + std::vector{ext(scan::Home)} + typed("a") + std::vector{ext(scan::End)} +
           typed("d"),
       "abcd", 4, 0},
      {"Del takes the character at the cursor", 10,
       typed("abc") + std::vector{ext(scan::Home), ext(scan::Delete)}, "bc", 0, 0},
      {"Del at the end changes nothing", 10, typed("ab") + std::vector{ext(scan::Delete)}, "ab", 2,
       0},
      {"Backspace takes the character left of it", 10, typed("abc\b"), "ab", 2, 0},
      {"Backspace at the start changes nothing", 10, typed("\b"), "", 0, 0},
      {"Esc empties the line", 10, typed("abc\x1b" "d"), "d", 1, 0},
      {"Tab is a blank", 10, typed("a\tb"), "a b", 3, 0},
      {"beyond the maximum is refused", 3, typed("abcd"), "abc", 3, 1},
      {"a negative maximum takes nothing", -1, typed("a"), "", 0, 1},
      {"other control keys are refused", 10, typed("\x01" "a\x1f"), "a", 1, 2},
      {"unknown extended keys are refused", 10, std::vector{ext(scan::F1), ext(scan::Up)}, "", 0,
       2},
      {"a maximum above 255 holds 255", 1000, typed(std::string(256, 'x')), std::string(255, 'x'),
       255, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineEdit edit(c.maxLength);
    int refused = 0;
    for (const Key& key : c.keys) {
      const LineEdit::Step step = edit.press(key);
      EXPECT_NE(step, LineEdit::Step::entered);
      if (step == LineEdit::Step::refused) ++refused;
    }
    EXPECT_EQ(edit.text(), c.text);
    EXPECT_EQ(edit.cursor(), c.cursor);
    EXPECT_EQ(refused, c.refused);
  }
}

TEST(LineEdit, EnterEndsWithTheTextTrimmedAndBlanksCollapsed) {
  LineEdit edit(40);
  for (const Key& key : typed("  a   b\t\t")) edit.press(key);
  EXPECT_EQ(edit.press(plain('\r')), LineEdit::Step::entered);
  EXPECT_EQ(edit.text(), "  a   b  ");
  EXPECT_EQ(edit.result(), "a b");
}

}  // namespace
}  // namespace quiblox
