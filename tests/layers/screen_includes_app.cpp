// Compiled as a file of the screens: it includes a header of app/, which
// must stop the compile (the ctest test layers.screen_includes_app).
#include "app/editor_keys.h"
