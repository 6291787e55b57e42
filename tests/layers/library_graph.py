#!/usr/bin/env python3
"""Checks the layers on the build: the libraries link only downwards, and
every header of a guarded layer carries its guard.

Usage: library_graph.py GRAPH_FILE SRC_DIR

GRAPH_FILE is written by CMake: one line per library of the project,
"name: linked;libraries". Each library has a rank below; a library may link
only libraries of a lower rank (outside libraries are not ranked). A library
without a rank is an error too: a new library takes its place here.
"""
import os
import sys

RANKS = {
    # The base and what the build-time tools link.
    "quiblox_base": 0,
    "quiblox_formats": 1,
    "quiblox_toolfiles": 1,
    "quiblox_helpc": 2,
    "quiblox_dictbuild": 2,
    "quiblox_thesaurus": 2,
    "quiblox_default_dictionary": 2,
    # The host, then the two sides above it that never meet: the console
    # and the model.
    "quiblox_platform": 2,
    "quiblox_console": 3,
    "quiblox_model": 3,
    "quiblox_printtool": 4,
    "quiblox_filltool": 4,
    "quiblox_test_fakes": 4,
    # Screens: what they share, then each subsystem's.
    "quiblox_ui": 4,
    "quiblox_ui_printer": 5,
    "quiblox_ui_editor": 5,
    "quiblox_ui_dictionary": 6,
    "quiblox_ui_puzzlefiles": 6,
    "quiblox_ui_autofill": 6,
    "quiblox_ui_fillin": 7,
    "quiblox_app": 8,
    # What tests, fuzz targets and benchmarks share.
    "quiblox_test_support": 9,
    "quiblox_fuzz_support": 9,
}

# Folder of src/ -> the header every header in it (and below it) includes
# first, whose #error stops a lower layer that includes one of them.
GUARDS = {
    "ui": "ui/layer.h",
    "app": "app/layer.h",
}
CONSOLE_HEADERS = ["console.h", "key_decoder.h", "key_stream.h", "keys.h", "terminal_console.h",
                   "terminal_renderer.h", "terminal_session.h", "text_screen.h"]


def library_faults(graph_file):
    faults = []
    with open(graph_file, encoding="utf-8") as file:
        for line in file:
            name, _, links = line.partition(":")
            name, links = name.strip(), links.strip()
            if not name:
                continue
            if name not in RANKS:
                faults.append(f"{name}: a library without a layer (give it a rank in {__file__})")
                continue
            for linked in filter(None, links.split(";")):
                if linked.startswith("quiblox_") and RANKS.get(linked, 99) >= RANKS[name]:
                    faults.append(f"{name} links {linked}: not a lower layer")
    return faults


def guard_faults(src):
    faults = []
    headers = []
    for folder, guard in GUARDS.items():
        for root, _, files in os.walk(os.path.join(src, folder)):
            headers += [(os.path.join(root, name), guard) for name in files
                        if name.endswith(".h") and os.path.join(root, name) != os.path.join(src, guard)]
    headers += [(os.path.join(src, "platform", name), "platform/console_layer.h") for name in CONSOLE_HEADERS]
    for path, guard in sorted(headers):
        with open(path, encoding="utf-8") as file:
            if f'#include "{guard}"' not in file.read():
                faults.append(f"{os.path.relpath(path, src)}: does not include its guard {guard}")
    return faults


def main():
    graph_file, src = sys.argv[1], sys.argv[2]
    faults = library_faults(graph_file) + guard_faults(src)
    for fault in faults:
        print(fault)
    if not faults:
        print("layers: every library links downwards, every guarded header has its guard")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
