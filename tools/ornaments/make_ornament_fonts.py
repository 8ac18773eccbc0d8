#!/usr/bin/python3
"""Writes the ornament fonts of the symbol sets: stars, snowflakes, symmetric and five-fold rosettes, wreaths and
flowers, every glyph drawn here from a few numbers, so that the fonts are our own.
Usage: make_ornament_fonts.py OUTPUT_FOLDER"""
import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

EM = 1000
CX, CY, R = 500, 330, 340  # centre and radius of the drawing area (baseline 0, ascent 800)


def ranges(*pairs):
    codes = []
    for first, last in pairs:
        codes.extend(range(first, last + 1))
    return codes


def closed(points):
    """Clockwise, as TrueType wants outer contours, so that overlapping parts fill as one."""
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    return list(reversed(points)) if area > 0 else points


def ellipse(cx, cy, rx, ry, angle=0.0, steps=28):
    c, s = math.cos(angle), math.sin(angle)
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


def star(cx, cy, outer, inner, points, rotation=0.0):
    pts = []
    for i in range(2 * points):
        r = outer if i % 2 == 0 else inner
        t = rotation + math.pi / 2 + math.pi * i / points
        pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts


def bar(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def petals(count, length, width, rotation=0.0, offset=0.0):
    shapes = []
    for i in range(count):
        t = rotation + math.pi / 2 + 2 * math.pi * i / count
        d = offset + length / 2
        shapes.append(ellipse(CX + d * math.cos(t), CY + d * math.sin(t), length / 2, width / 2, t))
    return shapes


# ---- The drawings, one family each; `n` counts the glyphs of the family from 0 ----

def stars(n):
    points = 4 + n % 9
    inner = 0.25 + 0.08 * ((n // 9) % 5)
    shapes = [star(CX, CY, R, R * inner, points, rotation=(n % 3) * math.pi / points / 2)]
    if n % 4 == 3:
        shapes.append(ellipse(CX, CY, R * 0.18, R * 0.18))
    return shapes


def snowflake(n):
    shapes = [star(CX, CY, R * 0.22, R * 0.16, 6)]
    arm = R * (0.85 + 0.15 * (n % 2))
    width = 34 + 6 * (n % 3)
    branch_at = [0.35 + 0.12 * ((n + k) % 4) for k in range(1 + n % 3)]
    branch_len = R * (0.18 + 0.05 * (n % 5))
    for i in range(6):
        t = math.pi / 2 + i * math.pi / 3
        ex, ey = CX + arm * math.cos(t), CY + arm * math.sin(t)
        shapes.append(bar(CX, CY, ex, ey, width))
        for at in branch_at:
            bx, by = CX + arm * at * math.cos(t), CY + arm * at * math.sin(t)
            for side in (-1, 1):
                u = t + side * math.pi / 3
                shapes.append(bar(bx, by, bx + branch_len * math.cos(u), by + branch_len * math.sin(u), width * 0.8))
        if n % 4 == 1:
            shapes.append(ellipse(ex, ey, width, width))
    return shapes


def symmetric(n):
    fold = 2 + n % 7
    kind = (n // 7) % 4
    shapes = []
    if kind == 0:
        shapes += petals(fold, R * 0.95, R * 0.35)
    elif kind == 1:
        shapes += petals(fold, R * 0.6, R * 0.22, offset=R * 0.38)
        shapes.append(ellipse(CX, CY, R * 0.3, R * 0.3))
    elif kind == 2:
        shapes.append(star(CX, CY, R, R * 0.45, fold))
        shapes += petals(fold, R * 0.4, R * 0.16, rotation=math.pi / fold, offset=R * 0.55)
    else:
        for i in range(fold):
            t = math.pi / 2 + 2 * math.pi * i / fold
            shapes.append(bar(CX, CY, CX + R * math.cos(t), CY + R * math.sin(t), 60))
            shapes.append(ellipse(CX + R * 0.8 * math.cos(t), CY + R * 0.8 * math.sin(t), 55, 55))
    return shapes


def fivefold(n):
    kind = n % 6
    size = 0.75 + 0.05 * ((n // 6) % 6)
    shapes = []
    if kind == 0:
        shapes += petals(5, R * size, R * 0.4)
    elif kind == 1:
        shapes.append(star(CX, CY, R * size, R * size * 0.4, 5))
    elif kind == 2:
        # Heart-shaped petals: two lobes each.
        for i in range(5):
            t = math.pi / 2 + 2 * math.pi * i / 5
            for side in (-1, 1):
                u = t + side * 0.22
                shapes.append(ellipse(CX + R * 0.55 * size * math.cos(u), CY + R * 0.55 * size * math.sin(u),
                                      R * 0.26, R * 0.2, u))
        shapes.append(ellipse(CX, CY, R * 0.25, R * 0.25))
    elif kind == 3:
        shapes += petals(5, R * size * 0.55, R * 0.3, offset=R * 0.3)
        shapes += petals(5, R * size * 0.45, R * 0.2, rotation=math.pi / 5, offset=R * 0.2)
    elif kind == 4:
        shapes.append(star(CX, CY, R * size, R * size * 0.7, 5, rotation=math.pi / 5))
        shapes += petals(5, R * 0.3, R * 0.12, offset=R * size * 0.7)
    else:
        for i in range(5):
            t = math.pi / 2 + 2 * math.pi * i / 5
            shapes.append(bar(CX, CY, CX + R * size * math.cos(t), CY + R * size * math.sin(t), 70))
            shapes.append(star(CX + R * size * math.cos(t), CY + R * size * math.sin(t), 80, 35, 5))
    return shapes


def wreath(n):
    leaves = 10 + n % 9
    gap = (n // 9) % 3  # leaves left out at the bottom, where the stems meet
    shapes = []
    radius = R * 0.78
    for i in range(leaves):
        if gap and i in range(leaves // 2 - gap, leaves // 2 + gap):
            continue
        t = -math.pi / 2 + 2 * math.pi * (i + 0.5) / leaves
        x, y = CX + radius * math.cos(t), CY + radius * math.sin(t)
        for side in (-1, 1):
            u = t + math.pi / 2 + side * 0.55
            shapes.append(ellipse(x + 42 * math.cos(u), y + 42 * math.sin(u), 55, 20, u))
        shapes.append(bar(x, y, CX + radius * math.cos(t + 2 * math.pi / leaves),
                          CY + radius * math.sin(t + 2 * math.pi / leaves), 14))
    if n % 5 == 4:
        shapes.append(star(CX, CY, R * 0.3, R * 0.12, 5))
    return shapes


def flower(n):
    count = 4 + n % 6
    shapes = []
    head = (CX, CY + 110)
    stem_base = (CX, -60)
    shapes.append(bar(stem_base[0], stem_base[1], head[0], head[1], 30))
    for side in (-1, 1):
        if (n + side) % 3 != 0:
            shapes.append(ellipse(CX + side * 85, 140 + 20 * (n % 3), 90, 30, side * 0.6))
    length = 150 + 10 * (n % 4)
    for i in range(count):
        t = math.pi / 2 + 2 * math.pi * i / count + (n % 2) * math.pi / count
        d = length / 2 + 20
        shapes.append(ellipse(head[0] + d * math.cos(t), head[1] + d * math.sin(t), length / 2, 48 + 6 * (n % 3), t))
    shapes.append(ellipse(head[0], head[1], 55, 55))
    return shapes


FONTS = [
    # file, family, drawing, code points
    ("Laurel wreath.ttf", "Laurus Nobilis", wreath,
     ranges((0x22, 0x23), (0x30, 0x39), (0x41, 0x5A), (0x61, 0x7A))),
    ("FivefoldOrnamentsEtc.ttf", "FivefoldOrnamentsEtc", fivefold,
     ranges((0x21, 0x6A), (0x6C, 0x7E), (0xC1, 0xD6), (0xD8, 0xDA), (0xE1, 0xF6), (0xF8, 0xFA))),
    ("symmetry.ttf", "Symmetry BRK", symmetric, ranges((0x21, 0x21), (0x23, 0x26), (0x28, 0x5F), (0x61, 0x7D))),
    ("fauxsnow.ttf", "Faux Snow BRK", snowflake, ranges((0x21, 0x7E))),
    ("90stars.ttf", "90 Stars BRK", stars, ranges((0x21, 0x21), (0x23, 0x26), (0x28, 0x5F), (0x61, 0x7D))),
    ("FeFlow1.otf", "IM FELL FLOWERS 1", flower, ranges((0x41, 0x5A), (0x61, 0x63))),
    ("FeFlow2.otf", "IM FELL FLOWERS 2", lambda n: flower(n + 3), ranges((0x41, 0x5A), (0x61, 0x64), (0x6A, 0x7A))),
]


def glyph_of(shapes):
    pen = TTGlyphPen(None)
    for shape in shapes:
        pts = closed([(round(x), round(y)) for x, y in shape])
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def build(path, family, drawing, codes):
    names = [".notdef", "space"] + ["u%04X" % c for c in codes]
    builder = FontBuilder(EM, isTTF=True)
    builder.setupGlyphOrder(names)
    cmap = {0x20: "space"}
    cmap.update({c: "u%04X" % c for c in codes})
    builder.setupCharacterMap(cmap)
    glyphs = {".notdef": glyph_of([[(100, 0), (100, 700), (600, 700), (600, 0)]]), "space": TTGlyphPen(None).glyph()}
    for n, c in enumerate(codes):
        glyphs["u%04X" % c] = glyph_of(drawing(n))
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: (EM, 0) for name in names})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    postscript = "".join(ch for ch in family if ch.isalnum())
    builder.setupNameTable({
        "familyName": family,
        "styleName": "Regular",
        "fullName": family + " Regular",
        "psName": postscript + "-Regular",
        "uniqueFontIdentifier": "Tagwright " + family,
        "copyright": "Drawn by the Tagwright developers; public domain (CC0 1.0)",
        "licenseDescription": "CC0 1.0 Universal: no rights reserved",
    })
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200, fsType=0)
    builder.setupPost()
    builder.save(path)


def main(out):
    os.makedirs(out, exist_ok=True)
    for file, family, drawing, codes in FONTS:
        build(os.path.join(out, file), family, drawing, codes)


if __name__ == "__main__":
    main(sys.argv[1])
