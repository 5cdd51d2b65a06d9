#!/usr/bin/python3
"""Checks that every #include of the program's sources points down the order of its
parts, and names the file and line of each one that does not.

Usage: tools/check_includes.py [ROOT]      (default: the checkout this script is in)
Exits 0 when every include keeps the order, 1 otherwise.
"""
import pathlib
import re
import sys

# Bottom to top: a file's part is its first folder, and a file includes only its own
# folder and the folders before it in this list. Folders of the same rank (shell and
# report) stand beside each other and include neither.
RANKS = {
    "res": 1,
    "base": 2,
    "prefs": 3,
    "log": 4,
    "sound": 5,
    "core": 6,
    "dialogs": 7,
    "shell": 8,
    "report": 8,
}
SUFFIXES = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def part_of(path):
    """The folder a path inside the checkout belongs to, or None outside the program."""
    folder = path.split("/", 1)[0]
    return folder if folder in RANKS and "/" in path else None


def check(root):
    faults = []
    for folder in RANKS:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in SUFFIXES or not source.is_file():
                continue
            path = source.relative_to(root).as_posix()
            name = part_of(path)
            lines = source.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                target_name = part_of(target)
                if target_name is None:
                    faults.append(f"{path}:{number}: includes \"{target}\", which is no part "
                                  "of the program")
                    continue
                if target_name == name or RANKS[target_name] < RANKS[name]:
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
