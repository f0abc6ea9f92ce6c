#!/usr/bin/env python3
"""Checks the #include lines of the layers, the tools, the benchmarks, the
fuzzers and the tests against the layering: scripts/check-includes.py [TOP].

A layer includes only its own headers and those of the layers below it
(text, astronomy, decoding, catalogue, motion, selection, comparison, picture,
fields, desktop, bottom up). The parts of the window (position, orbit,
objects) stand side by side on those layers and never include each other,
but where one serves another: the Orbit part reads its time and body from the
Position part's sky computation, and the Objects part reads its time as the
Position part does. The main window includes the parts, and viewer/ (the
program) everything below it. tools/, bench/ and fuzz/ include the layers and their own
folder; the tests of a layer (tests/<layer>/) include that layer and those
below it, the tests of a window folder the whole window (a part is driven
through the main window that opens it), tests/hostile/ any layer, and every
test tests/support/. No two units (a
header and its source, named alike in one folder) include each other, directly
or round a longer circle. Prints each fault as FILE:LINE: TEXT and exits with 1
where there is any."""

import pathlib
import re
import sys

LAYERS = ["text", "astronomy", "decoding", "catalogue", "motion", "selection", "comparison",
          "picture", "fields", "desktop", "main_window", "viewer"]
# The parts of the window: each uses the layers up to desktop/, the parts it
# serves are named here, and the main window above them uses them all.
PARTS = {"position": [], "orbit": ["position"], "objects": ["position"]}
WINDOW = ["fields", "desktop", *PARTS, "main_window", "viewer"]
TOOL_FOLDERS = ["tools", "bench", "fuzz"]
SOURCE_SUFFIXES = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def home_of(relative):
    """The folder whose rules a file follows: a top folder, or tests/<folder>."""
    parts = relative.parts
    if parts[0] == "tests" and len(parts) > 2:
        return "tests/" + parts[1]
    return parts[0]


def below(layer):
    """The folders a file of `layer` may include besides its own."""
    if layer in PARTS:
        return LAYERS[: LAYERS.index("main_window")] + PARTS[layer]
    found = LAYERS[: LAYERS.index(layer)]
    if LAYERS.index(layer) >= LAYERS.index("main_window"):
        found += list(PARTS)
    return found


def may_include(home, target):
    """Whether a file of folder `home` may include a header of folder `target`."""
    if home == target:
        return True
    if home.startswith("tests/"):
        if target == "tests/support":
            return True
        tested = home.removeprefix("tests/")
        if tested in WINDOW:
            return target in LAYERS or target in PARTS
        if tested in LAYERS:
            return target in LAYERS[: LAYERS.index(tested) + 1]
        if tested in TOOL_FOLDERS:
            return target in LAYERS or target in PARTS or target == tested
        return target in LAYERS or target in PARTS
    if home in LAYERS or home in PARTS:
        return target in below(home)
    return home in TOOL_FOLDERS and (target in LAYERS or target in PARTS)


def source_files(top):
    for folder in LAYERS + list(PARTS) + TOOL_FOLDERS + ["tests"]:
        for path in sorted((top / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path


def resolve(top, including, name):
    """The project file an include names, beside the including file first, as
    the compiler looks for it; None for a header from outside the project."""
    for base in (including.parent, top):
        candidate = (base / name).resolve()
        if candidate.is_file() and candidate.is_relative_to(top):
            return candidate
    return None


def unit_of(path):
    return path.with_suffix("")


def circles(edges):
    """The groups of two or more units that reach one another (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for reached in sorted(edges.get(unit, ())):
            if reached not in index:
                visit(reached)
                low[unit] = min(low[unit], low[reached])
            elif reached in on_stack:
                low[unit] = min(low[unit], index[reached])
        if low[unit] == index[unit]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == unit:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for unit in sorted(edges):
        if unit not in index:
            visit(unit)
    return found


def check(top):
    """The faults of the tree under `top`, each a line of text."""
    top = top.resolve()
    faults, edges, first_line = [], {}, {}
    for path in source_files(top):
        relative = path.relative_to(top)
        home = home_of(relative)
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = resolve(top, path, match.group(1))
            if included is None:
                continue
            target = home_of(included.relative_to(top))
            if not may_include(home, target):
                faults.append(f"{relative}:{number}: includes {included.relative_to(top)}, "
                              f"which {home}/ may not use")
            if unit_of(included) != unit_of(path):
                edges.setdefault(unit_of(path), set()).add(unit_of(included))
                first_line.setdefault((unit_of(path), unit_of(included)), (relative, number))
    for group in circles(edges):
        names = ", ".join(str(unit.relative_to(top)) for unit in group)
        member = group[0]
        reached = sorted(edges[member] & set(group))[0]
        relative, number = first_line[(member, reached)]
        faults.append(f"{relative}:{number}: the units {names} include one another")
    return faults


def main(arguments):
    top = pathlib.Path(arguments[0] if arguments else pathlib.Path(__file__).parent.parent)
    faults = check(top)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
