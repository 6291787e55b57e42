// Key input and the standard single-key dialogues: beep, yes/no, the
// "Taste drücken..." wait with its abort answer, timed pauses, the edited
// line input and number input.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/short_text.h"

namespace quiblox {

struct Program;

void beep(Program& program);
uint8_t readKey(Program& program);
uint8_t beepAndReadKey(Program& program);
uint8_t readKeyUpper(Program& program);
uint8_t readCommandKey(Program& program);
uint8_t readAnswerKey(Program& program);
uint8_t readLetterKey(Program& program);
bool askYesNo(Program& program);
void flushKeyboard(Program& program);
void pauseSeconds(Program& program, int16_t seconds);
void beepAndPause(Program& program);
ShortText readLine(Program& program, int16_t maxLength);
int16_t readInteger(Program& program);
int16_t readIntegerInRange(Program& program, std::string_view prompt, int16_t low,
                           int16_t high);
void waitForKeyPrompt(Program& program);

}  // namespace quiblox
