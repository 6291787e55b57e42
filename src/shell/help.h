// The help file: pages of screen text, one per capital letter, shown with a
// little markup or taken as one-line prompts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/short_text.h"

namespace quiblox {

struct Program;

struct HelpText {
  static constexpr size_t kCapacity = 21000;
  std::string text;  // the file's bytes and one added 0xFE
  bool allocated = false;
  std::array<int16_t, 26> pageStart{};  // 1-based; 0 = no such page
  ShortText promptText;                 // at most 60
};

// Bit 7 set on the letter selects prompt mode.
inline constexpr uint8_t kPromptMode = 0x80;

int16_t loadHelpFile(Program& program, std::string_view path);
// The same from the file's bytes; `path` only names the file in messages.
int16_t loadHelpBytes(Program& program, std::string_view path, std::string_view bytes);
void showHelpPage(Program& program, uint8_t letter);

}  // namespace quiblox
