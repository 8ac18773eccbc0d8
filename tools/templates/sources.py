"""Readers for the two published label databases that the table builder draws on.

Both are read into `Sheet` records in millimetres, with the label pitch (distance from one label's start to
the next) rather than the gap, because that is what both databases store.

- labels.xml of LibreOffice (Debian package libreoffice-common): one `measure` string per label,
  "S|C;hdist;vdist;width;height;left;upper;cols;rows;pagewidth;pageheight" in 1/100 mm.
- the template files of gLabels (Debian package glabels-data): lengths with a unit suffix ("in", "mm",
  "cm", "pt") or none (points); paper sizes by name from paper-sizes.xml; templates that only name an
  equivalent part ("equiv") share that part's geometry.
"""

from __future__ import annotations

import dataclasses
import os
import re
import xml.etree.ElementTree as ET

LIBREOFFICE_LABELS = "/usr/lib/libreoffice/share/labels/labels.xml"
GLABELS_TEMPLATES = "/usr/share/libglabels-3.0/templates"

MM_PER_INCH = 25.4
MM_PER_POINT = 25.4 / 72.0


@dataclasses.dataclass
class Sheet:
    source: str  # "libreoffice" or "glabels"
    maker: str  # the database's own maker name
    code: str  # part number as the database writes it
    name: str  # the database's description of the product
    page_width: float
    page_height: float
    label_width: float
    label_height: float
    pitch_x: float  # start of one column to the start of the next; 0 with one column
    pitch_y: float
    left: float
    top: float
    columns: int
    rows: int
    continuous: bool = False  # a roll rather than a sheet
    shape: str = "rectangle"

    def gap_x(self) -> float:
        return self.pitch_x - self.label_width if self.columns > 1 else 0.0

    def gap_y(self) -> float:
        return self.pitch_y - self.label_height if self.rows > 1 else 0.0

    def where(self) -> str:
        return f"{self.source}:{self.maker}:{self.code}"


def read_libreoffice(path: str = LIBREOFFICE_LABELS) -> list[Sheet]:
    sheets: list[Sheet] = []
    root = ET.parse(path).getroot()
    for maker in root.findall("manufacturer"):
        for label in maker.findall("label"):
            name = (label.findtext("name") or "").strip()
            fields = (label.findtext("measure") or "").strip().split(";")
            if len(fields) != 11:
                continue
            kind = fields[0]
            hdist, vdist, width, height, left, upper = (int(v) / 100.0 for v in fields[1:7])
            cols, rows = int(fields[7]), int(fields[8])
            pw, ph = int(fields[9]) / 100.0, int(fields[10]) / 100.0
            code = name.split(" ", 1)[0]
            sheets.append(Sheet("libreoffice", maker.get("name", ""), code, name, pw, ph, width, height,
                                hdist, vdist, left, upper, cols, rows, continuous=(kind == "C")))
    return sheets


_LENGTH = re.compile(r"^\s*([-+]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][-+]?[0-9]+)?)\s*(in|mm|cm|pt)?\s*$")


def glabels_length(text: str | None) -> float:
    """A gLabels length in millimetres; a bare number is in points."""
    if text is None or not text.strip():
        return 0.0
    match = _LENGTH.match(text)
    if not match:
        raise ValueError(f"unreadable gLabels length {text!r}")
    value = float(match.group(1))
    unit = match.group(2) or "pt"
    return value * {"in": MM_PER_INCH, "mm": 1.0, "cm": 10.0, "pt": MM_PER_POINT}[unit]


def _parse_plain(path: str) -> ET.Element:
    """Parses an XML file and drops the namespaces, which only some of the gLabels files declare."""
    root = ET.parse(path).getroot()
    for element in root.iter():
        if isinstance(element.tag, str) and element.tag.startswith("{"):
            element.tag = element.tag.split("}", 1)[1]
    return root


def _glabels_paper_sizes(folder: str) -> dict[str, tuple[float, float]]:
    sizes = {}
    root = _parse_plain(os.path.join(folder, "paper-sizes.xml"))
    for paper in root.findall("Paper-size"):
        sizes[paper.get("id")] = (glabels_length(paper.get("width")), glabels_length(paper.get("height")))
    return sizes


def _glabels_frame(template: ET.Element):
    """The first label frame of a template and its kind, or (None, None)."""
    for child in template:
        if child.tag.startswith("Label-"):
            return child, child.tag[len("Label-"):]
    return None, None


def _glabels_sheet(template: ET.Element, papers: dict[str, tuple[float, float]], brand: str, part: str,
                   description: str) -> Sheet | None:
    frame, kind = _glabels_frame(template)
    if frame is None:
        return None
    if kind == "rectangle":
        width, height = glabels_length(frame.get("width")), glabels_length(frame.get("height"))
    elif kind == "round":
        width = height = 2 * glabels_length(frame.get("radius"))
    elif kind == "ellipse":
        width, height = glabels_length(frame.get("width")), glabels_length(frame.get("height"))
    elif kind == "cd":
        width = height = 2 * glabels_length(frame.get("radius"))
        if frame.get("width"):
            width = glabels_length(frame.get("width"))
        if frame.get("height"):
            height = glabels_length(frame.get("height"))
    else:
        return None
    layouts = frame.findall("Layout")
    if len(layouts) != 1:
        # Several layouts make a grid that one origin, one pitch and one count cannot describe.
        return None
    layout = layouts[0]
    size = template.get("size")
    if size == "Other" or size not in papers:
        page = (glabels_length(template.get("width")), glabels_length(template.get("height")))
    else:
        page = papers[size]
    return Sheet("glabels", brand, part, description, page[0], page[1], width, height,
                 glabels_length(layout.get("dx")), glabels_length(layout.get("dy")),
                 glabels_length(layout.get("x0")), glabels_length(layout.get("y0")),
                 int(layout.get("nx")), int(layout.get("ny")),
                 continuous=(size == "Other" and template.get("height") is None), shape=kind)


def read_glabels(folder: str = GLABELS_TEMPLATES) -> list[Sheet]:
    papers = _glabels_paper_sizes(folder)
    sheets: list[Sheet] = []
    by_part: dict[tuple[str, str], ET.Element] = {}
    equivalents: list[ET.Element] = []
    for file_name in sorted(os.listdir(folder)):
        if not file_name.endswith("-templates.xml"):
            continue
        root = _parse_plain(os.path.join(folder, file_name))
        for template in root.findall("Template"):
            brand, part = template.get("brand", ""), template.get("part", "")
            if template.get("equiv"):
                equivalents.append(template)
                continue
            by_part[(brand, part)] = template
            sheet = _glabels_sheet(template, papers, brand, part, template.get("_description", ""))
            if sheet:
                sheets.append(sheet)
    for template in equivalents:
        brand, part, equiv = template.get("brand", ""), template.get("part", ""), template.get("equiv")
        original = by_part.get((brand, equiv))
        if original is None:
            continue
        sheet = _glabels_sheet(original, papers, brand, part, original.get("_description", ""))
        if sheet:
            sheets.append(sheet)
    return sheets
