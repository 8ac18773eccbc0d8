#!/usr/bin/python3
"""Remakes the workbooks of the variable-data panel's tests in this folder, and expected.json.

  lo_csv.xlsx       LibreOffice Calc, headless, from labels.csv
  gn_csv.xlsx       gnumeric's ssconvert, from labels.csv
  op_sheets.xlsx    python3-openpyxl: three sheets, the third with texts longer than fifteen characters
  op_rid_second.xlsx python3-openpyxl, then the workbook's sheet list reordered so that the sheet of
                    relationship "rId1" is listed second
  labels30.xlsx     python3-openpyxl: a header row and 30 rows of label data (the end-to-end test)
  op_damaged_second.xlsx python3-openpyxl: two sheets, then the second sheet's first cell written twice (a
                    worksheet that cannot be read; the first reads)

expected.json holds, per workbook, its sheets in list order and per sheet every row as openpyxl reads it, each
cell as text ("" for none). Needs /usr/bin/python3 with openpyxl, LibreOffice (soffice) and gnumeric
(ssconvert); these make fixtures only and are not needed to build or test.
"""

import csv
import json
import re
import shutil
import subprocess
import tempfile
import zipfile
from pathlib import Path

import openpyxl

HERE = Path(__file__).resolve().parent

CSV_ROWS = [["Code", "Product name that is long", "Qty", "Shelf", "Note", "Sixth"]] + [
    [f"LBL-{n:04d}", f"Item number {n} of the batch", str(n * 3), f"S{n % 4}", "" if n % 5 else "check", f"x{n}"]
    for n in range(1, 13)
]


def text(value):
    if value is None:
        return ""
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def write_csv(path):
    with open(path, "w", newline="", encoding="utf-8") as f:
        csv.writer(f).writerows(CSV_ROWS)


def convert_with_libreoffice(source, target):
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(["soffice", "--headless", "--convert-to", "xlsx", "--outdir", out, str(source)],
                       check=True, stdout=subprocess.DEVNULL, env={"HOME": out, "PATH": "/usr/bin:/bin"})
        shutil.move(str(Path(out) / (source.stem + ".xlsx")), target)


def convert_with_gnumeric(source, target):
    subprocess.run(["ssconvert", str(source), str(target)], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def op_sheets(target):
    book = openpyxl.Workbook()
    first = book.active
    first.title = "First"
    for r in range(1, 8):
        first.append([f"F{r}A", f"F{r}B", f"F{r}C"])
    second = book.create_sheet("Second")
    second.append(["Serial", "City"])
    for r in range(1, 7):
        second.append([f"SN-{r:03d}", ["Oslo", "Lima", "Pune", "Kyiv", "Quito", "Hanoi"][r - 1]])
    third = book.create_sheet("Long texts")
    third.append(["A header of twenty chars", "", "Third"])
    third.append(["A value far longer than fifteen", "short", "also a rather long value"])
    book.save(target)


def op_rid_second(target):
    book = openpyxl.Workbook()
    one = book.active
    one.title = "Listed second"
    one.append(["rId1 sheet"])
    one.append(["from rId1"])
    two = book.create_sheet("Listed first")
    two.append(["Listed first sheet"])
    two.append(["from the first listed"])
    with tempfile.TemporaryDirectory() as tmp:
        plain = Path(tmp) / "plain.xlsx"
        book.save(plain)
        with zipfile.ZipFile(plain) as src, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as dst:
            for item in src.infolist():
                data = src.read(item.filename)
                if item.filename == "xl/workbook.xml":
                    xml = data.decode("utf-8")
                    sheets = re.findall(r"<sheet [^>]*/>", xml)
                    assert len(sheets) == 2, sheets
                    xml = xml.replace(sheets[0] + sheets[1], sheets[1] + sheets[0])
                    data = xml.encode("utf-8")
                dst.writestr(item, data)


def labels30(target):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Labels"
    sheet.append(["Code", "Name"])
    for n in range(1, 31):
        sheet.append([f"TW{n:04d}", f"Label {n}"])
    book.save(target)


def op_damaged_second(target):
    book = openpyxl.Workbook()
    first = book.active
    first.title = "Good"
    first.append(["Code", "Name"])
    for n in range(1, 4):
        first.append([f"G{n}", f"Good {n}"])
    second = book.create_sheet("Damaged")
    second.append(["Code", "Name"])
    second.append(["D1", "Damaged 1"])
    with tempfile.TemporaryDirectory() as tmp:
        plain = Path(tmp) / "plain.xlsx"
        book.save(plain)
        with zipfile.ZipFile(plain) as src, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as dst:
            for item in src.infolist():
                data = src.read(item.filename)
                if item.filename == "xl/worksheets/sheet2.xml":
                    xml = data.decode("utf-8")
                    cell = re.search(r'<c r="A1"[^>]*>.*?</c>', xml).group(0)
                    data = xml.replace(cell, cell + cell, 1).encode("utf-8")
                dst.writestr(item, data)


def expected(path):
    book = openpyxl.load_workbook(path, read_only=False)
    return {
        "sheets": book.sheetnames,
        "rows": {
            ws.title: [[text(c.value) for c in row] for row in ws.iter_rows()] for ws in book.worksheets
        },
    }


def main():
    with tempfile.TemporaryDirectory() as tmp:
        source = Path(tmp) / "labels.csv"
        write_csv(source)
        convert_with_libreoffice(source, HERE / "lo_csv.xlsx")
        convert_with_gnumeric(source, HERE / "gn_csv.xlsx")
    op_sheets(HERE / "op_sheets.xlsx")
    op_rid_second(HERE / "op_rid_second.xlsx")
    labels30(HERE / "labels30.xlsx")
    op_damaged_second(HERE / "op_damaged_second.xlsx")
    names = ["lo_csv.xlsx", "gn_csv.xlsx", "op_sheets.xlsx", "op_rid_second.xlsx", "labels30.xlsx"]
    with open(HERE / "expected.json", "w", encoding="utf-8") as f:
        json.dump({name: expected(HERE / name) for name in names}, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
