#!/usr/bin/python3
"""Writes the workbook fixtures of the document tests that no spreadsheet program would write.

  zip_bomb.xlsx   a workbook whose one worksheet inflates to 200 MiB of spaces (about 200 KiB deflated)

Run from this folder: /usr/bin/python3 make_fixtures.py
"""
import zipfile

WORKBOOK = (b'<?xml version="1.0" encoding="UTF-8"?>'
            b'<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            b'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
            b'<sheets><sheet name="Bomb" sheetId="1" r:id="rId1"/></sheets></workbook>')


def main():
    with zipfile.ZipFile("zip_bomb.xlsx", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        archive.writestr("xl/workbook.xml", WORKBOOK)
        with archive.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as sheet:
            sheet.write(b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>')
            block = b" " * (1 << 20)
            for _ in range(200):
                sheet.write(block)
            sheet.write(b"</sheetData></worksheet>")


if __name__ == "__main__":
    main()
