// InlineText<N>: a text of at most N characters kept inside the object, for
// records made by the hundred (a definition node's word and clue), so that
// making one costs no allocation of its own. A longer value is cut to N
// when it is stored. It reads like a ShortText: it compares with and turns
// into std::string_view and ShortText, and is joined with "+".
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "base/short_text.h"

namespace quiblox {

template <size_t N>
class InlineText {
  static_assert(N > 0 && N <= 255, "the length is kept in one byte");

 public:
  static constexpr size_t kCapacity = N;

  InlineText() = default;
  InlineText(std::string_view value) { assign(value); }  // NOLINT: reads like a ShortText
  InlineText(const char* value) : InlineText(std::string_view(value)) {}  // NOLINT

  InlineText& operator=(std::string_view value) {
    assign(value);
    return *this;
  }
  InlineText& operator=(const char* value) { return *this = std::string_view(value); }

  // Stores the value cut to N characters.
  void assign(std::string_view value) {
    size_ = static_cast<uint8_t>(std::min(value.size(), N));
    std::copy_n(value.data(), size_, chars_);
  }
  void clear() { size_ = 0; }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  static constexpr size_t capacity() { return N; }
  const char* data() const { return chars_; }
  const char* begin() const { return chars_; }
  const char* end() const { return chars_ + size_; }
  char operator[](size_t index) const { return chars_[index]; }

  std::string_view view() const { return std::string_view(chars_, size_); }
  ShortText str() const { return ShortText(view()); }
  operator std::string_view() const { return view(); }  // NOLINT: reads like a ShortText
  operator ShortText() const { return str(); }          // NOLINT

  friend bool operator==(const InlineText& a, const InlineText& b) { return a.view() == b.view(); }
  friend bool operator==(const InlineText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const InlineText& a, const char* b) { return a.view() == std::string_view(b); }
  friend bool operator==(const InlineText& a, const ShortText& b) { return a.view() == b; }

  friend ShortText operator+(const InlineText& a, std::string_view b) {
    ShortText joined;
    joined.reserve(a.size() + b.size());
    return joined.append(a.view()).append(b);
  }
  friend ShortText operator+(std::string_view a, const InlineText& b) {
    ShortText joined;
    joined.reserve(a.size() + b.size());
    return joined.append(a).append(b.view());
  }
  friend ShortText operator+(const InlineText& a, const char* b) { return a + std::string_view(b); }
  friend ShortText operator+(const char* a, const InlineText& b) { return std::string_view(a) + b; }
  friend ShortText operator+(const InlineText& a, const ShortText& b) { return a + std::string_view(b); }
  friend ShortText operator+(const ShortText& a, const InlineText& b) { return std::string_view(a) + b; }

  friend std::ostream& operator<<(std::ostream& out, const InlineText& text) { return out << text.view(); }

 private:
  uint8_t size_ = 0;
  // Only the first size_ characters are ever read; the rest is left as it
  // is, so that making a record of these costs no clearing.
  char chars_[N];
};

}  // namespace quiblox
