// The abbreviation listing of the main menu (key A).
#pragma once

#include "ui/layer.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::dictionary {

struct Dictionary;

// Asks for a letter and lists the abbreviations that begin with it, 22 to a
// page; the abort answer at a page's key wait ends the listing.
void listAbbreviationsByLetter(Ui& ui, const Dictionary& dictionary);

}  // namespace quiblox::dictionary
