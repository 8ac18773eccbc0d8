#!/usr/bin/python3
"""Writes the source workbooks of the spreadsheet reader's fixtures and what a reader must find in them.

Run through make_fixtures.sh, which re-saves the workbooks with LibreOffice. Writes into the folder given
as the first argument:
  op_products.xlsx, op_many_rows.xlsx   workbooks written by openpyxl (inline strings, no row spans)
  rich.fods                             a flat OpenDocument sheet with formatted runs inside one cell
  expected.json                         per fixture, its sheets in workbook order with every cell's text
                                        in SpreadsheetML's stored form (numbers as written, dates as serial
                                        day numbers, booleans as 1 and 0)
"""

import datetime
import json
import sys
from pathlib import Path

import openpyxl
from openpyxl.utils import get_column_letter

EPOCH = datetime.date(1899, 12, 30)


def stored(value):
    """The text a SpreadsheetML cell stores for a value."""
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, datetime.date):
        return str((value - EPOCH).days)
    if isinstance(value, float):
        return "%d" % value if value.is_integer() else repr(value)
    return str(value)


# Sheets as {name: {(row, column): value}} with 1-based rows and columns; the order is the workbook's.
def products_sheets():
    products = {}
    rows = [
        ["Code", "Name", "Price", "Qty", "Added", "InStock", None, "Note"],
        ["A-100", "Crème brûlée", 2.5, 12, datetime.date(2024, 1, 15), True, None, "first"],
        ["A-101", "Ελληνικά γράμματα", 19.99, 0, datetime.date(2023, 12, 31), False, None, None],
        ["00123", "日本語のテキスト", None, 7, None, True, None, "code kept as text"],
        ["B-7", "Emoji 🎉 and 𝄞", 1000000.25, -3, datetime.date(2000, 2, 29), None, None, "<&> \"quoted\" 'x'"],
        [None, None, None, None, None, None, None, None],
        ["C-1", "مرحبا", 0.1, 42, datetime.date(1999, 12, 31), True, None, "line one\nline two"],
        ["C-2", "  padded  ", 3.0, 1, datetime.date(2024, 6, 1), False, None, "A much longer note than fifteen characters"],
    ]
    for r, row in enumerate(rows, start=1):
        for c, value in enumerate(row, start=1):
            if value is not None:
                products[(r, c)] = value

    # A table that starts at B3: the first row element is row 3.
    offsets = {}
    for r in range(3, 9):
        for c in range(2, 5):
            offsets[(r, c)] = "Header %d" % c if r == 3 else (r * 100 + c)

    wide = {}
    for r in range(1, 4):
        for c in range(1, 31):
            wide[(r, c)] = "%s%d" % (get_column_letter(c), r) if r == 1 else r * 1000 + c

    return [("Products", products), ("Offsets", offsets), ("Empty", {}), ("Wide", wide)]


def many_rows_sheets():
    cells = {(1, 1): "ID", (1, 2): "Item", (1, 3): "Weight"}
    for i in range(1, 701):
        cells[(i + 1, 1)] = i
        cells[(i + 1, 2)] = "Item %04d" % i
        cells[(i + 1, 3)] = i * 0.25
    return [("Rows", cells)]


def rich_sheets():
    return [("Rich", {(1, 1): "Plain bold end", (1, 2): "Zürich", (2, 1): "second"})]


def write_openpyxl(path, sheets):
    workbook = openpyxl.Workbook()
    workbook.remove(workbook.active)
    for name, cells in sheets:
        sheet = workbook.create_sheet(name)
        for (r, c), value in cells.items():
            sheet.cell(row=r, column=c, value=value)
    workbook.save(path)


def write_rich_fods(path):
    """One cell with three runs, the middle one bold: written as a spreadsheet of formatted text."""
    path.write_text(
        """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<style:style style:name="T1" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
</office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name="Rich">
<table:table-row>
<table:table-cell office:value-type="string"><text:p>Plain <text:span text:style-name="T1">bold</text:span> end</text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>Z<text:span text:style-name="T1">ü</text:span>rich</text:p></table:table-cell>
</table:table-row>
<table:table-row>
<table:table-cell office:value-type="string"><text:p>second</text:p></table:table-cell>
</table:table-row>
</table:table></office:spreadsheet></office:body></office:document>
""",
        encoding="utf-8",
    )


def expected(sheets):
    return {
        "sheets": [
            {
                "name": name,
                "cells": {"%s%d" % (get_column_letter(c), r): stored(v) for (r, c), v in sorted(cells.items())},
            }
            for name, cells in sheets
        ]
    }


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    write_openpyxl(out / "op_products.xlsx", products_sheets())
    write_openpyxl(out / "op_many_rows.xlsx", many_rows_sheets())
    write_rich_fods(out / "rich.fods")
    fixtures = {
        "products": expected(products_sheets()),
        "many_rows": expected(many_rows_sheets()),
        "rich": expected(rich_sheets()),
    }
    (out / "expected.json").write_text(json.dumps(fixtures, ensure_ascii=False, separators=(",", ":")) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
