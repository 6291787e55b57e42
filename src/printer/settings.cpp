// Placeholder definitions until the configuration file is written.
#include "printer/settings.h"

#include "shell/program.h"

namespace quiblox::printer {

void setDefaultSettings(Settings& settings) {
  settings.screenSetting = "DIREKT";
  settings.optionsSetting = "41N";
}
void readConfiguration(Program&) {}
void writeConfiguration(Program&, bool) {}
void parseByteList(Program&, ByteString&) {}
void parseTextSetting(Settings&, ShortText&) {}
void formatByteList(Settings&, const ByteString&) {}
void writeSettingLine(Program&, std::string_view) {}

}  // namespace quiblox::printer
