// The search options: mode and allowed key lengths (stored as the three
// characters of optionsSetting), and the exceptions.
#pragma once

#include <cstdint>
#include <vector>

#include "base/short_text.h"

namespace quiblox {
struct Program;
}

namespace quiblox::dictionary {

struct SearchOptions {
  int16_t minLength = 1;
  int16_t maxLength = 30;
  std::vector<ShortText> exceptions;  // newest first, each at most 30
};

void validateSearchOptions(Program& program);
void runSearchOptionsMenu(Program& program);
// The search mode: the first character of optionsSetting.
char searchMode(const Program& program);

}  // namespace quiblox::dictionary
