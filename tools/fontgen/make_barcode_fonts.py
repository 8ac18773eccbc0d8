#!/usr/bin/python3
"""Writes the barcode fonts from the glyph model that glyph_model_dump exports.

Every glyph is drawn on an exact module grid: one filled rectangle per run of dark modules, no hinting, no
kerning. Human-readable families draw the glyph's text with the outlines of a free font beside the bars.
The output is reproducible: the same model and script give byte-identical files.

usage: make_barcode_fonts.py MODEL.json OUTPUT_DIR TEXT_FONT.ttf
"""

import json
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

# Fixed timestamps keep the files byte-identical from build to build (seconds since 1904-01-01).
TIMESTAMP = 3786912000  # 2024-01-01

# Human-readable zone, in modules: the text sits in a band of this height under (or over) the bars, and the
# EAN/UPC guard bars reach this far down into it.
TEXT_ZONE_MODULES = 10
TEXT_HEIGHT_MODULES = 8
GUARD_EXTENSION_MODULES = 5
POSTNET_SHORT_BAR = 0.4  # share of a full bar


class TextOutlines:
    """Outlines of the text font's characters, scaled to a given digit height."""

    def __init__(self, path):
        self.font = TTFont(path)
        self.glyph_set = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.digit_height = self._height_of("0")

    def _height_of(self, char):
        pen = DecomposingRecordingPen(self.glyph_set)
        self.glyph_set[self.cmap[ord(char)]].draw(pen)
        ys = [pt[1] for _, pts in pen.value for pt in pts]
        return max(ys) if ys else self.font["head"].unitsPerEm

    def draw(self, pen, text, left, width, baseline, height):
        """Draws text centred in [left, left + width], its digits `height` units tall above `baseline`."""
        scale = height / self.digit_height
        advances = []
        for char in text:
            name = self.cmap.get(ord(char))
            advances.append((name, self.font["hmtx"][name][0] * scale if name else 0))
        total = sum(a for _, a in advances)
        x = left + (width - total) / 2
        for name, advance in advances:
            if name:
                recording = DecomposingRecordingPen(self.glyph_set)
                self.glyph_set[name].draw(recording)
                recording.replay(TransformPen(pen, (scale, 0, 0, scale, x, baseline)))
            x += advance


def rectangle(pen, x0, y0, x1, y1):
    # Clockwise, as TrueType wants outer contours.
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()


def draw_glyph(drawing, family, kind, upm, text_font):
    unit = kind["unitsPerModule"]
    modules = drawing["modules"]
    hr = family["humanReadable"]
    bar_height = round(family["barHeightEm"] * upm)
    zone = TEXT_ZONE_MODULES * unit if hr != "none" else 0
    bearer = family["bearerModules"] * unit
    bar_bottom = (zone if hr == "below" else 0) + bearer
    pen = TTGlyphPen(None)
    i = 0
    while i < len(modules):
        kind_of_bar = modules[i]
        if kind_of_bar == "0":
            i += 1
            continue
        j = i
        while j < len(modules) and modules[j] == kind_of_bar:
            j += 1
        bottom, top = bar_bottom, bar_bottom + bar_height
        if kind_of_bar == "2":
            top = bar_bottom + round(bar_height * POSTNET_SHORT_BAR)
        elif kind_of_bar == "3" and hr == "below":
            bottom = bar_bottom - GUARD_EXTENSION_MODULES * unit
        elif kind_of_bar == "4":
            bottom, top = bottom - bearer, top + bearer
        rectangle(pen, i * unit, bottom, j * unit, top)
        i = j
    advance = len(modules) * unit
    if bearer and advance:
        # The horizontal bearers run along every glyph, so a glyph string draws one continuous frame.
        rectangle(pen, 0, bar_bottom - bearer, advance, bar_bottom)
        rectangle(pen, 0, bar_bottom + bar_height, advance, bar_bottom + bar_height + bearer)
    if hr != "none" and drawing["text"]:
        baseline = unit if hr == "below" else bar_height + unit
        text_font.draw(pen, drawing["text"], 0, advance, baseline, TEXT_HEIGHT_MODULES * unit)
    return pen.glyph(), advance


def build_family(model, family, text_font, out_dir):
    upm = model["unitsPerEm"]
    kind = model["kinds"][family["kind"]]
    name = family["name"]
    glyph_order = [".notdef"]
    cmap = {}
    glyphs = {".notdef": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (0, 0)}
    for code in sorted(kind["glyphs"], key=int):
        glyph_name = "uni%04X" % int(code)
        glyph, advance = draw_glyph(kind["glyphs"][code], family, kind, upm, text_font)
        glyph_order.append(glyph_name)
        cmap[int(code)] = glyph_name
        glyphs[glyph_name] = glyph
        metrics[glyph_name] = (advance, 0)

    fb = FontBuilder(upm, isTTF=True)
    fb.setupGlyphOrder(glyph_order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    for glyph_name, glyph in glyphs.items():
        glyph.recalcBounds(fb.font["glyf"])
        metrics[glyph_name] = (metrics[glyph_name][0], getattr(glyph, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    top = max((getattr(g, "yMax", 0) for g in glyphs.values()), default=upm)
    bottom = min((getattr(g, "yMin", 0) for g in glyphs.values()), default=0)
    ascent, descent = max(top, 1), min(bottom, 0)
    fb.setupHorizontalHeader(ascent=ascent, descent=descent)
    fb.setupNameTable({
        "familyName": name,
        "styleName": "Regular",
        "uniqueFontIdentifier": "Tagwright:" + name,
        "fullName": name,
        "psName": name,
        "version": "Version 1.000",
    })
    fb.setupOS2(sTypoAscender=ascent, sTypoDescender=descent, sTypoLineGap=0,
                usWinAscent=ascent, usWinDescent=-descent, fsType=0,
                achVendID="TGWR", usWeightClass=400)
    fb.setupPost()
    fb.setupHead(unitsPerEm=upm, created=TIMESTAMP, modified=TIMESTAMP, fontRevision=1.0)
    fb.setupMaxp()
    path = os.path.join(out_dir, name + ".ttf")
    fb.font.save(path + ".tmp", reorderTables=True)
    os.replace(path + ".tmp", path)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        model = json.load(f)
    os.makedirs(argv[2], exist_ok=True)
    text_font = TextOutlines(argv[3])
    for family in model["families"]:
        if not model["kinds"][family["kind"]]["glyphs"]:
            continue  # a kind whose encoders have no glyph table yet
        build_family(model, family, text_font, argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
