#include "ui/shared_variables.h"

#include "help/help_format.h"

namespace quiblox {

platform::Key noteKey(SharedVariables& shared, platform::Key key) {
  shared.extendedKey = key.extended;
  return key;
}

uint8_t noteAnswer(SharedVariables& shared, uint8_t answer) {
  shared.lastKey = answer;
  return answer;
}

int16_t noteIoStatus(SharedVariables& shared, int16_t status) {
  shared.ioStatus = status;
  return status;
}

void notePromptText(SharedVariables& shared, std::string_view text) {
  storeCut(shared.promptText, text, helpformat::kPromptMax);
}

}  // namespace quiblox
