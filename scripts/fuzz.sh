#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) in build-fuzz/ and runs
# each on its seed corpus for a while. Fails on the first crash, leak,
# timeout or broken promise; the input that did it is kept in
# build-fuzz/fuzz-findings/.
#   scripts/fuzz.sh                 every target, 5 seconds each (as CI runs it)
#   scripts/fuzz.sh 600             every target, 10 minutes each
#   scripts/fuzz.sh 600 config_file one target (several names may follow)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
QUIBLOX_PACKAGES+=("${QUIBLOX_FUZZ_PACKAGES[@]}")
quiblox_install_packages

seconds=${1:-5}
shift || true
build_dir=$PWD/build-fuzz
seeds=$PWD/fuzz/corpus
dicts=$PWD/fuzz/dict

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DQUIBLOX_FUZZ=ON -DQUIBLOX_WERROR=ON -DQUIBLOX_TESTS=OFF -DQUIBLOX_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target quiblox_fuzz

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
# Leaks inside the system libraries the page drawing uses are not ours.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
findings="$build_dir/fuzz-findings"
mkdir -p "$findings"

ran=0
failed=0
while read -r name options; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  # New inputs go to a work corpus in the build; the committed seeds are
  # only read.
  work="$build_dir/fuzz-corpus/$name"
  mkdir -p "$work"
  dict=()
  if [ -f "$dicts/$name.dict" ]; then dict=("-dict=$dicts/$name.dict"); fi
  log="$findings/$name.log"
  echo "== fuzz_$name: ${seconds}s"
  # shellcheck disable=SC2086  # the options are separate words
  if "$build_dir/fuzz/fuzz_$name" $options "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$name-" \
       "$work" "$seeds/$name" >"$log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$log" | tr '\n' ' '
    echo
  else
    failed=$((failed + 1))
    echo "fuzz_$name FAILED; its log:"
    tail -n 60 "$log"
  fi
  ran=$((ran + 1))
done <"$build_dir/fuzz/targets.txt"

if [ "$ran" -eq 0 ]; then
  echo "no fuzz target matched: $*" >&2
  exit 2
fi
echo "fuzz: $((ran - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
