// The byte stream of a finished puzzle on its way to the printer or into a
// ".KXF" file: the profile's control strings, called by what they do, and
// the layout's own CP437 text. The printer model is the profile's: nothing
// is sent for an empty control string, and no byte is ever added that the
// profile did not give, except the line end 13 10 and the layout's text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/byte_sink.h"
#include "printer/settings.h"

namespace quiblox::printer {

// Every control string of the profile, in the order of the settings file.
enum class Control : uint8_t {
  Init,
  End,
  Pitch10,
  Pitch12,
  Pitch20,
  LineFeed,
  ReverseLineFeed,
  HalfLineFeed,
  ReverseHalfLineFeed,
  QuarterLineFeed,
  ReverseQuarterLineFeed,
  Backspace,
  FormFeed,
  BlockedCellFill,
  ArrowRight,
  ArrowDownRight,
  ArrowUpRight,
  ArrowRightDown,
  ArrowDown,
  ArrowLeftDown,
};
inline constexpr size_t kControlCount = 20;

// Every control, in enum order, for tables and loops.
std::array<Control, kControlCount> allControls();

// The bytes the profile gives a control (possibly empty).
std::string_view controlBytes(const PrinterProfile& profile, Control control);
// The control's key in the settings file ("INIT", "NEG_HALF_LF", ...).
std::string_view controlKey(Control control);

class PrinterStream {
 public:
  PrinterStream(const PrinterProfile& profile, platform::ByteSink& sink)
      : profile_(profile), sink_(sink) {}

  const PrinterProfile& profile() const { return profile_; }

  // The control string, `times` times over; nothing when it is empty.
  void control(Control which, int times = 1);
  // CP437 text as it stands.
  void text(std::string_view cp437);
  void blanks(size_t count);
  // The layout's line end: carriage return and line feed (13, 10), never
  // the profile's lineFeed.
  void newline();
  // Decimal, right-aligned in `width` columns (wider when needed).
  void numberRight(long value, int width);
  // Decimal, padded with blanks on the right to `width` columns.
  void numberLeft(long value, int width);

  // False once the sink refused a byte.
  bool ok() const { return ok_; }

 private:
  void put(std::string_view bytes);

  const PrinterProfile& profile_;
  platform::ByteSink& sink_;
  bool ok_ = true;
};

// A recorded stream split back into the profile's control strings and the
// text between them: at every byte the longest non-empty control string
// that starts there is taken (the first in enum order among equal ones);
// bytes that start none are text. Every byte lands in exactly one piece,
// so the pieces joined give the stream back.
struct StreamPiece {
  std::optional<Control> control;  // empty: text
  std::string_view bytes;
  friend bool operator==(const StreamPiece&, const StreamPiece&) = default;
};
std::vector<StreamPiece> splitStream(std::string_view stream, const PrinterProfile& profile);

}  // namespace quiblox::printer
