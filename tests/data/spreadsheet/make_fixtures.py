#!/usr/bin/python3
"""Remakes the workbook fixtures of the spreadsheet reader's tests in this folder, and expected.json.

Every workbook is written by a real producer from the source data below:
  op_normal.xlsx, op_write_only.xlsx     python3-openpyxl (inline strings, no spans; write_only: no dimension,
                                         empty leading rows)
  xw_normal.xlsx, xw_constant_memory.xlsx python3-xlsxwriter (shared strings with spans; inline strings)
  lo_fods.xlsx, lo_fods.xlsm, lo_rich.xlsx LibreOffice Calc, headless, from flat OpenDocument sheets
                                         (shared strings, sheets from rId2 on)
  gn_ssconvert.xlsx                      gnumeric's ssconvert, from op_normal.xlsx (indented XML)
  excel_style.xlsx, excel_prefixed.xlsx  written here by hand in the markup Excel itself writes: phonetic runs,
                                         shared formulas, escapes, absolute targets, part names in other case,
                                         prefixed elements, rows and cells without references
  renamed_xls.xlsx, renamed_ods.xlsx     LibreOffice's legacy .xls and .ods, renamed as people do

expected.json holds per fixture its sheets in workbook order (name, the number of the first row element as
the file has it), and per sheet name every cell: text as a string, a number as a number (dates as serial day
numbers), booleans as true/false.

Needs /usr/bin/python3 with openpyxl and xlsxwriter, LibreOffice (soffice) and gnumeric (ssconvert); these
make fixtures only and are not needed to build or test.
"""

import datetime
import json
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path
from xml.sax.saxutils import escape

import openpyxl
import xlsxwriter
from openpyxl.utils import get_column_letter

HERE = Path(__file__).resolve().parent
EPOCH = datetime.date(1899, 12, 30)
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"


# Sheets as (name, {(row, column): value}) with 1-based rows and columns, in workbook order.
def common_sheets(tab="tab\there", products_name="Products"):
    products = {}
    rows = [
        ["Code", "Name", "Price", "Qty", "Added", "InStock", None, "Note"],
        ["A-100", "Crème brûlée", 2.5, 12, datetime.date(2024, 1, 15), True, None, "first"],
        ["A-101", "Ελληνικά γράμματα", 19.99, 0, datetime.date(2023, 12, 31), False, None, None],
        ["00123", "日本語のテキスト", None, 7, None, True, None, "code kept as text"],
        ["B-7", "Emoji 🎉 and 𝄞", 1000000.25, -3, datetime.date(2000, 2, 29), None, None, "<&> \"quoted\" 'x'"],
        [None] * 8,
        ["C-1", "مرحبا", 0.1, 42, datetime.date(1999, 12, 31), True, None, "line one\nline two"],
        ["C-2", "  padded  ", 3.0, 1, datetime.date(2024, 6, 1), False, None, "A much longer note than fifteen characters"],
        ["C-3", tab, 1.5e-7, 123456789, datetime.date(1970, 1, 1), None, None, "x_y_z"],
    ]
    for r, row in enumerate(rows, start=1):
        for c, value in enumerate(row, start=1):
            if value is not None:
                products[(r, c)] = value

    offsets = {}  # a table that starts at B3
    for r in range(3, 9):
        for c in range(2, 5):
            offsets[(r, c)] = "Header %d" % c if r == 3 else (r * 100 + c)

    wide = {}
    for r in range(1, 4):
        for c in range(1, 31):
            wide[(r, c)] = "%s%d" % (get_column_letter(c), r) if r == 1 else r * 1000 + c

    many = {(1, 1): "ID", (1, 2): "Item", (1, 3): "Weight"}
    for i in range(1, 601):
        many[(i + 1, 1)] = i
        many[(i + 1, 2)] = "Item %04d" % i
        many[(i + 1, 3)] = i * 0.25

    return [(products_name, products), ("Offsets", offsets), ("Empty", {}), ("Wide", wide), ("Rows", many)]


# Texts that only some producers store faithfully.
def carriage_return_sheet():
    return ("Returns", {(1, 1): "a\r\nb", (1, 2): "cr\ronly", (2, 1): "after"})


