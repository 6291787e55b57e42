// Compiled as a file of the model: it includes a screen header, which must
// stop the compile (the ctest test layers.model_includes_screen).
#include "ui/editor/editor_screen.h"
