// The configuration: screen setting, stored search options, printer name and
// the printer control strings, with the file "QUIBLOX.CFG".
#pragma once

#include <string>
#include <string_view>

#include "base/reporter.h"
#include "base/short_text.h"

namespace quiblox::printer {

// A control string: at most 100 bytes, not necessarily printable.
using ByteString = std::string;

struct PrinterProfile {
  ShortText printerName;  // at most 100
  ByteString initCode, endCode, pitch10, pitch12, pitch20, lineFeed, reverseLineFeed, halfLineFeed,
      reverseHalfLineFeed, quarterLineFeed, reverseQuarterLineFeed, backspace, formFeed,
      blockedCellFill, arrowRight, arrowDownRight, arrowUpRight, arrowRightDown, arrowDown,
      arrowLeftDown;
};

struct Settings {
  ShortText screenSetting;   // at most 100
  ShortText optionsSetting;  // at most 100
  PrinterProfile profile;
};

void setDefaultSettings(Settings& settings);
// The decimal numbers of the text as bytes into the field. A number above
// 255 is reported and leaves the field as it was; of a list of more than 100
// the first 100 are kept and the rest reported.
void parseByteList(std::string_view text, ByteString& field, Reporter& reporter);
// The text without its leading blanks, cut to 100 characters.
ShortText parseTextSetting(std::string_view text);
// The bytes as decimal numbers joined by ',' (longer than 255 characters
// for a long control string).
std::string formatByteList(const ByteString& field);

}  // namespace quiblox::printer
