#!/usr/bin/python3
"""Writes the tiny font files that the family-name reader is tested with.

Run with Debian's interpreter (python3-fonttools):  /usr/bin/python3 make_fixtures.py [folder]
Each font has two glyphs; what differs between them is the name table. The damaged copies at the end are
made by patching the bytes of a good one, so that each points one field of the file somewhere it must not go.
"""

import os
import struct
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._n_a_m_e import NameRecord

WINDOWS = (3, 1, 0x409)
MAC = (1, 0, 0)


def record(name_id, text, where):
    rec = NameRecord()
    rec.platformID, rec.platEncID, rec.langID = where
    rec.nameID = name_id
    rec.string = text  # bytes are stored as they are, text is encoded for the platform
    return rec


def draw_box(pen):
    pen.moveTo((100, 0))
    pen.lineTo((100, 700))
    pen.lineTo((500, 700))
    pen.lineTo((500, 0))
    pen.closePath()


def build(records, cff=False, drop_name=False):
    fb = FontBuilder(1000, isTTF=not cff)
    fb.setupGlyphOrder([".notdef", "A"])
    fb.setupCharacterMap({0x41: "A"})
    if cff:
        charstrings = {}
        for glyph in (".notdef", "A"):
            pen = T2CharStringPen(600, None)
            if glyph == "A":
                draw_box(pen)
            charstrings[glyph] = pen.getCharString()
        fb.setupCFF("Fixture", {"FullName": "Fixture"}, charstrings, {})
    else:
        empty = TTGlyphPen(None).glyph()
        pen = TTGlyphPen(None)
        draw_box(pen)
        fb.setupGlyf({".notdef": empty, "A": pen.glyph()})
    fb.setupHorizontalMetrics({".notdef": (600, 0), "A": (600, 100)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Fixture", "styleName": "Regular"}, mac=False)
    fb.font["name"].names = records
    fb.setupOS2()
    fb.setupPost()
    if drop_name:
        del fb.font["name"]
    # Fixed dates, so that running the script again writes the same bytes.
    fb.font["head"].created = fb.font["head"].modified = 0
    fb.font.recalcTimestamp = False
    return fb.font


def save(font, folder, file_name):
    path = os.path.join(folder, file_name)
    font.save(path)
    with open(path, "rb") as f:
        return f.read()


def directory(data):
    """The table directory: tag -> (position of the entry, offset, length)."""
    count = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(count):
        at = 12 + 16 * i
        tag = data[at:at + 4].decode("latin-1")
        offset, length = struct.unpack(">II", data[at + 8:at + 16])
        tables[tag] = (at, offset, length)
    return tables


def patched(data, at, fmt, value):
    out = bytearray(data)
    struct.pack_into(fmt, out, at, value)
    return bytes(out)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    fonts = {
        # Windows family name only, no preferred family.
        "alpha.ttf": build([record(1, "Alpha", WINDOWS), record(2, "Regular", WINDOWS)]),
        # The preferred family wins over the family.
        "beta.ttf": build([record(1, "Beta Bold", WINDOWS), record(2, "Regular", WINDOWS),
                           record(16, "Beta", WINDOWS), record(17, "Bold", WINDOWS)]),
        # CFF outlines: the container version is "OTTO".
        "cff.otf": build([record(1, "Cff Sans", WINDOWS), record(2, "Regular", WINDOWS)], cff=True),
        # Macintosh records sort before Windows ones; the first family record is taken.
        "macfirst.ttf": build([record(1, "Gamma", MAC), record(1, "Delta", WINDOWS)]),
        # A preferred family of zero bytes comes first: that kind yields nothing and the family is used.
        "zeros.ttf": build([record(16, b"\0\0\0\0", MAC), record(16, "Later", WINDOWS),
                            record(1, "Fallback", WINDOWS)]),
        # A family record of length zero is passed over.
        "emptyfirst.ttf": build([record(1, b"", MAC), record(1, "Epsilon", WINDOWS)]),
        # Letters outside ASCII in UTF-16BE, one of them outside the basic plane.
        "unicode.ttf": build([record(1, "Café Ünï 日本 \U0001D509", WINDOWS)]),
        # Mac Roman bytes above 0x7F.
        "macroman.ttf": build([record(1, "Café Noël", MAC), record(1, "Cafe Noel", WINDOWS)]),
        # No name table at all.
        "noname.ttf": build([record(1, "Unseen", WINDOWS)], drop_name=True),
    }
    saved = {name: save(font, folder, name) for name, font in fonts.items()}

    with open(os.path.join(folder, "notafont.ttf"), "wb") as f:
        f.write(b"This is a text file that was given the extension of a font.\n")

    alpha = saved["alpha.ttf"]
    tables = directory(alpha)
    name_entry, name_offset, _ = tables["name"]
    storage = name_offset + struct.unpack(">H", alpha[name_offset + 4:name_offset + 6])[0]
    first_record = name_offset + 6
    damaged = {
        # The name table starts far past the end of the file.
        "farname.ttf": patched(alpha, name_entry + 8, ">I", 0xFFFFFFF0),
        # The table directory claims 65535 entries.
        "manytables.ttf": patched(alpha, 4, ">H", 0xFFFF),
        # The name table claims 65535 records.
        "manyrecords.ttf": patched(alpha, name_offset + 2, ">H", 0xFFFF),
        # The first record's string lies past the end of the file.
        "farstring.ttf": patched(alpha, first_record + 10, ">H", 0xFFFF),
        # The first record's string is longer than what the file holds behind it.
        "longstring.ttf": patched(alpha, first_record + 8, ">H", 0xFFFF),
        # An odd length cuts the last UTF-16 unit in half.
        "oddlength.ttf": patched(alpha, first_record + 8, ">H", 9),
        # Container version 2.0: no TrueType font, though its tables are sound.
        "version2.ttf": patched(alpha, 0, ">I", 0x00020000),
        # Ends inside the string storage.
        "truncated.ttf": alpha[:storage + 3],
    }
    for name, data in damaged.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
