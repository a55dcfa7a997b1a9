#!/usr/bin/env python3
"""Lists the includes that run upward through the folder layers.

The layers are folders, lowest first (LAYERS below). A file belongs to the
deepest listed folder that holds it. An include is "upward" when it resolves
to a header whose folder sits in a higher layer than the including file's
folder. An include between two folders of one layer is listed as
"sideways" and not counted as upward.

The order is checked against the build: every library is read from the
CMakeLists.txt files (quovera_library calls with their PUBLIC_LIBS and LIBS),
and a library that links a library of a higher layer is reported too, as is
a library source that includes a header of a library it does not link
(directly or through other libraries), which folder layers cannot show for
libraries inside one folder.

Includes are written by bare file name (or a short path below an include
folder) and resolved by matching the end of a file's path in the checkout;
system and third-party headers do not resolve and are skipped.

Usage: scripts/layer_imports.py [--quiet] [--check]
Reads only the checkout. With --check the exit status is 1 when any upward
include, upward link or include of an unlinked library is found, or a folder
with sources belongs to no layer.
"""
import argparse
import os
import re
import subprocess
import sys

# Lowest layer first; folders on one line share a layer. Derived from the
# libraries' link graph: each layer links only layers below it.
LAYERS = [
    # shared helpers (logger, prompt service, constants, number text, units)
    # and spline interpolation: they link nothing of the project
    ["base", "MarlixLib/external/Splines"],
    # file formats, signal processing and inference; colour palettes and the
    # generic plot widgets
    ["io", "MarlixLib/external/marlixgui"],
    # the survey document, inversion, and the plain records it holds;
    # the converter program needs only the file formats
    ["core", "converter"],
    # boreholes; the data exports; helpers of tests and benchmarks
    ["borehole", "exports", "testsupport"],
    # refraction interpretation (uses the borehole records for its plots)
    ["refraction"],
    # seismogram, traveltime and section views; the print layout
    ["views", "printlayout"],
    # the project archive (stores the layout, refraction and boreholes)
    ["project"],
    # dialogs (use views and the project)
    ["dialog"],
    # the main window, its settings file and the program
    ["app", "resources"],
    # everything that only uses the program's libraries
    ["tests", "bench", "tools", "docs", "examples", "cmake"],
]

SOURCE_EXT = (".h", ".hpp", ".cpp", ".c", ".cc")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
CALL_RE = re.compile(r"\b(quovera_library|quovera_test)\s*\(", re.S)


def repo_root():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.dirname(here)


def tracked_files(root):
    try:
        out = subprocess.run(["git", "ls-files"], cwd=root, check=True, capture_output=True, text=True).stdout
        return [p for p in out.splitlines() if p and os.path.isfile(os.path.join(root, p))]
    except (OSError, subprocess.CalledProcessError):
        pass
    # not a git checkout (an unpacked source archive): every file but the
    # hidden and build folders
    files = []
    for d, subdirs, names in os.walk(root):
        subdirs[:] = [s for s in subdirs if not s.startswith(".") and not s.startswith("build")]
        rel = os.path.relpath(d, root)
        files.extend(n if rel == "." else f"{rel}/{n}" for n in names)
    return files


def layer_of_folder():
    rank = {}
    for i, folders in enumerate(LAYERS):
        for f in folders:
            rank[f] = i
    return rank


def unit_of(path, ranks):
    """The deepest listed folder that holds path, or None."""
    best = None
    for folder in ranks:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def call_arguments(text, start):
    depth = 1
    i = start
    while i < len(text) and depth:
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
        i += 1
    body = text[start:i - 1]
    body = re.sub(r"#[^\n]*", "", body)
    return body.split()


def libraries(root, files):
    """name -> (folder, linked names) for every quovera_library call."""
    libs = {}
    for path in files:
        if os.path.basename(path) != "CMakeLists.txt":
            continue
        with open(os.path.join(root, path), encoding="utf-8") as fh:
            text = fh.read()
        folder = os.path.dirname(path)
        for m in CALL_RE.finditer(text):
            args = call_arguments(text, m.end())
            if not args:
                continue
            name, linked, mode, recurse = args[0], [], None, False
            if m.group(1) == "quovera_test":
                # one test program per folder below tests/
                if name.startswith("$") or name == "name":
                    continue
                libs["test_" + name] = (f"{folder}/{name}", [a for a in args[1:] if a not in ("GL", "LIBS")], False)
                continue
            for a in args[1:]:
                if a in ("PUBLIC_LIBS", "LIBS"):
                    mode = "link"
                elif a in ("RECURSE", "DIRS", "EXCLUDE"):
                    mode = None
                    recurse = recurse or a == "RECURSE"
                elif mode == "link":
                    linked.append(a)
            libs[name] = (folder, linked, recurse)
    return libs


