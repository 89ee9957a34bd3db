#!/usr/bin/env python3
"""Checks that the folders include one another only as the README's layer table allows.

    python3 tools/layer-check.py [ROOT]

Reads the table of the README's "Layout" section: one row per folder, with its layer number
(0 at the bottom) and what it may use. "every layer below" in that cell allows every folder of a
lower layer; folders named in backticks are allowed as well (the only way to allow a folder
of the same layer). Then reads every #include "..." of the .h/.cpp files under ROOT, outside
tests/, build*/ and .git/, maps each to the folder of the file it names, and fails (exit 1) on:
an include the table does not allow, a folder that is missing from the table, and any loop of
folders (which the first rule already forbids; reported on its own because it is what matters).
"""
import os
import re
import sys
from collections import defaultdict

root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
SKIP_TOP = ("tests", ".git", "third_party", "external")
BELOW = "every layer below"


def read_table():
    """folder -> (layer, explicit folders allowed, whether every lower layer is allowed)."""
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        text = f.read()
    section = re.search(r"^## Layout\n(.*?)(?=^## )", text, re.M | re.S)
    if not section:
        sys.exit("layer-check: the README has no Layout section")
    rows = {}
    for line in section.group(1).splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 4 or not cells[0].isdigit():
            continue
        layer, folders, uses = int(cells[0]), re.findall(r"`([^`]+)`", cells[1]), cells[-1]
        allowed = {u.rstrip("/") for u in re.findall(r"`([^`]+)`", uses)}
        for folder in folders:
            rows[folder.rstrip("/")] = (layer, allowed, BELOW in uses)
    if not rows:
        sys.exit("layer-check: the README's Layout section has no layer table")
    return rows


def read_includes():
    """(from folder, to folder) -> first include seen, for includes between two folders."""
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    files = {}
    for d, subdirs, names in os.walk(root):
        rel = os.path.relpath(d, root)
        top = rel.split(os.sep)[0]
        if top in SKIP_TOP or top.startswith("build"):
            subdirs[:] = []
            continue
        for n in names:
            if n.endswith((".h", ".hpp", ".cpp", ".cc")):
                files[os.path.normpath(os.path.join(rel, n))] = os.path.join(d, n)
    # An include names the project file whose path ends with it (the include folders are src/ and
    # the folder of the including target); the shortest such path wins.
    by_suffix = defaultdict(list)
    for rel in files:
        parts = rel.split(os.sep)
        for i in range(len(parts)):
            by_suffix["/".join(parts[i:])].append(rel)
    edges = {}
    for rel, path in sorted(files.items()):
        src = os.path.dirname(rel).replace(os.sep, "/")
        with open(path, errors="replace") as f:
            text = f.read()
        for inc in include.findall(text):
            targets = sorted(by_suffix.get(os.path.normpath(inc).replace(os.sep, "/"), []), key=len)
            if not targets:
                continue
            dst = os.path.dirname(targets[0]).replace(os.sep, "/")
            if dst != src:
                edges.setdefault((src, dst), f"{rel} -> {inc}")
    return edges, {os.path.dirname(rel).replace(os.sep, "/") for rel in files}


def folder_of(path, rows):
    """The table's folder that holds path (the longest one that is a prefix), if any."""
    best = None
    for folder in rows:
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def loops(graph):
    index, low, stack, on, found, counter = {}, {}, [], set(), [], [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                found.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in sorted(set(graph) | {w for ws in graph.values() for w in ws}):
        if v not in index:
            visit(v)
    return found


def main():
    rows = read_table()
    problems = []
    graph = defaultdict(set)
    unknown = set()
    edges, folders = read_includes()
    for path in sorted(folders):
        if folder_of(path, rows) is None:
            unknown.add(path)
            problems.append(f"{path}/ is not in the README's layer table")
    for (src, dst), example in sorted(edges.items()):
        a, b = folder_of(src, rows), folder_of(dst, rows)
        for path, folder in ((src, a), (dst, b)):
            if folder is None and path not in unknown:
                unknown.add(path)
                problems.append(f"{path}/ is not in the README's layer table (e.g. {example})")
        if a is None or b is None or a == b:
            continue
        graph[a].add(b)
        layer, allowed, below = rows[a]
        if b in allowed or (below and rows[b][0] < layer):
            continue
        problems.append(f"{a} (layer {layer}) may not include {b} (layer {rows[b][0]}): {example}")
    for comp in loops(graph):
        problems.append("loop of folders: " + ", ".join(comp))
    if problems:
        print("\n".join(problems))
        print(f"{len(problems)} layer problem(s); the layers are the README's Layout table")
        return 1
    print(f"{len(rows)} folders, every include goes down a layer as the README's table says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
