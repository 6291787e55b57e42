// InlineText<N>: a text of at most N characters kept inside the object, for
// records made by the hundred (a definition node's word and clue), so that
// making one costs no allocation of its own. A longer value is cut to N
// when it is stored. It reads like a ShortText: it compares with and turns
// into std::string_view and ShortText, and is joined with "+".
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "base/short_text.h"

namespace quiblox {

namespace inline_text_detail {

// Copies and comparisons of the few dozen bytes such a text holds, without
// a call into the library: two fixed-size moves that may overlap cover any
// length of a size class, and touch no byte outside the range.
template <size_t K>
inline void moveTwo(char* to, const char* from, size_t n) {
  char head[K], tail[K];
  std::memcpy(head, from, K);
  std::memcpy(tail, from + n - K, K);
  std::memcpy(to, head, K);
  std::memcpy(to + n - K, tail, K);
}

// n at most Max, Max at most 64; only the size classes Max can reach.
template <size_t Max>
inline void copyShort(char* to, const char* from, size_t n) {
  static_assert(Max <= 64);
  if constexpr (Max >= 32) {
    if (n >= 32) return moveTwo<32>(to, from, n);
  }
  if constexpr (Max >= 16) {
    if (n >= 16) return moveTwo<16>(to, from, n);
  }
  if constexpr (Max >= 8) {
    if (n >= 8) return moveTwo<8>(to, from, n);
  }
  if constexpr (Max >= 4) {
    if (n >= 4) return moveTwo<4>(to, from, n);
  }
  if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

template <typename Word>
inline Word load(const char* from) {
  Word word;
  std::memcpy(&word, from, sizeof word);
  return word;
}

// The same n bytes at a and b; n at most Max, Max at most 64.
template <size_t Max>
inline bool equalShort(const char* a, const char* b, size_t n) {
  static_assert(Max <= 64);
  if constexpr (Max >= 8) {
    if (n >= 8) {
      for (size_t i = 0; i + 8 < n; i += 8) {
        if (load<uint64_t>(a + i) != load<uint64_t>(b + i)) return false;
      }
      return load<uint64_t>(a + n - 8) == load<uint64_t>(b + n - 8);
    }
  }
  if constexpr (Max >= 4) {
    if (n >= 4) {
      return load<uint32_t>(a) == load<uint32_t>(b) &&
             load<uint32_t>(a + n - 4) == load<uint32_t>(b + n - 4);
    }
  }
  return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

}  // namespace inline_text_detail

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
    if constexpr (N <= 64) {
      inline_text_detail::copyShort<N>(chars_, value.data(), size_);
    } else {
      std::copy_n(value.data(), size_, chars_);
    }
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

  friend bool operator==(const InlineText& a, const InlineText& b) { return a == b.view(); }
  friend bool operator==(const InlineText& a, std::string_view b) {
    if constexpr (N <= 64) {
      return a.size_ == b.size() && inline_text_detail::equalShort<N>(a.chars_, b.data(), a.size_);
    } else {
      return a.view() == b;
    }
  }
  friend bool operator==(const InlineText& a, const char* b) { return a == std::string_view(b); }
  friend bool operator==(const InlineText& a, const ShortText& b) {
    return a == std::string_view(b);
  }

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
  friend ShortText operator+(const InlineText& a, const ShortText& b) {
    return a + std::string_view(b);
  }
  friend ShortText operator+(const ShortText& a, const InlineText& b) {
    return std::string_view(a) + b;
  }

  friend std::ostream& operator<<(std::ostream& out, const InlineText& text) {
    return out << text.view();
  }

 private:
  uint8_t size_ = 0;
  // Only the first size_ characters are ever read; the rest is left as it
  // is, so that making a record of these costs no clearing.
  char chars_[N];
};

}  // namespace quiblox