def escapes_sheet():
    return ("Escapes", {
        (1, 1): "literal _x000D_ kept", (1, 2): "under_x005F_score", (1, 3): "_x0041_",
        (2, 1): "ctl\x01x", (2, 2): "a\r\nb", (2, 3): "unit\x1fsep",
        (3, 1): "plain",
    })


def lo_escapes_sheet():
    return ("Underscores", {(1, 1): "literal _x000D_ kept", (1, 2): "under_x005F_score", (2, 1): "_x0041_"})


def rich_sheets():
    return [("Rich", {(1, 1): "Plain bold end", (1, 2): "Zürich", (2, 1): "second"})]


def write_openpyxl(path, sheets, write_only=False):
    workbook = openpyxl.Workbook(write_only=write_only)
    if not write_only:
        workbook.remove(workbook.active)
    for name, cells in sheets:
        sheet = workbook.create_sheet(name)
        if write_only:
            last_row = max((r for r, _ in cells), default=0)
            last_column = max((c for _, c in cells), default=0)
            for r in range(1, last_row + 1):
                sheet.append([cells.get((r, c)) for c in range(1, last_column + 1)])
        else:
            for (r, c), value in cells.items():
                sheet.cell(row=r, column=c, value=value)
    workbook.save(path)


def write_xlsxwriter(path, sheets, constant_memory=False):
    workbook = xlsxwriter.Workbook(str(path), {"constant_memory": constant_memory, "strings_to_numbers": False})
    date_format = workbook.add_format({"num_format": "yyyy-mm-dd"})
    for name, cells in sheets:
        sheet = workbook.add_worksheet(name)
        for (r, c), value in sorted(cells.items()):  # row by row, as constant_memory needs
            if isinstance(value, bool):
                sheet.write_boolean(r - 1, c - 1, value)
            elif isinstance(value, datetime.date):
                sheet.write_datetime(r - 1, c - 1, datetime.datetime.combine(value, datetime.time()), date_format)
            elif isinstance(value, (int, float)):
                sheet.write_number(r - 1, c - 1, value)
            else:
                sheet.write_string(r - 1, c - 1, value)
    workbook.close()


def odf_paragraphs(text):
    """A text as OpenDocument paragraphs, every blank and tab written out so none collapses."""
    paragraphs = []
    for line in text.split("\n"):
        body = escape(line).replace(" ", "<text:s/>").replace("\t", "<text:tab/>")
        paragraphs.append("<text:p>%s</text:p>" % body)
    return "".join(paragraphs)


def odf_cell(value):
    if value is None:
        return "<table:table-cell/>"
    if isinstance(value, bool):
        return ('<table:table-cell office:value-type="boolean" office:boolean-value="%s"><text:p>%s</text:p>'
                "</table:table-cell>" % (str(value).lower(), str(value).upper()))
    if isinstance(value, datetime.date):
        return ('<table:table-cell office:value-type="date" office:date-value="%s"><text:p>%s</text:p>'
                "</table:table-cell>" % (value.isoformat(), value.isoformat()))
    if isinstance(value, (int, float)):
        return ('<table:table-cell office:value-type="float" office:value="%r"><text:p>%r</text:p>'
                "</table:table-cell>" % (value, value))
    return '<table:table-cell office:value-type="string">%s</table:table-cell>' % odf_paragraphs(value)


def write_fods(path, sheets):
    tables = []
    for name, cells in sheets:
        last_row = max((r for r, _ in cells), default=0)
        last_column = max((c for _, c in cells), default=0)
        rows = []
        for r in range(1, last_row + 1):
            rows.append("<table:table-row>%s</table:table-row>"
                        % "".join(odf_cell(cells.get((r, c))) for c in range(1, last_column + 1)))
        if not rows:
            rows.append("<table:table-row><table:table-cell/></table:table-row>")
        tables.append('<table:table table:name="%s">%s</table:table>' % (escape(name), "".join(rows)))
    path.write_text(
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
        ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
        ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
        ' office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
        "<office:body><office:spreadsheet>%s</office:spreadsheet></office:body></office:document>\n" % "".join(tables),
        encoding="utf-8")


def write_rich_fods(path):
    """Cells with formatted runs, the middle one bold."""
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
        encoding="utf-8")


