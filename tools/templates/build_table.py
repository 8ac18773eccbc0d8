#!/usr/bin/python3
"""Builds the built-in label-sheet table (src/templates/LabelTemplates.tsv) from its inputs.

Inputs, all in this folder:
  products.tsv     every row's identifier, category and brand, in table order
  fixed-rows.tsv   rows whose fifteen cells are settled and are copied as they stand
  choices.tsv      decisions where the published sources are ambiguous or wrong for a product
  supplied.tsv     geometry of the products that no published source describes
and the two label databases read by sources.py (see README.md for where they come from).

Outputs:
  ../../src/templates/LabelTemplates.tsv   the table: 15 tab-separated cells per row, in row order
  published-rows.tsv                       the rows whose geometry comes from a published source

Run with Debian's interpreter: /usr/bin/python3 tools/templates/build_table.py
The build checks the table against the rules that the catalogue relies on and stops on any breach.
"""

from __future__ import annotations

import argparse
import collections
import dataclasses
import os
import re
import sys
from decimal import ROUND_DOWN, ROUND_HALF_UP, Decimal

import sources

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.normpath(os.path.join(HERE, "..", "..", "src", "templates", "LabelTemplates.tsv"))

A4 = (210.0, 297.0)
LETTER = (215.9, 279.4)
PAPERS = {"A4": A4, "Letter": LETTER}
MEDIA = {"A4": "iso-a4", "Letter": "iso-letter"}
ROLL_MEDIA = "diecutroll-portrait"

# Which makers of each database stand for a brand of the table.
MAKERS = {
    "Avery": {"libreoffice": ["Avery A4", "Avery A4/Asia", "Avery Letter Size"], "glabels": ["Avery"]},
    "Zweckform": {"libreoffice": ["Avery Zweckform"], "glabels": ["Zweckform"]},
    "Herma": {"libreoffice": ["Herma A4"], "glabels": ["Herma"]},
    "AOne": {"libreoffice": ["A-one"], "glabels": []},
    "APLI": {"libreoffice": [], "glabels": ["APLI", "Apli"]},
    "Agipa": {"libreoffice": [], "glabels": ["Agipa"]},
    "MACO": {"libreoffice": [], "glabels": ["Maco"]},
    "MaySpies": {"libreoffice": [], "glabels": ["Mayspies"]},
    "Brother": {"libreoffice": [], "glabels": ["Brother"]},
}

# Words of an identifier that pick one of several published layouts under the same part number.
KEYWORDS = ["face", "spine", "single"]

SOURCE_TOLERANCE_MM = 0.5  # two layouts closer than this in every length count as the same


@dataclasses.dataclass
class Geometry:
    """A sheet in millimetres, portrait, with gaps between labels (not pitches)."""
    paper: str  # "A4", "Letter" or "roll"
    page_width: float
    page_height: float
    label_width: float
    label_height: float
    gap_x: float
    gap_y: float
    rows: int
    columns: int
    left: float
    top: float

    def lengths(self):
        return [self.page_width, self.page_height, self.label_width, self.label_height, self.gap_x, self.gap_y,
                self.left, self.top]

    def close_to(self, other: "Geometry") -> bool:
        if (self.rows, self.columns, self.paper) != (other.rows, other.columns, other.paper):
            return False
        return all(abs(a - b) <= SOURCE_TOLERANCE_MM for a, b in zip(self.lengths(), other.lengths()))


@dataclasses.dataclass
class Row:
    index: int
    identifier: str
    category: str
    brand: str
    cells: list[str] | None = None  # all fifteen, once known
    origin: str = ""  # "fixed", "published", "supplied"
    note: str = ""


class BuildError(Exception):
    pass


# ----------------------------------------------------------------------------------------------------------
# Reading the inputs


