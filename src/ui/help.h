// The help pages on the screen: shown with a little markup, or their first
// line taken as a one-line prompt; and the program's help file loaded.
#pragma once

#include "ui/layer.h"

#include <cstdint>
#include <string_view>

#include "base/short_text.h"
#include "help/help_file.h"

namespace quiblox {

struct Ui;

// The program's help text loaded, its messages on the screen.
int16_t loadHelpFile(Ui& ui, std::string_view path);
// The same from the file's bytes; `path` only names the file in messages.
int16_t loadHelpBytes(Ui& ui, std::string_view path, std::string_view bytes);

// Shows the page of the letter at the cursor, with `inserted` where the page
// holds its insertion mark. Returns false when the user stopped the page
// with the abort answer at one of its page breaks.
bool showHelpPage(Ui& ui, uint8_t letter, std::string_view inserted = {});
// Prompt mode: nothing is shown; the page's first line (with `inserted` at
// its insertion mark) is returned. A page that does not exist answers
// "Hilfe?" on the screen, and the prompt taken last is returned again.
ShortText takeHelpPrompt(Ui& ui, uint8_t letter, std::string_view inserted = {});

}  // namespace quiblox
