#!/usr/bin/env bash
# Builds QUIBLOX and starts it in this terminal on its default data.
# Extra arguments go to the program (for example /B for BIOS-style output).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
quiblox_install_packages
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIBLOX_TESTS=OFF -DQUIBLOX_BENCH=OFF >/dev/null
cmake --build build --target quiblox quiblox-find quiblox-print quiblox-fill quiblox_data
# The data directory is given relative to here, so that puzzles and word
# lists are saved in the directory the program was started from.
exec build/quiblox build/data "$@"
