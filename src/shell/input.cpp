// Placeholder definitions until the console input is written.
#include "shell/input.h"

#include "shell/program.h"

namespace quiblox {

void beep(Program& program) { program.console.write(uint8_t{7}); }
uint8_t readKey(Program& program) {
  auto key = program.console.readKey();
  program.shell.extendedKey = key.extended;
  return key.code;
}
uint8_t beepAndReadKey(Program& program) {
  beep(program);
  return readKey(program);
}
uint8_t readKeyUpper(Program& program) { return readKey(program); }
uint8_t readCommandKey(Program& program) { return readKey(program); }
uint8_t readAnswerKey(Program& program) { return readKey(program); }
uint8_t readLetterKey(Program& program) { return readKey(program); }
bool askYesNo(Program&) { return false; }
void flushKeyboard(Program&) {}
void pauseSeconds(Program&, int16_t) {}
void beepAndPause(Program& program) { beep(program); }
ShortText readLine(Program&, int16_t) { return {}; }
int16_t readInteger(Program&) { return 0; }
int16_t readIntegerInRange(Program&, std::string_view, int16_t low, int16_t) { return low; }
void waitForKeyPrompt(Program& program) { program.shell.lastKey = readKey(program); }

}  // namespace quiblox
