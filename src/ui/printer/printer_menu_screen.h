// The printer settings menu (main-menu key D): lists, resets, edits and
// saves the settings of "QUIBLOX.CFG".
#pragma once

#include "ui/layer.h"

#include <string>
#include <string_view>

#include "printer/config_file.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::printer {

// Returns when the user leaves with V, Enter or Esc.
void runPrinterMenu(Ui& ui, const Configuration& configuration);
// The three-line dialogue for one setting: its old value, and the new one
// typed after "neu: "; "=" keeps the old value, an empty line empties it.
void editSetting(Ui& ui, std::string_view key, std::string& field, bool byteString);

}  // namespace quiblox::printer
