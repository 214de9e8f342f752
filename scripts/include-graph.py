#!/usr/bin/env python3
"""Prints which game folders include which, and the groups of folders that include each other.

    scripts/include-graph.py [--detail]

Reads the #include "folder/..." lines of src/<folder>/*.{h,cpp} for the game folders and the
game services. Each edge is printed as `from -> to (files)`; --detail also names, for each edge,
the including files. Then the strongly connected components with more than one folder, which are
the include cycles that a folder cannot be taken out of alone.
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

FOLDERS = ["game_services", "catalogue", "dressing", "browser", "viewer", "screen", "photo",
           "localization", "rewards", "bridge"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def read_edges(src):
    edges = defaultdict(set)  # (from, to) -> including files
    for folder in FOLDERS:
        for path in sorted((src / folder).glob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for line in path.read_text(encoding="utf-8").splitlines():
                match = INCLUDE.match(line)
                if match and match.group(1) in FOLDERS and match.group(1) != folder:
                    edges[(folder, match.group(1))].add(path.name)
    return edges


def components(edges):
    """Tarjan's algorithm over the folders; returns the components in a stable order."""
    out = defaultdict(list)
    for a, b in edges:
        out[a].append(b)
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(out[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            found.append(sorted(group, key=FOLDERS.index))

    for folder in FOLDERS:
        if folder not in index:
            visit(folder)
    return found


def main():
    detail = "--detail" in sys.argv[1:]
    src = Path(__file__).resolve().parent.parent / "src"
    edges = read_edges(src)
    print("include edges among the game folders:")
    for (a, b) in sorted(edges, key=lambda e: (FOLDERS.index(e[0]), FOLDERS.index(e[1]))):
        files = sorted(edges[(a, b)])
        line = f"  {a} -> {b} ({len(files)})"
        if detail:
            line += ": " + ", ".join(files)
        print(line)
    cycles = [group for group in components(edges) if len(group) > 1]
    print("folders that include each other (strongly connected components):")
    if not cycles:
        print("  none")
    for group in cycles:
        print("  " + ", ".join(group))
        for a in group:
            back = [b for b in group if (a, b) in edges and (b, a) in edges]
            for b in back:
                if FOLDERS.index(a) < FOLDERS.index(b):
                    print(f"    {a} <-> {b}")


if __name__ == "__main__":
    main()
