#!/usr/bin/python3
"""Prints, as one JSON list, the family name that fontTools finds in each font file given.

Usage: /usr/bin/python3 family_names.py TYPE FILE...   (TYPE is "TrueType" or "OpenType")
The name is chosen the way the application's reader chooses it: the first record in file order with the
preferred family ID (16) that has any bytes, else the first such record of the family ID (1); its text as
fontTools decodes it for its platform and encoding, without U+0000. A TrueType file must carry the container
version 1.0. A file that fontTools cannot read gives null.
"""

import json
import logging
import sys

from fontTools.ttLib import TTFont

logging.disable(logging.CRITICAL)


def first_name(font, name_id):
    for rec in font["name"].names:  # fontTools keeps the file's order when it reads a table
        if rec.nameID == name_id and len(rec.string) > 0:
            return rec.toUnicode().replace("\0", "")
    return ""


def family_name(path, font_type):
    try:
        font = TTFont(path, lazy=True)
        if font_type == "TrueType" and font.sfntVersion != "\x00\x01\x00\x00":
            return ""
        if "name" not in font:
            return ""
        return first_name(font, 16) or first_name(font, 1)
    except Exception:
        return None


def main():
    font_type = sys.argv[1]
    print(json.dumps([family_name(path, font_type) for path in sys.argv[2:]]))


if __name__ == "__main__":
    main()
