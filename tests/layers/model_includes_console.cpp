// Compiled as a file of the model: it includes a console header, which must
// stop the compile (the ctest test layers.model_includes_console).
#include "platform/terminal_console.h"
