// The printer stream read back: the bytes of a finished puzzle split into
// the control strings of a printer profile and the text between them. A
// control string is recognised by its bytes alone, the longest one that
// matches first; every byte that is not part of one is text (or the CR and
// LF of the layout's own line ends), so nothing of the stream is lost.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "printer/settings.h"

namespace quiblox::printer {

// What a piece of the stream is. The first twenty are the profile's fields
// in the order of the settings file.
enum class PrintControl : uint8_t {
  kInit,
  kEnd,
  kPitch10,
  kPitch12,
  kPitch20,
  kLineFeed,
  kReverseLineFeed,
  kHalfLineFeed,
  kReverseHalfLineFeed,
  kQuarterLineFeed,
  kReverseQuarterLineFeed,
  kBackspace,
  kFormFeed,
  kBlockedCellFill,
  kArrowRight,
  kArrowDownRight,
  kArrowUpRight,
  kArrowRightDown,
  kArrowDown,
  kArrowLeftDown,
  kCarriageReturn,  // byte 13 outside every control string
  kNewLineFeed,     // byte 10 outside every control string
  kText,            // one printable byte
};
inline constexpr size_t kProfileControls = 20;

// The settings-file key of a profile control ("INIT", "RIGHT", ...), or
// "CR", "LF", "TEXT" for the others.
std::string_view controlName(PrintControl control);

// True for the strings that draw a figure of their own and must end where
// their contract says: the mode-Z block fill and the six arrows.
bool isComposite(PrintControl control);

// The profile string of a control (empty for CR, LF and text).
std::string_view profileString(const PrinterProfile& profile, PrintControl control);

struct PrintToken {
  PrintControl control = PrintControl::kText;
  size_t offset = 0;  // where it starts in the stream
  size_t length = 0;  // its bytes; a text token is one byte
  friend bool operator==(const PrintToken&, const PrintToken&) = default;
};

class PrintStreamTokenizer {
 public:
  // `withComposites` false leaves the figures out, so that their inner
  // bytes are read as the movements and text they are made of.
  explicit PrintStreamTokenizer(const PrinterProfile& profile, bool withComposites = true);

  // The token at `offset` (which must lie inside `bytes`).
  PrintToken next(std::string_view bytes, size_t offset) const;
  // Every token of the stream in order; their lengths add up to its size.
  std::vector<PrintToken> split(std::string_view bytes) const;

 private:
  // The non-empty strings, longest first; among equal strings the earlier
  // field wins. Indexed by first byte to keep the scan short.
  std::array<std::vector<std::pair<std::string_view, PrintControl>>, 256> byFirstByte_;
};

}  // namespace quiblox::printer
