#!/usr/bin/env python3
"""Zips a folder under its own name, the names stored as UTF-8 and marked so (the Japanese folders), in
name order with one fixed time, so that the same folder always makes the same zip.
Usage: make-zip.py OUT.zip FOLDER"""
import os
import sys
import zipfile

FIXED_TIME = (2026, 1, 1, 0, 0, 0)


def entry(name, is_dir):
    info = zipfile.ZipInfo(name + ("/" if is_dir else ""), FIXED_TIME)
    info.create_system = 3  # Unix, so that the modes below are read
    info.external_attr = ((0o40755 if is_dir else 0o100644) << 16) | (0x10 if is_dir else 0)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.flag_bits |= 0x800  # the names are UTF-8
    return info


def main():
    out, folder = sys.argv[1], os.path.abspath(sys.argv[2])
    top = os.path.dirname(folder)
    names = []
    for directory, subdirectories, files in os.walk(folder):
        subdirectories.sort()
        names.append((os.path.relpath(directory, top), True))
        names += [(os.path.relpath(os.path.join(directory, f), top), False) for f in sorted(files)]
    with zipfile.ZipFile(out + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name, is_dir in names:
            info = entry(name.replace(os.sep, "/"), is_dir)
            if is_dir:
                archive.writestr(info, b"")
            else:
                with open(os.path.join(top, name), "rb") as f:
                    archive.writestr(info, f.read())
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