def library_of(path, libs):
    """The library whose sources hold path (deepest folder first), or None."""
    best = None
    for name, (folder, _, recurse) in libs.items():
        d = os.path.dirname(path)
        if d == folder or (recurse and d.startswith(folder + "/")):
            if best is None or len(folder) > len(libs[best][0]):
                best = name
    return best


def link_closure(name, libs):
    seen, todo = set(), [name]
    while todo:
        n = todo.pop()
        for other in libs[n][1]:
            if other in libs and other not in seen:
                seen.add(other)
                todo.append(other)
    return seen


def resolve(include, sources_by_suffix, including):
    """The checkout file an include names, or None for outside headers."""
    base = os.path.basename(include)
    candidates = [p for p in sources_by_suffix.get(base, []) if p == include or p.endswith("/" + include)]
    if not candidates:
        return None
    if len(candidates) == 1:
        return candidates[0]
    here = os.path.dirname(including)
    for c in candidates:
        if os.path.dirname(c) == here:
            return c
    return sorted(candidates)[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quiet", action="store_true", help="print the counts only")
    parser.add_argument("--check", action="store_true",
                        help="fail on any upward include, upward link, include of an unlinked library "
                             "or folder outside every layer")
    args = parser.parse_args()

    root = repo_root()
    files = tracked_files(root)
    ranks = layer_of_folder()
    sources = [p for p in files if p.endswith(SOURCE_EXT)]
    by_name = {}
    for p in sources:
        by_name.setdefault(os.path.basename(p), []).append(p)

    unplaced = sorted({os.path.dirname(p) for p in sources if unit_of(p, ranks) is None})

    libs = libraries(root, files)
    closures = {name: link_closure(name, libs) for name in libs}
    upward, sideways, unlinked = [], [], []
    for path in sources:
        unit = unit_of(path, ranks)
        if unit is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as fh:
            for lineno, line in enumerate(fh, 1):
                m = INCLUDE_RE.match(line)
                if not m:
                    continue
                target = resolve(m.group(1), by_name, path)
                if target is None:
                    continue
                lib, tlib = library_of(path, libs), library_of(target, libs)
                if lib and tlib and tlib != lib and tlib not in closures[lib]:
                    unlinked.append((path, lineno, m.group(1), target, lib, tlib))
                tunit = unit_of(target, ranks)
                if tunit is None or tunit == unit:
                    continue
                entry = (path, lineno, m.group(1), target, unit, tunit)
                if ranks[tunit] > ranks[unit]:
                    upward.append(entry)
                elif ranks[tunit] == ranks[unit]:
                    sideways.append(entry)

    bad_links = []
    for name, (folder, linked, _) in sorted(libs.items()):
        unit = unit_of(folder + "/x", ranks)
        for other in linked:
            if other not in libs:
                continue
            ounit = unit_of(libs[other][0] + "/x", ranks)
            if unit and ounit and ounit != unit and ranks[ounit] >= ranks[unit]:
                bad_links.append((name, folder, other, libs[other][0]))

    def show(title, entries):
        print(f"{title}: {len(entries)}")
        if args.quiet:
            return
        for path, lineno, inc, target, unit, tunit in entries:
            print(f"  {path}:{lineno}: {inc} -> {target}   [{unit} -> {tunit}]")

    print("layers, lowest first:")
    for i, folders in enumerate(LAYERS):
        print(f"  {i}: {', '.join(folders)}")
    show("upward includes", upward)
    pairs = sorted({(e[0], e[3]) for e in upward})
    print(f"upward file pairs (including file, header): {len(pairs)}")
    print(f"upward headers: {len({e[3] for e in upward})}")
    show("sideways includes (same layer)", sideways)
    show("library sources including a library they do not link", unlinked)
    print(f"libraries linking a library of the same or a higher layer: {len(bad_links)}")
    for name, folder, other, ofolder in bad_links:
        print(f"  {name} ({folder}) -> {other} ({ofolder})")
    if unplaced:
        print("folders with sources outside every layer:")
        for d in unplaced:
            print(f"  {d or '.'}")
    if args.check and (upward or bad_links or unlinked or unplaced):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
