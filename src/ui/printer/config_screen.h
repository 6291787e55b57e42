// The configuration as the program's screens use it: "QUIBLOX.CFG" beside
// the second dictionary file, read at start-up, written back from the
// options screen, or listed on the screen.
#pragma once

#include "ui/layer.h"

#include <string>
#include <string_view>

namespace quiblox {
struct Program;
}

namespace quiblox::printer {

// The path of "QUIBLOX.CFG": under the second directory prefix.
std::string configurationPath(const Program& program);
void readConfiguration(Program& program);
// To the file, or listed on the screen: 24 lines to a page, each page with a
// key wait whose abort answer ends the listing.
void writeConfiguration(Program& program, bool toFile);

}  // namespace quiblox::printer
