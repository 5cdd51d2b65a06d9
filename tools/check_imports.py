#!/usr/bin/python3
"""Checks that an executable imports DLLs only from a given list: the program loads
every other DLL on first use, so its start-up pays for none of them.

Usage: tools/check_imports.py EXE DLL...     (names compared without case)
"""
import sys

import pefile


def main():
    path, allowed = sys.argv[1], {name.lower() for name in sys.argv[2:]}
    image = pefile.PE(path, fast_load=True)
    image.parse_data_directories(
        directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
                     pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT"]])
    imported = [entry.dll.decode() for entry in getattr(image, "DIRECTORY_ENTRY_IMPORT", [])]
    delayed = [entry.dll.decode() for entry in getattr(image, "DIRECTORY_ENTRY_DELAY_IMPORT", [])]
    faults = [f"{path}: imports {name}" for name in imported if name.lower() not in allowed]
    faults += [f"{path}: delay-imports {name}" for name in delayed]
    print("imports: " + ", ".join(imported))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
