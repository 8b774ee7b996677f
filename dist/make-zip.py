#!/usr/bin/env python3
"""Zips a folder, the names stored as UTF-8 and marked so (the Japanese folders), in name order with one
time and fixed modes, so that the same folder always makes the same zip: the Windows folder under its
own name, and the page's folder with --contents, its files at the zip's root (index.html first thing a
game host finds). The one time is SOURCE_DATE_EPOCH's where it is set, else the last commit's, else a
fixed one; never the files' own, which a checkout or a build sets.
Usage: make-zip.py [--contents] OUT.zip FOLDER"""
import os
import subprocess
import sys
import time
import zipfile

FALLBACK_TIME = (2026, 1, 1, 0, 0, 0)
ZIP_EARLIEST = (1980, 1, 1, 0, 0, 0)


def build_time():
    """The time every entry carries, in UTC, within what a zip can hold."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH", "")
    if not epoch.isdigit():
        try:
            epoch = subprocess.run(["git", "log", "-1", "--format=%ct"], cwd=os.path.dirname(os.path.abspath(__file__)),
                                   capture_output=True, text=True, check=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            epoch = ""
    if not epoch.isdigit():
        return FALLBACK_TIME
    return max(ZIP_EARLIEST, time.gmtime(int(epoch))[:6])


def entry(name, is_dir, when):
    info = zipfile.ZipInfo(name + ("/" if is_dir else ""), when)
    info.create_system = 3  # Unix, so that the modes below are read
    info.external_attr = ((0o40755 if is_dir else 0o100644) << 16) | (0x10 if is_dir else 0)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.flag_bits |= 0x800  # the names are UTF-8
    return info


def names_in(folder, top):
    """Every folder and file under folder, relative to top, folders before what they hold, in name order."""
    names = []
    for directory, subdirectories, files in os.walk(folder):
        subdirectories.sort()
        if directory != top:
            names.append((os.path.relpath(directory, top), True))
        names += [(os.path.relpath(os.path.join(directory, f), top), False) for f in sorted(files)]
    return names


def main(arguments):
    contents = arguments[:1] == ["--contents"]
    if contents:
        arguments = arguments[1:]
    if len(arguments) != 2:
        raise SystemExit("usage: make-zip.py [--contents] OUT.zip FOLDER")
    out, folder = arguments[0], os.path.abspath(arguments[1])
    top = folder if contents else os.path.dirname(folder)
    when = build_time()
    with zipfile.ZipFile(out + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name, is_dir in names_in(folder, top):
            info = entry(name.replace(os.sep, "/"), is_dir, when)
            if is_dir:
                archive.writestr(info, b"")
            else:
                with open(os.path.join(top, name), "rb") as f:
                    archive.writestr(info, f.read())
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main(sys.argv[1:])
