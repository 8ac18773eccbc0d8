#!/usr/bin/python3
"""Writes a large one-sheet workbook for bench_spreadsheet with a real producer, so that the reader is measured
on the layouts those programs write.

Usage: make_bench_workbook.py PRODUCER OUT.xlsx ROWS COLUMNS
       make_bench_workbook.py relative_copy IN.xlsx OUT.xlsx
  xlsxwriter            shared-string table, rows with spans, a dimension element
  xlsxwriter_streaming  xlsxwriter's constant_memory mode: inline strings
  openpyxl_streaming    openpyxl's write_only mode: inline strings, no spans, no dimension element

relative_copy copies a workbook with its sheets' relationship targets made relative ("/xl/worksheets/..."
becomes "worksheets/..."), the same package for a reader that does not follow absolute targets.

The cells: a header row, then numbers, texts of their own per cell, repeated texts and dates by column.
"""

import datetime
import sys

CITIES = ["Zürich", "København", "Kraków", "Αθήνα", "東京", "São Paulo", "Reykjavík", "Québec", "İzmir", "Łódź"]


def value(r, c):
    if r == 1:
        return "Column %d" % c
    kind = c % 4
    if kind == 1:
        return r * 7 + c
    if kind == 2:
        return "Customer %06d-%d" % (r, c)
    if kind == 3:
        return CITIES[(r + c) % len(CITIES)]
    return datetime.date(2000, 1, 1) + datetime.timedelta(days=r % 3000)


def with_xlsxwriter(out, rows, columns, streaming):
    import xlsxwriter
    workbook = xlsxwriter.Workbook(out, {"constant_memory": streaming})
    dates = workbook.add_format({"num_format": "yyyy-mm-dd"})
    sheet = workbook.add_worksheet("Data")
    for r in range(1, rows + 1):
        for c in range(1, columns + 1):
            v = value(r, c)
            if isinstance(v, datetime.date):
                sheet.write_datetime(r - 1, c - 1, datetime.datetime.combine(v, datetime.time()), dates)
            elif isinstance(v, str):
                sheet.write_string(r - 1, c - 1, v)
            else:
                sheet.write_number(r - 1, c - 1, v)
    workbook.close()


def with_openpyxl(out, rows, columns):
    import openpyxl
    workbook = openpyxl.Workbook(write_only=True)
    sheet = workbook.create_sheet("Data")
    for r in range(1, rows + 1):
        sheet.append([value(r, c) for c in range(1, columns + 1)])
    workbook.save(out)


def relative_copy(source, out):
    import zipfile
    with zipfile.ZipFile(source) as original, zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as copy:
        for entry in original.infolist():
            data = original.read(entry.filename)
            if entry.filename == "xl/_rels/workbook.xml.rels":
                data = data.replace(b'Target="/xl/', b'Target="')
            copy.writestr(entry, data)


def main():
    if sys.argv[1] == "relative_copy":
        relative_copy(sys.argv[2], sys.argv[3])
        return
    producer, out, rows, columns = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    if producer == "xlsxwriter":
        with_xlsxwriter(out, rows, columns, False)
    elif producer == "xlsxwriter_streaming":
        with_xlsxwriter(out, rows, columns, True)
    elif producer == "openpyxl_streaming":
        with_openpyxl(out, rows, columns)
    else:
        sys.exit("unknown producer " + producer)


if __name__ == "__main__":
    main()
