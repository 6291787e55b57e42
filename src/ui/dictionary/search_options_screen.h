// The search options screen: the options are kept twice, as the OPTIONS
// setting of the configuration (saved with it) and as the options derived
// from it, which the searches use.
#pragma once

#include "ui/layer.h"

#include "dictionary/search_options.h"
#include "printer/config_file.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::dictionary {

void runSearchOptionsMenu(Ui& ui, SearchOptions& options,
                          const printer::Configuration& configuration);

}  // namespace quiblox::dictionary
