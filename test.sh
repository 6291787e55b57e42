#!/usr/bin/env bash
# Builds QUIBLOX with its tests and runs every test: unit, screen-level and
# end-to-end (the real program in a pseudo-terminal).
#   ./test.sh              normal build in build-test/
#   ./test.sh --sanitize   the same under AddressSanitizer and UBSan in build-sanitize/
#   ./test.sh --fuzz       a short run of every fuzz target (scripts/fuzz.sh) in build-fuzz/
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--fuzz" ]; then
  exec scripts/fuzz.sh 5
fi
source scripts/setup.sh
quiblox_install_packages

build_dir=build-test
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIBLOX_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=Debug -DQUIBLOX_SANITIZE=ON -DQUIBLOX_BENCH=OFF -DQUIBLOX_WERROR=ON)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
fi
cmake -S . -B "$build_dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure -j2
