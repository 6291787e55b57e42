// The program-wide variables through which the program's parts, as first
// designed, handed on the last key, the last answer, the last file result and
// the last prompt text. Here every operation returns what it found instead;
// these variables are only kept up to date, all of them through the
// functions below, so that the program's state stays complete for whoever
// inspects it. No code decides anything by reading them back, with one
// exception that is part of the help display's contract: a page's insertion
// mark shows the current prompt text.
#pragma once

#include "ui/layer.h"

#include <cstdint>
#include <string_view>

#include "base/short_text.h"
#include "platform/keys.h"

namespace quiblox {

struct SharedVariables {
  uint8_t lastKey = 0;       // the answer to the last key wait or timed pause
  bool extendedKey = false;  // the last key read was an extended key
  int16_t ioStatus = 0;      // the result of the last file step of start-up; 0 = success
  ShortText promptText;      // at most 60: the last prompt taken from the help file
};

// Each records its argument and gives it back unchanged.
platform::Key noteKey(SharedVariables& shared, platform::Key key);
uint8_t noteAnswer(SharedVariables& shared, uint8_t answer);
int16_t noteIoStatus(SharedVariables& shared, int16_t status);
void notePromptText(SharedVariables& shared, std::string_view text);

}  // namespace quiblox
