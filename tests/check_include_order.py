#!/usr/bin/env python3
"""Fails on an include that climbs back up the build order.

Each folder of the program uses only the folders that USES gives it, and the
title bar (decoration) builds on Qt alone; USES is the one statement of the
build order, which the top-level CMakeLists.txt follows. Every library exports
the project root as its include path, so the compiler would take a climbing
include. This check finds the file that each `#include` of the program's
folders names, as the compiler finds it (beside the including file first,
then from the project root, whatever the spelling: "../view/x.h",
"./../view/x.h" and "model/../view/x.h" all name view/x.h), and judges it by
the folder it lies in. Every `#include <Q...>` is judged against the folders
that are free of Qt. The tests, fuzzers, benchmarks and the soak stand
outside the order and may include any part; no part of the program includes
them.

Usage: check_include_order.py SOURCE_DIR
"""
import os
import pathlib
import re
import sys

QT_FREE = ["colour", "model", "palette", "export", "handlers", "cli"]

# The folders that each folder may include, itself aside.
USES = {
    "colour": [],
    "model": ["colour"],
    "palette": ["colour", "model"],
    "export": ["colour", "model", "palette"],
    "handlers": ["colour", "model", "palette", "export"],
    "cli": ["colour", "model", "palette", "export", "handlers"],
    "platform": ["colour", "model", "palette", "export", "handlers"],
    "view": ["colour", "model", "palette", "export", "handlers", "platform"],
    "app": ["colour", "model", "palette", "export", "handlers", "platform", "view"],
    "tools": ["colour", "model", "palette", "export", "handlers", "platform", "view"],
    "decoration": [],
}
OUTSIDE = ["tests", "fuzz", "bench", "soak"]
SOURCES = {".h", ".cpp", ".in"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SUBDIRECTORY = re.compile(r"^\s*add_subdirectory\(\s*([^\s)]+)", re.MULTILINE)


def named_file(root: pathlib.Path, includer: pathlib.Path, bracket: str, name: str):
    """The file an include names, as a path relative to `root` (which may
    start with ".." for a file outside the tree), or None where it names no
    file of the tree. A quoted name is looked for beside the including file
    first; then, quoted or not, from the project root. A name found nowhere
    is a file the build generates (cli/version.h) where it starts with a
    folder of the program, and otherwise a library's."""
    candidates = [includer.parent / name] if bracket == '"' else []
    candidates.append(root / name)
    for candidate in candidates:
        if candidate.is_file():
            # A symbolic link is the file it leads to.
            return pathlib.Path(os.path.relpath(candidate.resolve(), root))
    generated = pathlib.Path(os.path.normpath(name))
    if generated.parts and generated.parts[0] in set(USES) | set(OUTSIDE):
        return generated
    return None


def folder_faults(root: pathlib.Path, folder: str):
    allowed = set(USES[folder]) | {folder}
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        lines = path.read_text(encoding="utf-8").splitlines()
        for number, line in enumerate(lines, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, name = match.groups()
            where = f"{path.relative_to(root)}:{number}: {line.strip()}"
            if bracket == "<" and name.startswith("Q"):
                if folder in QT_FREE:
                    yield f"{where}: {folder}/ is free of Qt"
                continue
            target = named_file(root, path, bracket, name)
            if target is None:
                continue
            first = target.parts[0]
            named = f"{where}: names {target.as_posix()}"
            if first == "..":
                yield f"{named}, outside the program's tree"
            elif first in OUTSIDE:
                yield f"{named}: the program includes nothing of {first}/"
            elif first in USES and first not in allowed:
                yield f"{named}: {folder}/ comes before {first}/"
            elif first not in allowed:
                yield f"{named}, which is no part that {folder}/ builds on"


def climbing_includes(root: pathlib.Path):
    root = root.resolve()
    for folder in USES:
        yield from folder_faults(root, folder)


def cmake_order_faults(root: pathlib.Path):
    """The top-level CMakeLists.txt adds each folder after the folders it
    uses."""
    added = SUBDIRECTORY.findall((root / "CMakeLists.txt").read_text(encoding="utf-8"))
    for folder, uses in USES.items():
        if folder not in added:
            yield f"CMakeLists.txt: adds no folder {folder}/"
            continue
        for used in uses:
            if used not in added or added.index(used) > added.index(folder):
                yield f"CMakeLists.txt: adds {folder}/ before {used}/, which it uses"


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root = pathlib.Path(sys.argv[1])
    missing = [folder for folder in USES if not (root / folder).is_dir()]
    if missing:
        print(f"no folder {', '.join(missing)} in {root}", file=sys.stderr)
        return 2
    faults = list(climbing_includes(root)) + list(cmake_order_faults(root))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
