#!/usr/bin/env python3
"""Fails on an include that climbs back up the build order.

Each folder of the program uses only the ones before it:

    colour -> model -> palette -> export -> handlers -> cli
                                                     -> platform -> view -> app, tools

and the title bar (decoration) builds on Qt alone. Every library exports the
project root as its include path, so the compiler would take a climbing
include; this check reads every `#include "folder/..."` of the program's
folders against the order, and every `#include <Q...>` against the folders
that are free of Qt. The tests, fuzzers, benchmarks and the soak stand outside
the order and may include any part; no part of the program includes them.

Usage: check_include_order.py SOURCE_DIR
"""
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


def climbing_includes(root: pathlib.Path):
    known = set(USES) | set(OUTSIDE)
    for folder, uses in USES.items():
        allowed = set(uses) | {folder}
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
                if bracket == "<":
                    if folder in QT_FREE and name.startswith("Q"):
                        yield f"{where}: {folder}/ is free of Qt"
                    continue
                first = name.split("/", 1)[0] if "/" in name else None
                if first in OUTSIDE:
                    yield f"{where}: the program includes nothing of {first}/"
                elif first in known and first not in allowed:
                    yield f"{where}: {folder}/ comes before {first}/"


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root = pathlib.Path(sys.argv[1])
    missing = [folder for folder in USES if not (root / folder).is_dir()]
    if missing:
        print(f"no folder {', '.join(missing)} in {root}", file=sys.stderr)
        return 2
    faults = list(climbing_includes(root))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
