#!/usr/bin/env python3
"""Packs PNG pictures of an icon, one a size, into a Windows .ico (PNG entries, as Windows Vista and later
read them). Usage: pack-ico.py OUT.ico SIZE1.png SIZE2.png ..."""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise SystemExit("pack-ico: not a PNG")
    return struct.unpack(">II", data[16:24])


def main():
    out, pictures = sys.argv[1], sys.argv[2:]
    entries = []
    for path in pictures:
        with open(path, "rb") as f:
            data = f.read()
        width, height = png_size(data)
        if width > 256 or height > 256:
            raise SystemExit(f"pack-ico: {path} is larger than 256 pixels")
        entries.append((width, height, data))
    offset = 6 + 16 * len(entries)
    head = struct.pack("<HHH", 0, 1, len(entries))
    directory = b""
    for width, height, data in entries:
        # 256 is written as 0; no palette; one plane; 32 bits a pixel.
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, "wb") as f:
        f.write(head + directory + b"".join(data for _, _, data in entries))


if __name__ == "__main__":
    main()
