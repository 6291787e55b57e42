// The abbreviation listing of the main menu (key A).
#pragma once

#include "ui/layer.h"

namespace quiblox {
struct Program;
}

namespace quiblox::dictionary {

// Asks for a letter and lists the abbreviations that begin with it, 22 to a
// page; the abort answer at a page's key wait ends the listing.
void listAbbreviationsByLetter(Program& program);

}  // namespace quiblox::dictionary
