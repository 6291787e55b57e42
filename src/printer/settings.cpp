// The settings' defaults and the value syntax shared by the configuration
// file and the printer settings dialogue.
#include "printer/settings.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "printer/config_file.h"

namespace quiblox::printer {
namespace {

ByteString bytes(std::initializer_list<int> values) {
  ByteString result;
  for (int v : values) result.push_back(static_cast<char>(v));
  return result;
}

ByteString repeated(int value, size_t count) { return ByteString(count, static_cast<char>(value)); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void setDefaultSettings(Settings& settings) {
  settings.screenSetting = "DIREKT";
  settings.optionsSetting = "41N";
  PrinterProfile& p = settings.profile;
  p.printerName = "DL2400";
  p.initCode = bytes({17, 27, 51, 30, 27, 37, 48, 48, 27, 80, 27, 54});
  p.endCode = bytes({17});
  p.pitch10 = bytes({18, 27, 31, 13});
  p.pitch12 = bytes({18, 27, 31, 11});
  p.pitch20 = bytes({27, 15, 27, 31, 12});
  p.lineFeed = bytes({10});
  p.reverseLineFeed = bytes({27, 10});
  p.halfLineFeed = bytes({27, 74, 15});
  p.reverseHalfLineFeed = bytes({27, 106, 15});
  p.quarterLineFeed = bytes({27, 74, 8});
  p.reverseQuarterLineFeed = bytes({27, 106, 8});
  p.backspace = bytes({8});
  p.formFeed = bytes({12});
  p.blockedCellFill =
      repeated(219, 5) + repeated(8, 5) + bytes({10}) + repeated(219, 5) + bytes({27, 10});

  // The arrows are made of the movements just set, so that each one
  // advances the head by four columns and leaves the paper where it was.
  const ByteString blank3(3, ' '), blank2(2, ' ');
  p.arrowRight = p.halfLineFeed + bytes({196}) + p.reverseHalfLineFeed + blank3;
  p.arrowDownRight = p.reverseHalfLineFeed + bytes({179}) + p.backspace + p.lineFeed +
                     bytes({192}) + blank3 + p.reverseHalfLineFeed;
  p.arrowUpRight = p.halfLineFeed + bytes({218}) + p.backspace + p.lineFeed + bytes({179}) +
                   blank3 + p.reverseHalfLineFeed + p.reverseLineFeed;
  p.arrowRightDown = p.reverseHalfLineFeed + bytes({196, 191}) + p.halfLineFeed + blank2;
  p.arrowDown = p.reverseLineFeed + bytes({' ', 179}) + blank2 + p.lineFeed;
  p.arrowLeftDown = blank2 + p.reverseHalfLineFeed + bytes({218, 196}) + p.halfLineFeed;
}

ShortText parseTextSetting(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  ShortText field;
  storeCut(field, text.substr(first), kSettingMax);
  return field;
}

void parseByteList(std::string_view line, ByteString& field, Reporter& reporter) {
  // Parsed aside: a value with a number that does not fit a byte is
  // rejected whole, so the field keeps what it held instead of a number
  // that wrapped round to some other control byte.
  ByteString parsed;
  size_t i = 0;
  while (i < line.size()) {
    if (!isDigit(line[i])) {
      ++i;
      continue;
    }
    int value = 0;
    for (; i < line.size() && isDigit(line[i]); ++i) {
      value = value * 10 + (line[i] - '0');
      if (value > 255) {
        reporter.line("Wert zu gro\xE1: " + std::string(line));
        return;
      }
    }
    if (parsed.size() >= kSettingMax) {
      reporter.line("Zuviele Daten: " + std::string(line));
      break;
    }
    parsed.push_back(static_cast<char>(value));
  }
  field = std::move(parsed);
}

std::string formatByteList(const ByteString& field) {
  std::string line;
  for (size_t i = 0; i < field.size(); ++i) {
    if (i > 0) line.push_back(',');
    line += std::to_string(static_cast<unsigned>(static_cast<uint8_t>(field[i])));
  }
  return line;
}

}  // namespace quiblox::printer
