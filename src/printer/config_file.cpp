// "QUIBLOX.CFG": reading the setting lines at start-up, writing them back or
// listing them on the screen.
#include <string>

#include "platform/dos_files.h"
#include "printer/config_file.h"
#include "printer/settings.h"
#include "shell/input.h"
#include "shell/program.h"
#include "base/text.h"

namespace quiblox::printer {
namespace {

constexpr std::string_view kFileName = "QUIBLOX.CFG";
constexpr int kScreenPageLines = 24;

struct SettingKey {
  std::string_view key;
  bool text;
  std::string& (*field)(Settings&);
};

// In the order the writer puts them.
constexpr SettingKey kKeys[] = {
    {"SCREEN", true, [](Settings& s) -> std::string& { return s.screenSetting; }},
    {"OPTIONS", true, [](Settings& s) -> std::string& { return s.optionsSetting; }},
    {"PRINTER", true, [](Settings& s) -> std::string& { return s.profile.printerName; }},
    {"INIT", false, [](Settings& s) -> std::string& { return s.profile.initCode; }},
    {"END", false, [](Settings& s) -> std::string& { return s.profile.endCode; }},
    {"10CPI", false, [](Settings& s) -> std::string& { return s.profile.pitch10; }},
    {"12CPI", false, [](Settings& s) -> std::string& { return s.profile.pitch12; }},
    {"20CPI", false, [](Settings& s) -> std::string& { return s.profile.pitch20; }},
    {"LF", false, [](Settings& s) -> std::string& { return s.profile.lineFeed; }},
    {"NEG_LF", false, [](Settings& s) -> std::string& { return s.profile.reverseLineFeed; }},
    {"HALF_LF", false, [](Settings& s) -> std::string& { return s.profile.halfLineFeed; }},
    {"NEG_HALF_LF", false,
     [](Settings& s) -> std::string& { return s.profile.reverseHalfLineFeed; }},
    {"QUARTER_LF", false, [](Settings& s) -> std::string& { return s.profile.quarterLineFeed; }},
    {"NEG_QUARTER_LF", false,
     [](Settings& s) -> std::string& { return s.profile.reverseQuarterLineFeed; }},
    {"BS", false, [](Settings& s) -> std::string& { return s.profile.backspace; }},
    {"FF", false, [](Settings& s) -> std::string& { return s.profile.formFeed; }},
    {"EMPTYZR", false, [](Settings& s) -> std::string& { return s.profile.blockedCellFill; }},
    {"RIGHT", false, [](Settings& s) -> std::string& { return s.profile.arrowRight; }},
    {"DOWNRIGHT", false, [](Settings& s) -> std::string& { return s.profile.arrowDownRight; }},
    {"UPRIGHT", false, [](Settings& s) -> std::string& { return s.profile.arrowUpRight; }},
    {"RIGHTDOWN", false, [](Settings& s) -> std::string& { return s.profile.arrowRightDown; }},
    {"DOWN", false, [](Settings& s) -> std::string& { return s.profile.arrowDown; }},
    {"LEFTDOWN", false, [](Settings& s) -> std::string& { return s.profile.arrowLeftDown; }},
};

std::string configPath(const Program& program) {
  return program.shell.secondDataDir + std::string(kFileName);
}

void cutJoined(std::string& line) {
  if (line.size() > kJoinedLineMax) line.resize(kJoinedLineMax);
}

// The position (1-based) of the last ',' in columns 40..79, or 0.
size_t splitColumn(const std::string& line) {
  for (size_t column = kSettingLineWidth - 1; column >= 40; --column)
    if (line[column - 1] == ',') return column;
  return 0;
}

void emitPhysicalLine(Program& program, const std::string& line, SettingLineTarget& target) {
  auto& console = program.console;
  if (target.text) {
    *target.text += line;
    *target.text += "\r\n";
    return;
  }
  if (target.file) {
    if (target.file->writeLine(line) != 0) console.writeLine("Schreibfehler!");
    return;
  }
  if (target.aborted) return;
  console.writeLine(line);
  if (++target.screenLines % kScreenPageLines == 0) {
    if (waitForKeyPrompt(program) == kAbortAnswer) {
      target.aborted = true;
      return;
    }
    console.clearScreen();
  }
}

// The setting lines of an opened file, one after the other.
void readSettingLines(Program& program, platform::TextReader& reader) {
  Settings& settings = program.settings;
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
      beep(program);
      continue;
    }
    std::string_view key = std::string_view(line).substr(0, colon);
    settings.settingLine = line.substr(colon + 1);
    for (const SettingKey& entry : kKeys) {
      if (entry.key != key) continue;
      if (entry.text) {
        parseTextSetting(settings, entry.field(settings));
      } else {
        parseByteList(program, entry.field(settings));
      }
      break;
    }
  }
  reader.close();
}

// Every setting line in the writer's order, to the target.
void writeSettingLines(Program& program, SettingLineTarget& target) {
  Settings& settings = program.settings;
  for (const SettingKey& entry : kKeys) {
    if (target.aborted) break;
    if (entry.text) {
      settings.settingLine = entry.field(settings);
    } else {
      formatByteList(settings, entry.field(settings));
    }
    writeSettingLine(program, entry.key, target);
  }
}

}  // namespace

void readConfiguration(Program& program) {
  platform::TextReader reader;
  if (reader.open(configPath(program)) != 0) return;
  readSettingLines(program, reader);
}

void readConfigurationBytes(Program& program, std::string_view bytes) {
  platform::TextReader reader;
  reader.openBytes(bytes);
  readSettingLines(program, reader);
}

void writeSettingLine(Program& program, std::string_view key, SettingLineTarget& target) {
  std::string line = std::string(key) + ": " + program.settings.settingLine;
  // A text value ending in '\' would swallow the next key's line when the
  // file is read again; a trailing blank keeps it a line of its own.
  if (line.back() == '\\') line.push_back(' ');
  while (!line.empty()) {
    size_t column = line.size() > kSettingLineWidth ? splitColumn(line) : 0;
    if (column == 0) {
      emitPhysicalLine(program, line, target);
      return;
    }
    line[column - 1] = '\\';
    emitPhysicalLine(program, line.substr(0, column), target);
    line.erase(0, column);
  }
}

void writeSettingLine(Program& program, std::string_view key) {
  SettingLineTarget screen;
  writeSettingLine(program, key, screen);
}

void writeConfiguration(Program& program, bool toFile) {
  auto& console = program.console;
  platform::TextWriter writer;
  SettingLineTarget target;
  if (toFile) {
    std::string path = configPath(program);
    if (writer.create(path) != 0) {
      console.write(platform::hostSpelling(path));
      console.writeLine(" nicht schaffbar!");
      return;
    }
    target.file = &writer;
  }
  writeSettingLines(program, target);
  if (toFile && writer.close() != 0) console.writeLine("Schlie\xE1" "fehler!");
}

std::string configurationBytes(Program& program) {
  std::string text;
  SettingLineTarget target;
  target.text = &text;
  writeSettingLines(program, target);
  return text;
}

}  // namespace quiblox::printer
