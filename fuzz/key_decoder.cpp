// The key decoder on any byte stream from the terminal. The fuzzer's first
// byte chooses the terminal's erase character and how the stream is cut
// into reads; the rest is the stream.
//
// Promises: every answer other than "need more" takes at least one byte and
// never more than there are; "need more" only comes while more bytes may
// arrive; the keys do not depend on how the stream was cut into reads (the
// terminal delivers bytes in pieces of any size; streams are kept shorter
// than the 256 bytes after which an unfinished sequence counts as noise, whose
// cut does depend on the reads; and a character composes with a combining
// mark behind it only when both come in one read, so a cut never falls
// right before a mark, as a terminal writes the two at once); an ordinary
// printable ASCII byte that does not follow an Esc is that key (in streams
// without combining marks, which may fold a letter into its accented form).
#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;
using platform::DecodedKey;

struct Event {
  DecodedKey::Kind kind;
  platform::Key key;
  bool operator==(const Event& other) const { return kind == other.kind && key == other.key; }
};

// The lead byte of a combining mark (U+0300..U+036F) at `i`.
bool combiningMarkAt(std::string_view stream, size_t i) {
  if (i >= stream.size()) return false;
  const auto lead = static_cast<uint8_t>(stream[i]);
  if (lead == 0xCC) return true;
  return lead == 0xCD && i + 1 < stream.size() && static_cast<uint8_t>(stream[i + 1]) <= 0xAF;
}

// Feeds the stream in pieces of the given sizes (cycled), decoding what has
// arrived after each piece; after the last one the wait has run out.
std::vector<Event> decodeStream(std::string_view stream, uint8_t erase,
                                const std::vector<size_t>& pieces) {
  std::vector<Event> events;
  std::string pending;
  size_t fed = 0;
  size_t piece = 0;
  for (;;) {
    const bool noMore = fed == stream.size();
    for (;;) {
      if (pending.empty()) break;
      const DecodedKey decoded = platform::decodeKey(pending, erase, noMore);
      if (decoded.kind == DecodedKey::Kind::NeedMore) {
        FUZZ_PROMISE(!noMore, "waits for more bytes after the wait ran out: " + escaped(pending));
        break;
      }
      FUZZ_PROMISE(decoded.consumed >= 1 && decoded.consumed <= pending.size(),
                   "takes " + std::to_string(decoded.consumed) + " of " + escaped(pending));
      events.push_back({decoded.kind, decoded.key});
      pending.erase(0, decoded.consumed);
    }
    if (noMore) return events;
    size_t take = std::min(pieces[piece++ % pieces.size()], stream.size() - fed);
    while (combiningMarkAt(stream, fed + take)) take = std::min(take + 2, stream.size() - fed);
    pending.append(stream.substr(fed, take));
    fed += take;
  }
}

std::string describe(const std::vector<Event>& events) {
  std::string out;
  for (const Event& e : events)
    out += " " + std::to_string(static_cast<int>(e.kind)) + ":" + (e.key.extended ? "x" : "") +
           std::to_string(e.key.code);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t control = data[0];
  const std::string_view stream = asText(data + 1, size - 1);
  static constexpr uint8_t kErase[] = {0x7F, 0x08, 0x00, '#'};
  const uint8_t erase = kErase[control & 3];

  const std::vector<Event> whole = decodeStream(stream, erase, {stream.size() + 1});
  const std::vector<Event> byteByByte = decodeStream(stream, erase, {1});
  const std::vector<Event> uneven =
      decodeStream(stream, erase, {static_cast<size_t>(1 + (control >> 2) % 7), 2, 5});
  FUZZ_PROMISE(byteByByte == whole, "one byte at a time:" + describe(byteByByte) +
                                        "\nall at once:" + describe(whole) +
                                        "\nstream: " + escaped(stream));
  FUZZ_PROMISE(uneven == whole, "in uneven pieces:" + describe(uneven) + "\nall at once:" +
                                    describe(whole) + "\nstream: " + escaped(stream));

  // A stream without Esc: every printable ASCII byte is its own key.
  bool marks = false;
  for (size_t i = 0; i < stream.size(); ++i) marks = marks || combiningMarkAt(stream, i);
  if (stream.find('\x1b') == std::string_view::npos && !marks) {
    size_t printable = 0;
    for (char c : stream)
      if (c >= 0x20 && c < 0x7F) ++printable;
    size_t plainKeys = 0;
    for (const Event& e : whole)
      if (e.kind == DecodedKey::Kind::Key && !e.key.extended && e.key.code >= 0x20 &&
          e.key.code < 0x7F)
        ++plainKeys;
    FUZZ_PROMISE(plainKeys == printable, "printable keys " + std::to_string(plainKeys) + " of " +
                                             std::to_string(printable) + ": " + escaped(stream));
  }
  return 0;
}
