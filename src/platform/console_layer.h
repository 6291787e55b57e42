// The console's guard: every header of the terminal, screen and keys
// includes it first. quiblox_console defines QUIBLOX_CONSOLE_LAYER for
// itself and whatever links it; the model does not, so a model file that
// includes a console header does not compile.
#pragma once

#ifndef QUIBLOX_CONSOLE_LAYER
#error \
    "a console header included in code that links no console: the model reports through a Reporter"
#endif