def read_tsv(name: str, columns: int | None = None) -> list[list[str]]:
    path = os.path.join(HERE, name)
    rows = []
    with open(path, encoding="utf-8") as handle:
        for number, line in enumerate(handle, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if columns is not None and len(cells) != columns:
                raise BuildError(f"{name}:{number}: expected {columns} cells, found {len(cells)}")
            rows.append(cells)
    return rows


def keyed(name: str, columns: int) -> dict[str, list[str]]:
    result = {}
    for cells in read_tsv(name, columns):
        if cells[0] in result:
            raise BuildError(f"{name}: {cells[0]!r} appears twice")
        result[cells[0]] = cells[1:]
    return result


# ----------------------------------------------------------------------------------------------------------
# Published layouts


def paper_of(width: float, height: float) -> tuple[str, bool] | None:
    """The paper name of a page and whether it lies in landscape, or None for other pages."""
    for name, (w, h) in PAPERS.items():
        if abs(width - w) <= 0.5 and abs(height - h) <= 0.5:
            return name, False
        if abs(width - h) <= 0.5 and abs(height - w) <= 0.5:
            return name, True
    return None


def geometry_of(sheet: sources.Sheet, roll: bool) -> Geometry | None:
    if sheet.continuous:
        return None
    if roll:
        if sheet.columns != 1 or sheet.rows != 1:
            return None
        return Geometry("roll", sheet.label_width, sheet.label_height, sheet.label_width, sheet.label_height,
                        0.0, 0.0, 1, 1, 0.0, 0.0)
    paper = paper_of(sheet.page_width, sheet.page_height)
    if paper is None:
        return None
    name, landscape = paper
    gap_x, gap_y = sheet.gap_x(), sheet.gap_y()
    # Pitches rounded in the database can leave a hair of overlap; more than that is an error of the entry.
    if gap_x < -0.02 or gap_y < -0.02:
        return None
    gap_x, gap_y = max(gap_x, 0.0), max(gap_y, 0.0)
    page_w, page_h = PAPERS[name]
    if not landscape:
        return Geometry(name, page_w, page_h, sheet.label_width, sheet.label_height, gap_x, gap_y,
                        sheet.rows, sheet.columns, sheet.left, sheet.top)
    # A sheet described lying on its side is the same sheet turned a quarter clockwise to stand upright:
    # what was its bottom margin becomes the left one and its left margin the top one.
    extent_y = sheet.rows * sheet.label_height + (sheet.rows - 1) * gap_y
    bottom = page_w - sheet.top - extent_y  # the landscape page is page_h wide and page_w tall
    return Geometry(name, page_w, page_h, sheet.label_height, sheet.label_width, gap_y, gap_x,
                    sheet.columns, sheet.rows, bottom, sheet.left)


def normalised_code(text: str) -> str:
    return re.sub(r"[\s\-]", "", text).upper()


def product_code(identifier: str, brand: str) -> str:
    if brand == "Brother":
        return normalised_code(identifier)
    return normalised_code(identifier.split(" ", 1)[0])


class Library:
    def __init__(self, sheets: list[sources.Sheet]):
        self.by_key: dict[tuple[str, str, str], list[sources.Sheet]] = collections.defaultdict(list)
        for sheet in sheets:
            self.by_key[(sheet.source, sheet.maker, normalised_code(sheet.code))].append(sheet)

    def candidates(self, identifier: str, brand: str) -> dict[str, list[tuple[sources.Sheet, Geometry]]]:
        """Usable published layouts of a product, per database, without repeats."""
        code = product_code(identifier, brand)
        found: dict[str, list[tuple[sources.Sheet, Geometry]]] = {}
        for source, makers in MAKERS.get(brand, {}).items():
            entries: list[tuple[sources.Sheet, Geometry]] = []
            for maker in makers:
                for sheet in self.by_key.get((source, maker, code), []):
                    geometry = geometry_of(sheet, roll=(brand == "Brother"))
                    if geometry is None:
                        continue
                    if any(geometry.close_to(other) and s.name == sheet.name for s, other in entries):
                        continue
                    entries.append((sheet, geometry))
            if entries:
                found[source] = entries
        return found


def narrow_by_keywords(identifier: str, entries):
    """Keeps the entries whose names share the identifier's distinguishing words, when that decides."""
    words = [w for w in KEYWORDS if w in identifier.lower()]
    if words:
        kept = [(s, g) for s, g in entries if all(w in s.name.lower() for w in words)]
        if kept:
            entries = kept
    else:
        kept = [(s, g) for s, g in entries if not any(w in s.name.lower() for w in KEYWORDS)]
        if kept:
            entries = kept
    return entries


def single_layout(identifier: str, source: str, entries):
    """The one layout a database gives for a product, or None when its entries disagree."""
    entries = narrow_by_keywords(identifier, entries)
    first_sheet, first = entries[0]
    if all(first.close_to(g) for _, g in entries[1:]):
        return first_sheet, first
    return None


def preferred_source(geometry: Geometry) -> str:
    # Makers publish Letter sheets in inches and A4 sheets in millimetres; each database records the one
    # family in its own native unit: gLabels in inches for US sheets, LibreOffice in 1/100 mm for metric ones.
    return "glabels" if geometry.paper == "Letter" else "libreoffice"


def choose_published(row: Row, library: Library, choices: dict[str, list[str]]):
    """(sheet, geometry, note) from the published sources, or None when the product is to be supplied."""
    candidates = library.candidates(row.identifier, row.brand)
    choice = choices.get(row.identifier)
    if choice is not None:
        pick, reason = choice
        if pick == "none":
            return None
        source, _, name = pick.partition(":")
        if source not in candidates:
            raise BuildError(f"choices.tsv: no {source} entry for {row.identifier!r}")
        entries = candidates[source]
        if name:
            entries = [(s, g) for s, g in entries if f"{s.maker}:{s.name}" == name]
            if not entries:
                raise BuildError(f"choices.tsv: no entry {pick!r} for {row.identifier!r}")
        chosen = single_layout(row.identifier, source, entries)
        if chosen is None:
            raise BuildError(f"choices.tsv: {pick!r} is still ambiguous for {row.identifier!r}")
        return chosen[0], chosen[1], f"decided in choices.tsv: {reason}"
    if not candidates:
        return None
    layouts = {}
    for source, entries in candidates.items():
        chosen = single_layout(row.identifier, source, entries)
        if chosen is None:
            names = "; ".join(f"{s.maker}:{s.name}" for s, _ in entries)
            raise BuildError(f"{row.identifier!r}: {source} has several layouts ({names}); decide in choices.tsv")
        layouts[source] = chosen
    if len(layouts) == 1:
        (source, (sheet, geometry)), = layouts.items()
        return sheet, geometry, f"only {source}"
    lo_sheet, lo = layouts["libreoffice"]
    gl_sheet, gl = layouts["glabels"]
    if lo.paper != gl.paper:
        raise BuildError(f"{row.identifier!r}: the databases disagree on the paper; decide in choices.tsv")
    source = preferred_source(lo)
    sheet, geometry = layouts[source]
    agreement = "both agree" if lo.close_to(gl) else "databases differ"
    return sheet, geometry, f"{agreement}; {source} by paper"


# ----------------------------------------------------------------------------------------------------------
# Supplied layouts

_LAYOUT = re.compile(
    r"^(?P<paper>A4|Letter) (?P<rows>\d+)x(?P<cols>\d+) (?P<w>[\d.]+)x(?P<h>[\d.]+)(?P<unit>mm|in)"
    r"(?: gap (?P<gx>[\d.]+)x(?P<gy>[\d.]+))?(?: margin (?P<ml>[\d.]+)x(?P<mt>[\d.]+))?$")
_ROLL = re.compile(r"^roll (?P<w>[\d.]+)x(?P<h>[\d.]+)(?P<unit>mm|in)$")


def sibling_geometry(reference: str, library: Library) -> Geometry:
    """The published layout of another product: "like <source>:<maker>:<code>[:<name>]"."""
    parts = reference.split(":", 3)
    if len(parts) < 3:
        raise BuildError(f"supplied.tsv: unreadable reference {reference!r}")
    source, maker, code = parts[:3]
    entries = []
    for sheet in library.by_key.get((source, maker, normalised_code(code)), []):
        if len(parts) == 4 and sheet.name != parts[3]:
            continue
        geometry = geometry_of(sheet, roll=False)
        if geometry is not None:
            entries.append((sheet, geometry))
    if not entries or not all(entries[0][1].close_to(g) for _, g in entries[1:]):
        raise BuildError(f"supplied.tsv: {reference!r} names no single published layout")
    return entries[0][1]


def supplied_geometry(layout: str, library: Library) -> Geometry:
    """A layout written as "<paper> <rows>x<cols> <w>x<h><unit> [gap <x>x<y>] [margin <left>x<top>]",
    lengths in the unit given; without margins the grid is centred on the sheet. Rolls: "roll <w>x<h><unit>".
    "like <source>:<maker>:<code>[:<name>]" takes the published layout of a sibling product."""
    if layout.startswith("like "):
        return sibling_geometry(layout[len("like "):], library)
    roll = _ROLL.match(layout)
    if roll:
        scale = 25.4 if roll.group("unit") == "in" else 1.0
        w, h = float(roll.group("w")) * scale, float(roll.group("h")) * scale
        return Geometry("roll", w, h, w, h, 0.0, 0.0, 1, 1, 0.0, 0.0)
    match = _LAYOUT.match(layout)
    if not match:
        raise BuildError(f"supplied.tsv: unreadable layout {layout!r}")
    scale = 25.4 if match.group("unit") == "in" else 1.0
    paper = match.group("paper")
    page_w, page_h = PAPERS[paper]
    rows, cols = int(match.group("rows")), int(match.group("cols"))
    w, h = float(match.group("w")) * scale, float(match.group("h")) * scale
    gx = float(match.group("gx") or 0) * scale
    gy = float(match.group("gy") or 0) * scale
    extent_x = cols * w + (cols - 1) * gx
    extent_y = rows * h + (rows - 1) * gy
    if match.group("ml") is not None:
        left, top = float(match.group("ml")) * scale, float(match.group("mt")) * scale
    else:
        left, top = (page_w - extent_x) / 2, (page_h - extent_y) / 2
    if left < -1e-9 or top < -1e-9:
        raise BuildError(f"supplied.tsv: {layout!r} does not fit its sheet")
    return Geometry(paper, page_w, page_h, w, h, gx, gy, rows, cols, max(left, 0.0), max(top, 0.0))


# ----------------------------------------------------------------------------------------------------------
# Cells


def inches(mm: float, rounding=ROUND_HALF_UP) -> Decimal:
    return (Decimal(repr(mm)) / Decimal("25.4")).quantize(Decimal("0.001"), rounding=rounding)


def roll_inches(mm: float) -> str:
    value = (Decimal(repr(mm)) / Decimal("25.4")).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
    return format(value.normalize(), "f")


def _fit_axis(page: Decimal, count: int, size_mm: float, gap_mm: float, margin_mm: float):
    """Label size, gap and margin along one axis, in inches with three decimals. Rounding each length on its
    own can push a grid that fits its sheet (labels tiling a sheet edge to edge, say) a thousandth or three
    past the edge: the margin gives that back first, then the label and the gap are rounded down."""
    size, gap, margin = inches(size_mm), inches(gap_mm), inches(margin_mm)

    def over():
        return margin + count * size + (count - 1) * gap - page

    if over() > 0:
        margin = max(Decimal("0.000"), margin - over())
    if over() > 0:
        size = inches(size_mm, ROUND_DOWN)
    if over() > 0:
        gap = inches(gap_mm, ROUND_DOWN)
    return size, gap, margin


def fitted(geometry: Geometry) -> list[Decimal]:
    """Page, label, gaps and margins in inches with three decimals."""
    page_w, page_h = inches(geometry.page_width), inches(geometry.page_height)
    label_w, gap_x, left = _fit_axis(page_w, geometry.columns, geometry.label_width, geometry.gap_x, geometry.left)
    label_h, gap_y, top = _fit_axis(page_h, geometry.rows, geometry.label_height, geometry.gap_y, geometry.top)
    return [page_w, page_h, label_w, label_h, gap_x, gap_y, left, top]


# Brother's names for its die-cut rolls; the part number alone says nothing about the label.
ROLL_NAMES = {
    "DK 1201": "Standard Address Label",
    "DK 1202": "Shipping Label",
    "DK 1203": "File Folder Label",
    "DK 1204": "Multi Purpose Label",
    "DK 1207": "CD/DVD Label",
    "DK 1208": "Large Address Label",
    "DK 1209": "Small Address Label",
    "DK 1218": "Round Label",
    "DK 1219": "Round Label",
}


# The identifiers were made from the products' names by leaving out the word "Label": a trailing blank, a
# double blank or a lone "s" shows where it stood. The description puts it back.
def product_name(identifier: str, category: str, brand: str) -> str:
    if identifier in ROLL_NAMES:
        return ROLL_NAMES[identifier]
    if brand in ("Standard", "Formtec"):
        rest = identifier.split(" ", 2)[2] if identifier.count(" ") >= 2 else ""
    elif brand == "HP":
        rest = identifier.split(" - ", 1)[1] if " - " in identifier else ""
    else:
        rest = identifier.split(" ", 1)[1] if " " in identifier else ""
    had_trailing_blank = rest.endswith(" ")
    rest = re.sub(r"(?<=\S)  (?=\S)", " Label ", rest)
    rest = re.sub(r"(?:(?<=\s)|^)s(?=\s|$)", "Labels", rest)
    rest = rest.strip()
    if rest.startswith("- "):
        rest = "Label " + rest
    if category == "Labels":
        if had_trailing_blank or not re.search(r"\bLabels?\b", rest):
            rest = (rest + " Label").strip()
    return rest or "Label"


def description(row: Row, geometry: Geometry) -> str:
    name = product_name(row.identifier, row.category, row.brand)
    if geometry.paper == "roll":
        name += " Roll"
    else:
        name += f" ({geometry.paper})"
    return f"{name} - {geometry.rows}x{geometry.columns}"


# Letter sheets that the table has always listed with the A4 media text; documents made on them carry it, and
# nothing tests the media of a sheet but the roll values, so it stays.
A4_MEDIA_LETTER_SHEETS = {"5371 Business Card", "5372 Business Card", "5376 Business Card", "5377 Business Card"}


def cells_for(row: Row, geometry: Geometry, description_text: str) -> list[str]:
    if geometry.paper == "roll":
        w, h = roll_inches(geometry.label_width), roll_inches(geometry.label_height)
        return [row.identifier, row.category, row.brand, description_text, ROLL_MEDIA, w, h, w, h, "0", "0",
                "1", "1", "0", "0"]
    values = [format(v, "f") for v in fitted(geometry)]
    page_w, page_h, label_w, label_h, gap_x, gap_y, left, top = values
    media = MEDIA["A4"] if row.identifier in A4_MEDIA_LETTER_SHEETS else MEDIA[geometry.paper]
    return [row.identifier, row.category, row.brand, description_text, media, page_w, page_h,
            label_w, label_h, gap_x, gap_y, str(geometry.rows), str(geometry.columns), left, top]


# ----------------------------------------------------------------------------------------------------------
# Checks of the finished table


def check(rows: list[Row]) -> list[str]:
    problems = []
    table = [r.cells for r in rows]
    if len(table) != 939:
        problems.append(f"{len(table)} rows")
    media = collections.Counter(c[4] for c in table)
    expected_media = {"iso-a4": 650, "iso-letter": 253, "unknown": 24, "diecutroll-portrait": 9, "": 2,
                      "iso-legal": 1}
    if media != expected_media:
        problems.append(f"media counts {dict(media)}")
    pages = collections.Counter((c[5], c[6]) for c in table)
    if pages[("8.268", "11.693")] != 645 or pages[("8.500", "11.000")] != 257:
        problems.append(f"A4 pages {pages[('8.268', '11.693')]}, Letter pages {pages[('8.500', '11.000')]}")
    columns_ten = [c[0] for c in table if c[12] == "10"]
    if columns_ten != ["4730 Ink Jet & Laser"]:
        problems.append(f"ten-column sheets {columns_ten}")
    most = max(int(c[11]) * int(c[12]) for c in table)
    if most != 270:
        problems.append(f"most labels on a sheet {most}")
    most_rows = sorted(c[0] for c in table if int(c[11]) == max(int(d[11]) for d in table))
    if most_rows != ["8843 Ink jet ", "8848 Ink jet "]:
        problems.append(f"sheets with the most rows {most_rows}")
    wide = tall = 0
    for r in rows:
        c = r.cells
        suffix = f" - {c[11]}x{c[12]}"
        if not c[3].endswith(suffix):
            problems.append(f"row {r.index}: description {c[3]!r} does not end in {suffix!r}")
        if not all(ch.isascii() for cell in c for ch in cell):
            problems.append(f"row {r.index}: not ASCII")
        lengths = [c[i] for i in (5, 6, 7, 8, 9, 10, 13, 14)]
        pattern = r"^\d+(\.\d{1,2})?$" if c[4] == ROLL_MEDIA else r"^\d+\.\d{3}$"
        if not all(re.match(pattern, v) for v in lengths):
            problems.append(f"row {r.index}: number form {lengths}")
        if int(c[11]) < 1 or int(c[12]) < 1:
            problems.append(f"row {r.index}: empty grid")
        page_w, page_h, lw, lh, gx, gy, left, top = (Decimal(c[i]) for i in (5, 6, 7, 8, 9, 10, 13, 14))
        rows_n, cols_n = int(c[11]), int(c[12])
        over_x = left + cols_n * lw + (cols_n - 1) * gx - page_w
        over_y = top + rows_n * lh + (rows_n - 1) * gy - page_h
        if over_x > 0:
            wide += 1
            if over_x > Decimal("0.003"):
                problems.append(f"row {r.index}: grid {over_x} in wider than its page")
        if over_y > 0 and r.identifier != "2291 Laser Self Adhesive ":
            tall += 1
            if over_y > Decimal("0.002"):
                problems.append(f"row {r.index}: grid {over_y} in taller than its page")
    if wide > 5 or tall > 3:
        problems.append(f"{wide} grids past the page width, {tall} past the height")
    return problems


# ----------------------------------------------------------------------------------------------------------


def build(args) -> int:
    products = read_tsv("products.tsv", 3)
    fixed = {int(cells[0]): cells[1:] for cells in read_tsv("fixed-rows.tsv", 16)}
    choices = keyed("choices.tsv", 3)
    supplied = keyed("supplied.tsv", 3)
    library = Library(sources.read_libreoffice(args.libreoffice) + sources.read_glabels(args.glabels))

    rows = [Row(i, *cells) for i, cells in enumerate(products)]
    used_choices, used_supplied = set(), set()
    problems = []
    for row in rows:
        if row.index in fixed:
            cells = fixed[row.index]
            if cells[:3] != [row.identifier, row.category, row.brand]:
                problems.append(f"fixed row {row.index} does not match products.tsv")
            row.cells, row.origin = cells, "fixed"
            continue
        try:
            published = choose_published(row, library, choices)
        except BuildError as error:
            problems.append(str(error))
            continue
        if row.identifier in choices:
            used_choices.add(row.identifier)
        if published is not None:
            if row.identifier in supplied:
                problems.append(f"supplied.tsv: {row.identifier!r} has a published layout")
            sheet, geometry, note = published
            row.cells = cells_for(row, geometry, description(row, geometry))
            row.origin, row.note = "published", f"{sheet.where()} ({sheet.name}); {note}"
            continue
        if row.identifier not in supplied:
            problems.append(f"{row.identifier!r} (row {row.index}) has neither a published nor a supplied layout")
            continue
        used_supplied.add(row.identifier)
        layout, basis = supplied[row.identifier]
        row.origin, row.note = "supplied", basis
        try:
            geometry = supplied_geometry(layout, library)
        except BuildError as error:
            problems.append(str(error))
            continue
        row.cells = cells_for(row, geometry, description(row, geometry))
    for name, used, table in (("choices.tsv", used_choices, choices), ("supplied.tsv", used_supplied, supplied)):
        for identifier in table:
            if identifier not in used:
                problems.append(f"{name}: {identifier!r} is not used")
    if not problems:
        problems = check(rows)
    if problems:
        for problem in problems:
            print(problem, file=sys.stderr)
        return 1

    with open(args.output, "w", encoding="ascii", newline="\n") as handle:
        for row in rows:
            handle.write("\t".join(row.cells) + "\n")
    with open(os.path.join(HERE, "published-rows.tsv"), "w", encoding="utf-8", newline="\n") as handle:
        handle.write("# row\tidentifier\tsource entry (its own name) and how it was chosen\n")
        for row in rows:
            if row.origin == "published":
                handle.write(f"{row.index}\t{row.identifier}\t{row.note}\n")
    origins = collections.Counter(r.origin for r in rows)
    print(f"wrote {args.output}: {len(rows)} rows, {dict(origins)}")
    return 0


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--libreoffice", default=sources.LIBREOFFICE_LABELS)
    parser.add_argument("--glabels", default=sources.GLABELS_TEMPLATES)
    parser.add_argument("--output", default=TABLE)
    try:
        return build(parser.parse_args())
    except BuildError as error:
        print(error, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
