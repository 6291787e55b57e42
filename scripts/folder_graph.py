#!/usr/bin/env python3
"""Prints which folders of src/ include which, and fails on a cycle.

Usage: scripts/folder_graph.py [SRC_DIR]

One line per folder: the folder, then the folders whose headers its files
include. A folder that reaches itself again through other folders is a
cycle: each one found is printed and the exit status is 1.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path, src):
    folder = os.path.relpath(os.path.dirname(path), src)
    return "." if folder == "." else folder


def include_graph(src):
    graph = {}
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            folder = folder_of(path, src)
            edges = graph.setdefault(folder, set())
            with open(path, encoding="utf-8", errors="replace") as file:
                for included in INCLUDE.findall(file.read()):
                    target = os.path.join(src, included)
                    if not os.path.exists(target):
                        target = os.path.join(root, included)
                    if not os.path.exists(target):
                        continue  # a header of the tools or the build
                    other = folder_of(os.path.normpath(target), src)
                    if other != folder:
                        edges.add(other)
    return graph


def cycles(graph):
    """The strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in sorted(graph.get(node, ())):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                component.append(other)
                if other == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    src = os.path.normpath(src)
    graph = include_graph(src)
    width = max(len(folder) for folder in graph)
    for folder in sorted(graph):
        print(f"{folder:<{width}} -> {' '.join(sorted(graph[folder]))}".rstrip())
    found = cycles(graph)
    for component in found:
        print("cycle: " + " ".join(component), file=sys.stderr)
        for folder in component:
            inside = sorted(graph[folder] & set(component))
            print(f"  {folder} includes {' '.join(inside)}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
