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
  ByteString initCode, endCode, pitch10, pitch12, pitch20, lineFeed, reverseLineFeed,
      halfLineFeed, reverseHalfLineFeed, quarterLineFeed, reverseQuarterLineFeed, backspace,
      formFeed, blockedCellFill, arrowRight, arrowDownRight, arrowUpRight, arrowRightDown,
      arrowDown, arrowLeftDown;
};

struct Settings {
  ShortText screenSetting;   // at most 100
  ShortText optionsSetting;  // at most 100
  PrinterProfile profile;
  ShortText settingLine;  // shared by reader, parsers, menu dialogue and writer
};

void setDefaultSettings(Settings& settings);
// The decimal numbers of settingLine as bytes. A number above 255 is
// reported and leaves the field as it was; of a list of more than 100 the
// first 100 are kept and the rest reported.
void parseByteList(Settings& settings, ByteString& field, Reporter& reporter);
void parseTextSetting(Settings& settings, ShortText& field);
void formatByteList(Settings& settings, const ByteString& field);

}  // namespace quiblox::printer
