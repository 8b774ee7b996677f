#!/usr/bin/env python3
"""Cuts a Japanese face down to the characters the game draws, for the browser's page.

The characters are printable ASCII (numbers and the Latin texts) and every character in the string
literals of the given sources. Outlines, hinting and metrics are kept as they are, so the cut face draws
each of those characters exactly as the whole face does. The cut gets a name of its own: a derived font
may not carry the original's name (IPA Font License, Article 3.1(4)).
"""
import argparse
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Teperino Gothic"
POSTSCRIPT = "TeperinoGothic"
# Name IDs that name the font: family, subfamily's full name, unique ID, full name, PostScript name,
# typographic family, WWS family, compatible full, variations prefix.
NAMING_IDS = {1: FAMILY, 3: FAMILY + " (cut for teperino)", 4: FAMILY, 6: POSTSCRIPT, 16: FAMILY,
              18: FAMILY, 21: FAMILY, 25: POSTSCRIPT}
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def characters(sources):
    text = {chr(c) for c in range(0x20, 0x7F)}
    for path in sources:
        with open(path, encoding="utf-8") as source:
            for literal in LITERAL.findall(source.read()):
                text.update(literal)
    return "".join(sorted(text))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True, help="the whole face (TrueType)")
    parser.add_argument("--out", required=True, help="where to write the cut face")
    parser.add_argument("sources", nargs="+", help="sources whose string literals are drawn")
    args = parser.parse_args()

    options = subset.Options()
    options.drop_tables = []          # keep every table the whole face has, hinting and device metrics too
    options.passthrough_tables = True
    options.hinting = True
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.layout_features = ["*"]
    # The source's own modified time, not the cut's: the same sources make the same bytes, so that the
    # page's packed data keeps its name and returning players fetch nothing anew.
    font = TTFont(args.font, lazy=False, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters(args.sources))
    subsetter.subset(font)

    for record in font["name"].names:
        if record.nameID in NAMING_IDS:
            record.string = NAMING_IDS[record.nameID]
    font.save(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
