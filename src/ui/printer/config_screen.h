// The configuration written from the screens: back to its file from the
// options and printer menus, or listed on the screen.
#pragma once

#include "ui/layer.h"

#include <string>
#include <string_view>

#include "printer/config_file.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::printer {

// To the file, or listed on the screen: 24 lines to a page, each page with a
// key wait whose abort answer ends the listing.
void writeConfiguration(Ui& ui, const Configuration& configuration, bool toFile);

}  // namespace quiblox::printer
