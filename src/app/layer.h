// The application's guard: every header of app/ includes it first. Only
// quiblox_app defines QUIBLOX_APP_LAYER (for itself and what links it), so a
// screen or model file that includes an app/ header does not compile.
#pragma once

#ifndef QUIBLOX_APP_LAYER
#error \
    "an app/ header included below the application: screens and model never include what ties them together"
#endif