def soffice(source, filter_name, out_dir, profile):
    subprocess.run(["soffice", "-env:UserInstallation=file://%s" % profile, "--headless", "--convert-to", filter_name,
                    "--outdir", str(out_dir), str(source)], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    made = out_dir / (source.stem + "." + filter_name.split(":")[0])
    if not made.exists():
        sys.exit("LibreOffice did not convert %s" % source)
    return made


# Hand-written packages in the markup Excel writes.
CONTENT_TYPES = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                 '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                 '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                 '<Default Extension="xml" ContentType="application/xml"/></Types>')


def write_package(path, parts):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, text in parts:
            archive.writestr(name, text.encode("utf-8"))


def excel_style():
    """Shared strings with phonetic runs, rich runs and escapes; shared formulas; absolute targets; part
    names in another case than the relationships give; rows and cells without references."""
    sst = ('<sst xmlns="%s" count="6" uniqueCount="6">'
           '<si><t>Name</t></si>'
           '<si><t>東京</t><rPh sb="0" eb="2"><t>トウキョウ</t></rPh><phoneticPr fontId="1" type="noConversion"/></si>'
           '<si><r><rPr><b/><sz val="11"/></rPr><t>Bold</t></r><r><rPr><sz val="11"/></rPr>'
           '<t xml:space="preserve"> and plain</t></r></si>'
           '<si><t>line_x000D_\nbreak</t></si>'
           '<si><t>_x005F_x000D_ stays</t></si>'
           '<si><t>bell_x0007_ and _xD83D__xDE00_</t></si>'
           '</sst>') % MAIN
    sheet1 = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
              '<worksheet xmlns="%s" xmlns:r="%s" xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"'
              ' mc:Ignorable="x14ac" xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac">'
              '<dimension ref="A1:C6"/><sheetData>'
              '<row r="1" spans="1:3" x14ac:dyDescent="0.25"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>'
              '<c r="C1" t="inlineStr"><is><t>Total_x0009_sum</t></is></c></row>'
              '<row r="2" spans="1:3"><c r="A2" t="s"><v>2</v></c><c r="B2"><v>2</v></c>'
              '<c r="C2"><f t="shared" ref="C2:C5" si="0">B2*2</f><v>4</v></c></row>'
              '<row r="3" spans="1:3"><c r="A3" t="s"><v>3</v></c><c r="B3"><v>3</v></c>'
              '<c r="C3"><f t="shared" si="0"/><v>6</v></c></row>'
              '<row r="4" spans="1:3"><c r="A4" t="s"><v>4</v></c><c r="B4"><v>4</v></c>'
              '<c r="C4"><f t="shared" si="0"/><v>8</v></c></row>'
              '<row r="5" spans="1:3"><c r="A5" t="s"><v>5</v></c><c r="B5" t="e"><v>#DIV/0!</v></c>'
              '<c r="C5" t="str"><f>A1&amp;"!"</f><v>Name!</v></c></row>'
              '<row r="6" spans="1:3"><c r="A6" t="b"><v>0</v></c><c r="C6" t="inlineStr"><is><r><t>in</t></r>'
              '<r><rPr><i/></rPr><t>line</t></r><rPh sb="0" eb="1"><t>x</t></rPh></is></c></row>'
              '</sheetData></worksheet>') % (MAIN, REL)
    # A streaming writer's sheet: no references on rows or cells, a header row included.
    sheet2 = ('<worksheet xmlns="%s"><sheetData>'
              '<row><c t="inlineStr"><is><t>Code</t></is></c><c t="inlineStr"><is><t>Count</t></is></c></row>'
              '<row><c t="inlineStr"><is><t>first</t></is></c><c><v>1</v></c></row>'
              '<row><c t="inlineStr"><is><t>second</t></is></c><c r="C3"><v>3</v></c><c><v>4</v></c></row>'
              '<row r="6"><c><v>6</v></c></row>'
              '<row><c r="B7"><v>7</v></c><c><v>8</v></c></row>'
              '</sheetData></worksheet>') % MAIN
    workbook = ('<workbook xmlns="%s" xmlns:r="%s"><sheets>'
                '<sheet name="Excel" sheetId="1" r:id="rId1"/><sheet name="Stream" sheetId="2" r:id="rId7"/>'
                '</sheets></workbook>') % (MAIN, REL)
    rels = ('<Relationships xmlns="%s">'
            '<Relationship Id="rId1" Type="%s/worksheet" Target="/xl/worksheets/sheet1.xml"/>'
            '<Relationship Id="rId7" Type="%s/worksheet" Target="worksheets/Data%%20Two.xml"/>'
            '<Relationship Id="rId3" Type="%s/sharedStrings" Target="/xl/Strings.xml"/>'
            '</Relationships>') % (PKG, REL, REL, REL)
    parts = [("[Content_Types].xml", CONTENT_TYPES),
             ("_rels/.rels", '<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/officeDocument" '
                             'Target="xl/workbook.xml"/></Relationships>' % (PKG, REL)),
             ("XL/Workbook.xml", workbook), ("xl/_rels/workbook.xml.rels", rels),
             ("xl/WORKSHEETS/Sheet1.xml", sheet1), ("xl/worksheets/data two.xml", sheet2), ("xl/strings.xml", sst)]
    expected = [
        ("Excel", {(1, 1): "Name", (1, 2): "東京", (1, 3): "Total\tsum",
                   (2, 1): "Bold and plain", (2, 2): 2, (2, 3): 4,
                   (3, 1): "line\r\nbreak", (3, 2): 3, (3, 3): 6,
                   (4, 1): "_x000D_ stays", (4, 2): 4, (4, 3): 8,
                   (5, 1): "bell\x07 and 😀", (5, 2): "#DIV/0!", (5, 3): "Name!",
                   (6, 1): False, (6, 3): "inline"}),
        ("Stream", {(1, 1): "Code", (1, 2): "Count", (2, 1): "first", (2, 2): 1,
                    (3, 1): "second", (3, 3): 3, (3, 4): 4, (6, 1): 6, (7, 2): 7, (7, 3): 8}),
    ]
    return parts, expected


