#!/usr/bin/env python3
"""Writes the NSIS macros that list the Windows folder's files, one by one, for the installer to write
them, check them and take exactly them away again: the uninstaller never removes a folder whole, since
a player may keep files of their own in it.
Usage: installed-files.py FOLDER   (the folder teperino/; the macros on stdout, UTF-8 with its BOM)"""
import os
import sys


def nsis_text(text):
    # NSIS reads $ as a variable; the names here hold no quote of any kind.
    if any(quote in text for quote in "\"'`"):
        sys.exit(f"installed-files.py: a quote in {text!r}")
    return text.replace("$", "$$")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: installed-files.py FOLDER")
    folder = os.path.abspath(sys.argv[1])
    files, folders = [], []
    for top, dirs, names in os.walk(folder):
        dirs.sort()
        relative = os.path.relpath(top, folder)
        if relative != ".":
            folders.append(relative)
        files.extend(os.path.normpath(os.path.join(relative, name)) for name in sorted(names))
    if not files:
        sys.exit(f"installed-files.py: no files in {folder}")
    windows = lambda path: nsis_text(path.replace("/", "\\"))
    out = ["\ufeff; Made by dist/windows/installed-files.py from the folder teperino/: do not edit."]
    out.append("!macro TEPERINO_WRITE_FILES")
    where = None
    for path in files:
        if os.path.dirname(path) != where:
            where = os.path.dirname(path)
            out.append(f'  SetOutPath "$INSTDIR{chr(92) + windows(where) if where else ""}"')
        out.append(f'  File "{nsis_text(os.path.join(folder, path))}"')
    out.append("!macroend")
    out.append("; Each file, as a path under $INSTDIR, to the macro named.")
    out.append("!macro TEPERINO_EACH_FILE MACRO")
    out.extend(f'  !insertmacro ${{MACRO}} "{windows(path)}"' for path in files)
    out.append("!macroend")
    out.append("; Each folder under $INSTDIR, the deepest first, so that each is empty before its parent.")
    out.append("!macro TEPERINO_EACH_FOLDER MACRO")
    out.extend(f'  !insertmacro ${{MACRO}} "{windows(path)}"' for path in sorted(folders, key=lambda f: (-f.count("/"), f)))
    out.append("!macroend")
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


main()
