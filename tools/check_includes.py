#!/usr/bin/python3
"""Checks that every #include of the program's sources points down the order of its
parts, and names the file and line of each one that does not.

Usage: tools/check_includes.py [ROOT]      (default: the checkout this script is in)
Exits 0 when every include keeps the order, 1 otherwise.
"""
import fnmatch
import pathlib
import re
import sys

# Bottom to top: a file includes only its own part and the parts before it in this
# list. A file belongs to the part with the longest pattern that matches its path, so
# the dialogs are picked out of the folders they share with the lower parts. Parts of
# the same rank (shell and report) stand beside each other and include neither. What
# every part shares (the error boxes, the end of a dialog, the system functions loaded
# on first use) lives in prefs/, whose record is their first user, below the record.
PARTS = [
    # (rank, part, patterns)
    (1, "res", ["res/*"]),
    (2, "shared", ["prefs/errorbox.*", "prefs/dialogs.h", "prefs/systemfunctions.*"]),
    (3, "record", ["prefs/*"]),
    (4, "log", ["log/*"]),
    (5, "sound", ["sound/*"]),
    (6, "core", ["core/*"]),
    (7, "dialogs", ["prefs/preferencesdialog.*", "log/logviewer.*"]),
    (8, "shell", ["shell/*"]),
    (8, "report", ["report/*"]),
]
SOURCE_FOLDERS = ["res", "prefs", "log", "sound", "core", "shell", "report"]
SUFFIXES = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def part_of(path):
    """(rank, part) of a path inside the checkout, or None outside the program."""
    best = None
    for rank, name, patterns in PARTS:
        for pattern in patterns:
            if fnmatch.fnmatchcase(path, pattern) and (best is None or len(pattern) > best[0]):
                best = (len(pattern), rank, name)
    return best[1:] if best else None


def check(root):
    faults = []
    for folder in SOURCE_FOLDERS:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in SUFFIXES or not source.is_file():
                continue
            path = source.relative_to(root).as_posix()
            rank, name = part_of(path)
            lines = source.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                target_part = part_of(target)
                if target_part is None:
                    faults.append(f"{path}:{number}: includes \"{target}\", which is no part "
                                  "of the program")
                    continue
                target_rank, target_name = target_part
                if target_name == name or target_rank < rank:
                    continue
                faults.append(f"{path}:{number}: the {name} part includes \"{target}\" of the "
                              f"{target_name} part, which is not below it")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                        pathlib.Path(__file__).resolve().parent.parent)
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the order of the parts: "
              "see the Layout section of README.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
