#include "puzzlefiles/output_channel.h"

#include <string>

namespace quiblox::puzzlefiles {

void OutputChannel::emitText(std::string_view text) {
  if (!ok_ || text.empty()) return;
  if (!sink_->write(text)) {
    ok_ = false;
    if (onFirstFailure_) onFirstFailure_();
  }
}

void OutputChannel::emitNumber(long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
  emitText(digits);
}

}  // namespace quiblox::puzzlefiles
