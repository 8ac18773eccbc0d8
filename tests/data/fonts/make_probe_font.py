#!/usr/bin/python3
"""Writes a small TrueType font of one family, with a box-shaped glyph for every printable ASCII character, for
tests that import a font nobody has installed and look for it in what the program prints.
Usage: make_probe_font.py OUT.ttf "Family Name" """
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


def glyph(code):
    pen = TTGlyphPen(None)
    if code != 0x20:
        # A frame whose opening moves with the character, so that glyphs differ.
        top = 500 + (code % 7) * 40
        pen.moveTo((60, 0)); pen.lineTo((60, top)); pen.lineTo((440, top)); pen.lineTo((440, 0)); pen.closePath()
        pen.moveTo((120, 60)); pen.lineTo((380, 60)); pen.lineTo((380, top - 60)); pen.lineTo((120, top - 60))
        pen.closePath()
    return pen.glyph()


def main(out, family):
    codes = list(range(0x20, 0x7F))
    names = [".notdef"] + ["c%04X" % c for c in codes]
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({c: "c%04X" % c for c in codes})
    glyphs = {".notdef": glyph(0x21)}
    glyphs.update({"c%04X" % c: glyph(c) for c in codes})
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({n: (500, 60) for n in names})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    postscript = family.replace(" ", "")
    builder.setupNameTable({"familyName": family, "styleName": "Regular", "psName": postscript + "-Regular",
                            "uniqueFontIdentifier": postscript, "fullName": family + " Regular"})
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200, fsType=0)
    builder.setupPost()
    builder.save(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
