// "QUIBLOX.CFG": reading the setting lines at start-up and writing them
// back, to the file, to bytes or to another sink.
#include "printer/config_file.h"

#include <string>

#include "base/text.h"
#include "platform/atomic_file.h"
#include "platform/dos_files.h"

namespace quiblox::printer {
namespace {

// A setting's field: one of the settings' own texts, or one of the
// printer profile's.
struct SettingKey {
  std::string_view key;
  bool text;
  std::string Settings::* own = nullptr;
  std::string PrinterProfile::* inProfile = nullptr;

  std::string& field(Settings& settings) const {
    return own ? settings.*own : settings.profile.*inProfile;
  }
  const std::string& field(const Settings& settings) const {
    return own ? settings.*own : settings.profile.*inProfile;
  }
};

// In the order the writer puts them.
constexpr SettingKey kKeys[] = {
    {"SCREEN", true, &Settings::screenSetting},
    {"OPTIONS", true, &Settings::optionsSetting},
    {"PRINTER", true, nullptr, &PrinterProfile::printerName},
    {"INIT", false, nullptr, &PrinterProfile::initCode},
    {"END", false, nullptr, &PrinterProfile::endCode},
    {"10CPI", false, nullptr, &PrinterProfile::pitch10},
    {"12CPI", false, nullptr, &PrinterProfile::pitch12},
    {"20CPI", false, nullptr, &PrinterProfile::pitch20},
    {"LF", false, nullptr, &PrinterProfile::lineFeed},
    {"NEG_LF", false, nullptr, &PrinterProfile::reverseLineFeed},
    {"HALF_LF", false, nullptr, &PrinterProfile::halfLineFeed},
    {"NEG_HALF_LF", false, nullptr, &PrinterProfile::reverseHalfLineFeed},
    {"QUARTER_LF", false, nullptr, &PrinterProfile::quarterLineFeed},
    {"NEG_QUARTER_LF", false, nullptr, &PrinterProfile::reverseQuarterLineFeed},
    {"BS", false, nullptr, &PrinterProfile::backspace},
    {"FF", false, nullptr, &PrinterProfile::formFeed},
    {"EMPTYZR", false, nullptr, &PrinterProfile::blockedCellFill},
    {"RIGHT", false, nullptr, &PrinterProfile::arrowRight},
    {"DOWNRIGHT", false, nullptr, &PrinterProfile::arrowDownRight},
    {"UPRIGHT", false, nullptr, &PrinterProfile::arrowUpRight},
    {"RIGHTDOWN", false, nullptr, &PrinterProfile::arrowRightDown},
    {"DOWN", false, nullptr, &PrinterProfile::arrowDown},
    {"LEFTDOWN", false, nullptr, &PrinterProfile::arrowLeftDown},
};

void cutJoined(std::string& line) {
  if (line.size() > kJoinedLineMax) line.resize(kJoinedLineMax);
}

// The position (1-based) of the last ',' in columns 40..79, or 0.
size_t splitColumn(const std::string& line) {
  for (size_t column = kSettingLineWidth - 1; column >= 40; --column)
    if (line[column - 1] == ',') return column;
  return 0;
}

// The setting lines of an opened file, one after the other.
void readSettingLines(Settings& settings, platform::TextReader& reader, Reporter& reporter) {
  std::string line, next;
  while (reader.readLine(line)) {
    cutJoined(line);
    // A '\' at the end continues the line; it separates like a ','.
    while (!line.empty() && line.back() == '\\') {
      line.back() = ',';
      if (!reader.readLine(next)) next.clear();
      line += next;
      cutJoined(line);
    }
    upperCaseText(line);
    if (line.empty() || line.front() == ';') continue;
    size_t colon = line.find(':');
    if (colon == std::string::npos) {
      reporter.beep();
      continue;
    }
    const std::string_view key = std::string_view(line).substr(0, colon);
    const std::string_view value = std::string_view(line).substr(colon + 1);
    for (const SettingKey& entry : kKeys) {
      if (entry.key != key) continue;
      if (entry.text) {
        entry.field(settings) = parseTextSetting(value);
      } else {
        parseByteList(value, entry.field(settings), reporter);
      }
      break;
    }
  }
  reader.close();
}

// The lines to the temporary file. The first line that cannot be written
// is reported and ends the writing: the file will not replace the old one,
// so the lines after it would be lost anyway.
class FileSink : public SettingLineSink {
 public:
  FileSink(platform::AtomicFile& file, Reporter& reporter) : file_(file), reporter_(reporter) {}
  bool line(std::string_view text) override {
    if (file_.write(text) && file_.write("\r\n")) return true;
    reporter_.line("Schreibfehler!");
    return false;
  }

 private:
  platform::AtomicFile& file_;
  Reporter& reporter_;
};

class BytesSink : public SettingLineSink {
 public:
  explicit BytesSink(std::string& bytes) : bytes_(bytes) {}
  bool line(std::string_view text) override {
    bytes_ += text;
    bytes_ += "\r\n";
    return true;
  }

 private:
  std::string& bytes_;
};

}  // namespace

void readConfiguration(Settings& settings, std::string_view path, Reporter& reporter) {
  platform::TextReader reader;
  if (reader.open(path) != 0) return;
  readSettingLines(settings, reader, reporter);
}

void readConfigurationBytes(Settings& settings, std::string_view bytes, Reporter& reporter) {
  platform::TextReader reader;
  reader.openBytes(bytes);
  readSettingLines(settings, reader, reporter);
}

bool writeSettingLine(std::string_view key, std::string_view value, SettingLineSink& sink) {
  std::string line = std::string(key) + ": " + std::string(value);
  // A text value ending in '\' would swallow the next key's line when the
  // file is read again; a trailing blank keeps it a line of its own.
  if (line.back() == '\\') line.push_back(' ');
  while (!line.empty()) {
    size_t column = line.size() > kSettingLineWidth ? splitColumn(line) : 0;
    if (column == 0) return sink.line(line);
    line[column - 1] = '\\';
    if (!sink.line(std::string_view(line).substr(0, column))) return false;
    line.erase(0, column);
  }
  return true;
}

bool writeSettingLines(const Settings& settings, SettingLineSink& sink) {
  for (const SettingKey& entry : kKeys) {
    const std::string& field = entry.field(settings);
    if (!writeSettingLine(entry.key, entry.text ? field : formatByteList(field), sink))
      return false;
  }
  return true;
}

void writeConfigurationFile(const Settings& settings, std::string_view path, Reporter& reporter) {
  // Written beside the old file and put in its place only when complete:
  // a full disk or a failed close leaves the old configuration as it was.
  platform::AtomicFile file;
  if (file.create(path) != 0) {
    reporter.line(platform::hostSpelling(path) + " nicht schaffbar!");
    return;
  }
  FileSink sink(file, reporter);
  if (!writeSettingLines(settings, sink)) return;  // reported; the file discards itself
  // A failed sync, close or rename means the settings did not reach the
  // file: for the user that is a write error like any other.
  if (file.finish() != 0 || file.publish() != 0) reporter.line("Schreibfehler!");
}

std::string configurationBytes(const Settings& settings) {
  std::string bytes;
  BytesSink sink(bytes);
  writeSettingLines(settings, sink);
  return bytes;
}

}  // namespace quiblox::printer