def excel_prefixed():
    """Every element with a prefix, as some libraries write SpreadsheetML."""
    workbook = ('<x:workbook xmlns:x="%s" xmlns:rel="%s"><x:sheets><x:sheet name="Prefixed" sheetId="1" rel:id="R1"/>'
                '</x:sheets></x:workbook>') % (MAIN, REL)
    sst = '<x:sst xmlns:x="%s"><x:si><x:t>shared</x:t></x:si><x:si><x:r><x:t>ru</x:t></x:r><x:r><x:t>ns</x:t></x:r></x:si></x:sst>' % MAIN
    sheet = ('<x:worksheet xmlns:x="%s"><x:sheetData>'
             '<x:row x:r="ignored" r="1" spans="1:2"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1" t="s"><x:v>1</x:v></x:c></x:row>'
             '<x:row r="2" spans="1:2"><x:c r="A2" t="inlineStr"><x:is><x:t>inline</x:t></x:is></x:c>'
             '<x:c r="B2"><x:v>2.5</x:v></x:c></x:row>'
             '</x:sheetData></x:worksheet>') % MAIN
    rels = ('<r:Relationships xmlns:r="%s"><r:Relationship Id="R1" Type="%s/worksheet" Target="sheets/s.xml"/>'
            '<r:Relationship Id="R2" Type="%s/sharedStrings" Target="sharedStrings.xml"/></r:Relationships>') % (PKG, REL, REL)
    parts = [("[Content_Types].xml", CONTENT_TYPES), ("xl/workbook.xml", workbook), ("xl/_rels/workbook.xml.rels", rels),
             ("xl/sheets/s.xml", sheet), ("xl/sharedStrings.xml", sst)]
    expected = [("Prefixed", {(1, 1): "shared", (1, 2): "runs", (2, 1): "inline", (2, 2): 2.5})]
    return parts, expected


def stored(value):
    if isinstance(value, bool):
        return value
    if isinstance(value, datetime.date):
        return (value - EPOCH).days
    return value


def first_row_numbers(path):
    """The number of each sheet's first row element as the file has it (None without rows), in workbook order:
    producers differ here (one writes empty leading rows)."""
    with zipfile.ZipFile(path) as archive:
        names = {name.lower(): name for name in archive.namelist()}
        workbook = archive.read(names["xl/workbook.xml"]).decode("utf-8")
        rels = archive.read(names["xl/_rels/workbook.xml.rels"]).decode("utf-8")
        targets = {}
        for tag in re.findall(r"<(?:\w+:)?Relationship\b[^>]*>", rels):
            targets[re.search(r'\bId="([^"]+)"', tag).group(1)] = re.search(r'\bTarget="([^"]+)"', tag).group(1)
        numbers = []
        for rid in re.findall(r'<(?:\w+:)?sheet [^>]*?\w+:id="([^"]+)"', workbook):
            target = targets[rid]
            part = target.lstrip("/") if target.startswith("/") else "xl/" + target
            sheet = archive.read(names[part.replace("%20", " ").lower()]).decode("utf-8")
            row = re.search(r"<(?:\w+:)?row\b([^>]*)>", sheet)
            number = re.search(r'\br="(\d+)"', row.group(1)) if row else None
            numbers.append(int(number.group(1)) if number else (1 if row else None))
        return numbers


