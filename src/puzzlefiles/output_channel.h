// The target of one save or finished-puzzle run: every byte passes through
// here on its way to a file, the printer or memory. The first byte that
// fails clears `ok` and is reported once (the beep); every later byte of
// the run is dropped, and the run reports the failure at its end.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/byte_sink.h"

namespace quiblox::puzzlefiles {

// Also a sink itself, so that a writer of bytes (the printer stream) can
// go through it: its write answers whether the run is still sound.
class OutputChannel final : public platform::ByteSink {
 public:
  explicit OutputChannel(platform::ByteSink& sink, std::function<void()> onFirstFailure = {})
      : sink_(&sink), onFirstFailure_(std::move(onFirstFailure)) {}

  bool toFile = true;  // false: the bytes go to the printer

  bool ok() const { return ok_; }
  // The next bytes go to another sink (the second file of a pair); a
  // failure so far still drops them.
  void switchSink(platform::ByteSink& sink) { sink_ = &sink; }

  bool write(std::string_view bytes) override {
    emitText(bytes);
    return ok_;
  }

  void emitByte(uint8_t b) { emitText(std::string_view(reinterpret_cast<const char*>(&b), 1)); }
  void emitText(std::string_view text);
  void emitNewline() { emitText("\r\n"); }
  // Decimal, right-aligned in `width` columns, wider when needed.
  void emitNumber(long value, int width);

 private:
  platform::ByteSink* sink_;
  std::function<void()> onFirstFailure_;
  bool ok_ = true;
};

}  // namespace quiblox::puzzlefiles
