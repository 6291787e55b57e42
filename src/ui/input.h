// Key input and the standard single-key dialogues: beep, yes/no, the
// "Taste drücken..." wait with its abort answer, timed pauses, the edited
// line input and number input. Every key and every answer is returned.
#pragma once

#include "ui/layer.h"

#include <cstdint>
#include <string_view>

#include "base/short_text.h"
#include "platform/keys.h"

namespace quiblox {

struct Ui;

// The answer that stops every listing, paging, search and building loop.
// Esc given at a key wait counts as it.
inline constexpr uint8_t kAbortAnswer = 'A';

void beep(Ui& ui);
// One key: a CP437 code, or with `extended` a PC BIOS scan code.
platform::Key readKey(Ui& ui);
platform::Key beepAndReadKey(Ui& ui);
// readKey with a..z made capitals; umlauts and extended codes stay as they are.
platform::Key readKeyUpper(Ui& ui);
// readKeyUpper, every extended key given as '?'.
uint8_t readCommandKey(Ui& ui);
// readCommandKey, Esc given as the abort answer 'A'.
uint8_t readAnswerKey(Ui& ui);
// readCommandKey until it is A..Z; nothing is echoed.
uint8_t readLetterKey(Ui& ui);
// J or N (Enter counts as N), echoed; true for J. Extended and pasted keys
// are passed over.
bool askYesNo(Ui& ui);
void flushKeyboard(Ui& ui);
// Waits about that many seconds, or until a key comes. Returns the key as an
// answer (readAnswerKey), or 0 when none came.
uint8_t pauseSeconds(Ui& ui, int16_t seconds);
uint8_t beepAndPause(Ui& ui);
ShortText readLine(Ui& ui, int16_t maxLength);
int16_t readInteger(Ui& ui);
int16_t readIntegerInRange(Ui& ui, std::string_view prompt, int16_t low, int16_t high);
// "Taste drücken..." on the last row; returns the answer (readAnswerKey).
uint8_t waitForKeyPrompt(Ui& ui);
// The menus' key question "Eingabe (erster Buchstabe): " with its echo: a
// capital, 'H' for F1, 'V' for Enter and Esc, '?' for any other extended key.
uint8_t readMenuKey(Ui& ui);
// The check a long loop makes between its steps: a waiting key, if there is
// one, is taken as an answer; true when that answer is the abort answer.
bool abortRequested(Ui& ui);

}  // namespace quiblox
