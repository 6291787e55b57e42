#include "platform/key_stream.h"

#include "platform/key_decoder.h"

namespace quiblox::platform {

void KeyStream::feed(std::string_view bytes) {
  pending_.append(bytes);
  decode(false);
}

void KeyStream::waitRanOut() { decode(true); }

Key KeyStream::takeKey() {
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

int KeyStream::takeBeeps() {
  int beeps = beeps_;
  beeps_ = 0;
  return beeps;
}

void KeyStream::decode(bool noMoreBytes) {
  size_t used = 0;
  while (used < pending_.size()) {
    std::string_view rest = std::string_view(pending_).substr(used);
    DecodedKey decoded =
        inPaste_ ? decodePastedKey(rest, noMoreBytes) : decodeKey(rest, erase_, noMoreBytes);
    if (decoded.kind == DecodedKey::Kind::NeedMore) break;
    switch (decoded.kind) {
      case DecodedKey::Kind::Key:
        keys_.push_back(decoded.key);
        keys_.back().pasteBegins = inPaste_ && pasteBegins_;
        if (inPaste_) pasteBegins_ = false;
        break;
      case DecodedKey::Kind::NoCp437: ++beeps_; break;
      case DecodedKey::Kind::PasteStart:
        inPaste_ = true;
        pasteBegins_ = true;
        break;
      case DecodedKey::Kind::PasteEnd: inPaste_ = false; break;
      default: break;
    }
    used += decoded.consumed;
  }
  pending_.erase(0, used);
}

}  // namespace quiblox::platform
