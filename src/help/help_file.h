// The help file "QUIBLOX.HLP" loaded: pages of screen text, one per capital
// letter (format in help/help_format.h). Loading only; the pages are shown
// by the help display (ui/help.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/reporter.h"
#include "base/short_text.h"
#include "help/help_format.h"
#include "platform/heap_budget.h"

namespace quiblox {

struct HelpText {
  static constexpr size_t kCapacity = helpformat::kFileCapacity;
  std::string text;  // the file's bytes and one added 0xFE
  bool allocated = false;
  std::array<int16_t, 26> pageStart{};  // 1-based; 0 = no such page
  // The first line last taken as a prompt (at most 60 characters): a page
  // the file does not have answers it again.
  ShortText lastPrompt;
};

// Loads the file into the help text, whose block is taken from the heap
// budget at the first load. 0 on success; otherwise the failure has been
// reported and the result is the open error, 8 for too little memory, 2 for
// an empty or too large file, or 1 for a page mark without its letter.
int16_t loadHelpFile(HelpText& help, platform::HeapBudget& heap, Reporter& reporter,
                     std::string_view path);
// The same from the file's bytes; `path` only names the file in messages.
int16_t loadHelpBytes(HelpText& help, platform::HeapBudget& heap, Reporter& reporter,
                      std::string_view path, std::string_view bytes);

}  // namespace quiblox
