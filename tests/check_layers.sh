#!/bin/sh
# The layers of src/, checked on the includes:
#   base       includes nothing of the project but base;
#   platform   includes only platform and base;
#   model      (dictionary/, puzzle/, puzzlefiles/, fillin/, autofill/, printer/, help/)
#              includes no screen (ui/) and nothing of app/;
#   ui         includes nothing of app/.
# Prints each offending include and fails if there is one.
src=${1:?usage: check_layers.sh SRC_DIR}
status=0

offend() {  # folder, pattern of includes it must not have
  hits=$(grep -rn "^#include \"$2" "$src/$1" 2>/dev/null) || return 0
  printf '%s\n' "$hits"
  status=1
}

for file in "$src"/base/*; do
  grep -n '^#include "' "$file" | grep -v '"base/' | sed "s|^|$file:|" | grep . && status=1
done
for file in "$src"/platform/*; do
  grep -n '^#include "[a-z]*/' "$file" | grep -v '"platform/\|"base/' | sed "s|^|$file:|" |
    grep . && status=1
done
for dir in dictionary puzzle puzzlefiles fillin autofill printer help; do
  offend $dir 'ui/'
  offend $dir 'app/'
done
offend ui 'app/'
[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
