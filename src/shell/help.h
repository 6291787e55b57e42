// The help file: pages of screen text, one per capital letter, shown with a
// little markup or taken as one-line prompts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/short_text.h"
#include "shell/help_format.h"

namespace quiblox {

struct Program;

struct HelpText {
  static constexpr size_t kCapacity = helpformat::kFileCapacity;
  std::string text;  // the file's bytes and one added 0xFE
  bool allocated = false;
  std::array<int16_t, 26> pageStart{};  // 1-based; 0 = no such page
};

int16_t loadHelpFile(Program& program, std::string_view path);
// The same from the file's bytes; `path` only names the file in messages.
int16_t loadHelpBytes(Program& program, std::string_view path, std::string_view bytes);

// Shows the page of the letter at the cursor; a page's insertion mark shows
// the current prompt text. Returns false when the user stopped the page with
// the abort answer at one of its page breaks.
bool showHelpPage(Program& program, uint8_t letter);
// The same, with `inserted` at the insertion mark; it becomes the current
// prompt text.
bool showHelpPage(Program& program, uint8_t letter, std::string_view inserted);
// Prompt mode: nothing is shown; the page's first line becomes the current
// prompt text and is returned. A page that does not exist answers "Hilfe?"
// on the screen and leaves the prompt text as it was.
ShortText takeHelpPrompt(Program& program, uint8_t letter);

}  // namespace quiblox
