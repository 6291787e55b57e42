#include "ui/printer/config_screen.h"

#include "printer/config_file.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::printer {
namespace {

constexpr int kScreenPageLines = 24;

class ScreenSink : public SettingLineSink {
 public:
  explicit ScreenSink(Ui& ui) : ui_(ui) {}

  bool line(std::string_view text) override {
    ui_.console.writeLine(text);
    if (++lines_ % kScreenPageLines == 0) {
      if (waitForKeyPrompt(ui_) == kAbortAnswer) return false;
      ui_.console.clearScreen();
    }
    return true;
  }

 private:
  Ui& ui_;
  int lines_ = 0;
};

}  // namespace

void writeConfiguration(Ui& ui, const Configuration& configuration, bool toFile) {
  if (toFile) {
    writeConfigurationFile(configuration.settings, configuration.path, ui.reporter);
    return;
  }
  ScreenSink screen(ui);
  writeSettingLines(configuration.settings, screen);
}

}  // namespace quiblox::printer
