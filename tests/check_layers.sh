#!/bin/sh
# The layers of src/, checked on the includes:
#   base       includes nothing of the project but base;
#   platform   includes only platform and base;
#   pure code  (every file of dictionary/, printer/, puzzlefiles/, autofill/ and
#              fillin/ not named *_screen.*, *_dialogue.*, *_dialog.* or *_command.*;
#              the grid model
#              of editor/, whose screen side has no common name yet; and the
#              shell's command line, help file and line editing)
#              includes no shell header and no screen;
#   screens    may include anything but main.
# Prints each offending include and fails if there is one.
src=${1:?usage: check_layers.sh SRC_DIR}
status=0

offend() {  # file, pattern of includes it must not have
  hits=$(grep -n "^#include \"$2" "$1" 2>/dev/null) || return 0
  printf '%s\n' "$hits" | sed "s|^|$1:|"
  status=1
}

for file in "$src"/base/*; do
  grep -n '^#include "' "$file" | grep -v '"base/' | sed "s|^|$file:|" | grep . && status=1
done
for file in "$src"/platform/*; do
  grep -n '^#include "[a-z]*/' "$file" | grep -v '"platform/\|"base/' | sed "s|^|$file:|" |
    grep . && status=1
done
editor_model="grid.h grid_observer.h grid_commands.* words.* definition_list.*
  definition_pairing.* definition_wrap.* reset_puzzle.* editor_state.h"
model_files=$(cd "$src/editor" && for name in $editor_model; do [ -f "$name" ] && echo "editor/$name"; done)
pure_files=$(for dir in dictionary printer puzzlefiles fillin autofill; do
  for file in "$src/$dir"/*; do
    case "$file" in *_screen.* | *_dialogue.* | *_dialog.* | *_command.*) ;; *) echo "$file" ;; esac
  done
done; printf '%s\n' $model_files | sed "s|^|$src/|")
for file in $pure_files; do
  [ -f "$file" ] || continue
  offend "$file" 'shell/'
  offend "$file" '[^"]*_screen\.h'
  offend "$file" '[^"]*_dialogue\.h'
done
for file in "$src"/shell/command_line.* "$src"/shell/help_file.* "$src"/shell/help_format.h \
            "$src"/shell/line_edit.*; do
  grep -n '^#include "shell/' "$file" |
    grep -v '"shell/command_line.h"\|"shell/help_file.h"\|"shell/help_format.h"\|"shell/line_edit.h"' |
    sed "s|^|$file:|" | grep . && status=1
done
[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
