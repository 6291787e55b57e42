#include "printer/printer_stream.h"

#include <string>

namespace quiblox::printer {
namespace {

struct ControlEntry {
  std::string_view key;
  const ByteString PrinterProfile::* field;
};

// In enum order.
constexpr std::array<ControlEntry, kControlCount> kControls = {{
    {"INIT", &PrinterProfile::initCode},
    {"END", &PrinterProfile::endCode},
    {"10CPI", &PrinterProfile::pitch10},
    {"12CPI", &PrinterProfile::pitch12},
    {"20CPI", &PrinterProfile::pitch20},
    {"LF", &PrinterProfile::lineFeed},
    {"NEG_LF", &PrinterProfile::reverseLineFeed},
    {"HALF_LF", &PrinterProfile::halfLineFeed},
    {"NEG_HALF_LF", &PrinterProfile::reverseHalfLineFeed},
    {"QUARTER_LF", &PrinterProfile::quarterLineFeed},
    {"NEG_QUARTER_LF", &PrinterProfile::reverseQuarterLineFeed},
    {"BS", &PrinterProfile::backspace},
    {"FF", &PrinterProfile::formFeed},
    {"EMPTYZR", &PrinterProfile::blockedCellFill},
    {"RIGHT", &PrinterProfile::arrowRight},
    {"DOWNRIGHT", &PrinterProfile::arrowDownRight},
    {"UPRIGHT", &PrinterProfile::arrowUpRight},
    {"RIGHTDOWN", &PrinterProfile::arrowRightDown},
    {"DOWN", &PrinterProfile::arrowDown},
    {"LEFTDOWN", &PrinterProfile::arrowLeftDown},
}};

const ControlEntry& entryOf(Control control) { return kControls[static_cast<size_t>(control)]; }

}  // namespace

std::array<Control, kControlCount> allControls() {
  std::array<Control, kControlCount> all{};
  for (size_t i = 0; i < kControlCount; ++i) all[i] = static_cast<Control>(i);
  return all;
}

std::string_view controlBytes(const PrinterProfile& profile, Control control) {
  return profile.*(entryOf(control).field);
}

std::string_view controlKey(Control control) { return entryOf(control).key; }

void PrinterStream::put(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!sink_.write(bytes)) ok_ = false;
}

void PrinterStream::control(Control which, int times) {
  const std::string_view bytes = controlBytes(profile_, which);
  for (int i = 0; i < times; ++i) put(bytes);
}

void PrinterStream::text(std::string_view cp437) { put(cp437); }

void PrinterStream::blanks(size_t count) { put(std::string(count, ' ')); }

void PrinterStream::newline() { put("\r\n"); }

void PrinterStream::numberRight(long value, int width) {
  std::string digits = std::to_string(value);
  if (digits.size() < static_cast<size_t>(width))
    digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
  put(digits);
}

void PrinterStream::numberLeft(long value, int width) {
  std::string digits = std::to_string(value);
  if (digits.size() < static_cast<size_t>(width))
    digits.append(static_cast<size_t>(width) - digits.size(), ' ');
  put(digits);
}

std::vector<StreamPiece> splitStream(std::string_view stream, const PrinterProfile& profile) {
  std::vector<StreamPiece> pieces;
  size_t textStart = 0;
  size_t i = 0;
  while (i < stream.size()) {
    std::optional<Control> best;
    size_t bestLength = 0;
    for (Control control : allControls()) {
      const std::string_view bytes = controlBytes(profile, control);
      if (bytes.size() > bestLength && stream.substr(i).starts_with(bytes)) {
        best = control;
        bestLength = bytes.size();
      }
    }
    if (!best) {
      ++i;
      continue;
    }
    if (textStart < i) pieces.push_back({std::nullopt, stream.substr(textStart, i - textStart)});
    pieces.push_back({best, stream.substr(i, bestLength)});
    i += bestLength;
    textStart = i;
  }
  if (textStart < stream.size()) pieces.push_back({std::nullopt, stream.substr(textStart)});
  return pieces;
}

}  // namespace quiblox::printer
