#!/usr/bin/python3
"""Writes the plain grey tiles that the catalogues show as pictures (assets/Assets/*.png)."""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Assets"))
SIZE = 64
TILES = {"LightGray.png": 0xD3, "MediumGray.png": 0xA0, "DarkGray.png": 0x70}


def chunk(kind: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def tile(grey: int) -> bytes:
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 0, 0, 0, 0)  # 8-bit greyscale
    rows = b"".join(b"\x00" + bytes([grey]) * SIZE for _ in range(SIZE))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    os.makedirs(FOLDER, exist_ok=True)
    for name, grey in TILES.items():
        with open(os.path.join(FOLDER, name), "wb") as handle:
            handle.write(tile(grey))


if __name__ == "__main__":
    main()
