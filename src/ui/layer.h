// The screens' guard: every header of ui/ includes it first. The screen
// libraries define QUIBLOX_SCREEN_LAYER for their own files and for
// whatever links them; the model and the platform do not, so a file there
// that includes a screen header does not compile.
#pragma once

#ifndef QUIBLOX_SCREEN_LAYER
#error \
    "a screen header (ui/) included below the screens: model and platform code never draw, they report through a Reporter"
#endif