def expected_of(path, sheets, cells_by_sheet):
    for name, cells in sheets:
        table = {"%s%d" % (get_column_letter(c), r): stored(v) for (r, c), v in sorted(cells.items())}
        if cells_by_sheet.setdefault(name, table) != table:
            sys.exit("two sheets named %s hold different cells" % name)
    return [{"name": name, "firstRow": first} for (name, _), first in zip(sheets, first_row_numbers(path))]


def main():
    out = HERE
    fixtures = {}
    cells_by_sheet = {}
    with tempfile.TemporaryDirectory() as work_dir:
        work = Path(work_dir)
        profile = work / "profile"
        common = common_sheets()

        def keep(name, made, sheets):
            if made != out / name:
                shutil.copyfile(made, out / name)
            fixtures[name] = expected_of(out / name, sheets, cells_by_sheet)

        op_sheets = common + [carriage_return_sheet()]
        write_openpyxl(out / "op_normal.xlsx", op_sheets)
        keep("op_normal.xlsx", out / "op_normal.xlsx", op_sheets)
        write_openpyxl(out / "op_write_only.xlsx", op_sheets, write_only=True)
        keep("op_write_only.xlsx", out / "op_write_only.xlsx", op_sheets)

        xw_sheets = common + [escapes_sheet()]
        write_xlsxwriter(out / "xw_normal.xlsx", xw_sheets)
        keep("xw_normal.xlsx", out / "xw_normal.xlsx", xw_sheets)
        write_xlsxwriter(out / "xw_constant_memory.xlsx", xw_sheets, constant_memory=True)
        keep("xw_constant_memory.xlsx", out / "xw_constant_memory.xlsx", xw_sheets)

        # LibreOffice drops a tab written into a flat OpenDocument cell, so its sheet has none.
        lo_sheets = common_sheets(tab="no tab here", products_name="Calc products") + [lo_escapes_sheet()]
        write_fods(work / "lo_fods.fods", lo_sheets)
        keep("lo_fods.xlsx", soffice(work / "lo_fods.fods", "xlsx", work / "out", profile), lo_sheets)
        keep("lo_fods.xlsm", soffice(work / "lo_fods.fods", "xlsm:Calc MS Excel 2007 VBA XML", work / "out", profile),
             lo_sheets)
        write_rich_fods(work / "lo_rich.fods")
        keep("lo_rich.xlsx", soffice(work / "lo_rich.fods", "xlsx", work / "out", profile), rich_sheets())

        write_openpyxl(work / "gn_source.xlsx", common)
        subprocess.run(["ssconvert", str(work / "gn_source.xlsx"), str(out / "gn_ssconvert.xlsx")], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        keep("gn_ssconvert.xlsx", out / "gn_ssconvert.xlsx", common)

        for name, make in (("excel_style.xlsx", excel_style), ("excel_prefixed.xlsx", excel_prefixed)):
            parts, sheets = make()
            write_package(out / name, parts)
            fixtures[name] = expected_of(out / name, sheets, cells_by_sheet)

        small = [("S", {(1, 1): "x"})]
        write_fods(work / "small.fods", small)
        shutil.copyfile(soffice(work / "small.fods", "xls:MS Excel 97", work / "out", profile), out / "renamed_xls.xlsx")
        shutil.copyfile(soffice(work / "small.fods", "ods", work / "out", profile), out / "renamed_ods.xlsx")

    (out / "expected.json").write_text(
        json.dumps({"fixtures": fixtures, "sheets": cells_by_sheet}, ensure_ascii=False, indent=0, sort_keys=True)
        + "\n", encoding="utf-8")
    for path in sorted(out.iterdir()):
        print("%8d %s" % (path.stat().st_size, path.name))


if __name__ == "__main__":
    main()
