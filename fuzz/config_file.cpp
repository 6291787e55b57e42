// The configuration reader (QUIBLOX.CFG) on any file. The fuzzer's bytes
// are the file.
//
// Promises: whatever settings a file gives, the file the program writes
// for them reads back to the same settings, without a message or a beep,
// and writing those again gives the same bytes.
#include <string>

#include "printer/config_file.h"
#include "printer/settings.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;

using printer::Settings;

std::string describe(const Settings& s) {
  const printer::PrinterProfile& p = s.profile;
  const std::string* fields[] = {&s.screenSetting,   &s.optionsSetting,
                                 &p.printerName,     &p.initCode,
                                 &p.endCode,         &p.pitch10,
                                 &p.pitch12,         &p.pitch20,
                                 &p.lineFeed,        &p.reverseLineFeed,
                                 &p.halfLineFeed,    &p.reverseHalfLineFeed,
                                 &p.quarterLineFeed, &p.reverseQuarterLineFeed,
                                 &p.backspace,       &p.formFeed,
                                 &p.blockedCellFill, &p.arrowRight,
                                 &p.arrowDownRight,  &p.arrowUpRight,
                                 &p.arrowRightDown,  &p.arrowDown,
                                 &p.arrowLeftDown};
  std::string out;
  for (const std::string* field : fields) out += "  [" + escaped(*field) + "]\n";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Settings first;
  RecordingReporter firstReporter;
  printer::setDefaultSettings(first);
  printer::readConfigurationBytes(first, asText(data, size), firstReporter);
  const std::string written = printer::configurationBytes(first);

  Settings second;
  RecordingReporter secondReporter;
  printer::setDefaultSettings(second);
  printer::readConfigurationBytes(second, written, secondReporter);
  const std::string settingsRead = describe(first);
  const std::string settingsReread = describe(second);
  FUZZ_PROMISE(settingsReread == settingsRead, "settings read:\n" + settingsRead +
                                                   "read back from the written file:\n" +
                                                   settingsReread + "file:\n" + escaped(written));
  FUZZ_PROMISE(secondReporter.beeps == 0 && secondReporter.lines.empty(),
               "reading the written file complains: " + secondReporter.lines + "\nfile:\n" +
                   escaped(written));
  FUZZ_PROMISE(printer::configurationBytes(second) == written, "written again differently");
  return 0;
}
