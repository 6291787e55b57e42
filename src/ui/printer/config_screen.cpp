#include "ui/printer/config_screen.h"

#include "printer/config_file.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::printer {
namespace {

constexpr int kScreenPageLines = 24;

class ScreenSink : public SettingLineSink {
 public:
  explicit ScreenSink(Program& program) : program_(program) {}

  bool line(std::string_view text) override {
    program_.console.writeLine(text);
    if (++lines_ % kScreenPageLines == 0) {
      if (waitForKeyPrompt(program_) == kAbortAnswer) return false;
      program_.console.clearScreen();
    }
    return true;
  }

 private:
  Program& program_;
  int lines_ = 0;
};

}  // namespace

std::string configurationPath(const Program& program) {
  return program.shell.secondDataDir + std::string(kConfigFileName);
}

void readConfiguration(Program& program) {
  readConfiguration(program.settings, configurationPath(program), program.reporter);
}

void writeConfiguration(Program& program, bool toFile) {
  if (toFile) {
    writeConfigurationFile(program.settings, configurationPath(program), program.reporter);
    return;
  }
  ScreenSink screen(program);
  writeSettingLines(program.settings, screen);
}

}  // namespace quiblox::printer
