#!/usr/bin/python3
"""Writes the seed corpora of the fuzz targets under corpus/. Run from anywhere; rerunning rewrites them."""

import os
import shutil
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SEP = b"\n--\n"


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def utf16(text):
    return text.encode("utf-16-le")


def png(width, height, alpha=False):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    channels = 4 if alpha else 3
    rows = b"".join(b"\0" + bytes((x * 40 + y * 7 + c * 90) % 256 for x in range(width) for c in range(channels))
                    for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"pHYs", struct.pack(">IIB", 11811, 11811, 1))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def bmp(width, height):
    stride = (width * 3 + 3) // 4 * 4
    pixels = b"".join(bytes((x * 50 + y) % 256 for x in range(width * 3)) + b"\0" * (stride - width * 3)
                      for y in range(height))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels


def crop_header(x, y, w, h, scale, save):
    return struct.pack("<HHHHB", x, y, w, h, (scale & 0x7F) | (0x80 if save else 0))


def main():
    shutil.rmtree(os.path.join(HERE, "corpus"), ignore_errors=True)

    with open(os.path.join(ROOT, "tests", "data", "document", "handwritten.labelxml"), "rb") as f:
        put("Document", "handwritten.labelxml", f.read())
    put("Document", "smallest.labelxml",
        "<Tagwright><Culture/><AppProperties><Internals/></AppProperties><PeopleList/></Tagwright>")

    # A document as the designer uses it: a picture object and background, a QR code and a text stepping
    # with a counter, a column of the embedded workbook, and contacts.
    import base64
    with open(os.path.join(ROOT, "tests", "data", "document", "handwritten.labelxml"), "rb") as f:
        handwritten = f.read().decode("utf-8")
    with open(os.path.join(ROOT, "tests", "data", "document", "workbooks", "op_products.xlsx"), "rb") as f:
        workbook64 = base64.b64encode(f.read()).decode()
    picture64 = base64.b64encode(png(12, 8, alpha=True)).decode()
    rich = handwritten.replace(
        "<ShapeList>",
        f"<LabelBackgroundImageData>{base64.b64encode(png(6, 4)).decode()}</LabelBackgroundImageData><ShapeList>"
        "<XShape><ShapeType>XBarcode</ShapeType><BarcodeName>QR Code</BarcodeName>"
        "<TextValue>QR [newline] value</TextValue><TextType>Counter : C01</TextType><x>120</x><y>10</y>"
        "<width>60</width><height>60</height></XShape>"
        "<XShape><ShapeType>XText</ShapeType><TextValue>row</TextValue><TextType>Excel Column 01 : ECL01</TextType>"
        "<x>5</x><y>80</y><width>90</width><height>20</height></XShape>"
        "<XShape><ShapeType>XText</ShapeType><TextType>Contact : Name</TextType><x>5</x><y>100</y>"
        "<width>90</width><height>20</height></XShape>"
        f"<XShape><ShapeType>XImage</ShapeType><ImageData>{picture64}</ImageData>"
        f"<OriginalImageData>{picture64}</OriginalImageData><x>30</x><y>30</y><width>40</width><height>30</height>"
        "</XShape>").replace(
        "<SelectedWorksheet>Stock</SelectedWorksheet>",
        f"<SelectedWorksheet>Products</SelectedWorksheet><ExcelBase64>{workbook64}</ExcelBase64>").replace(
        "<Worksheet>Orders</Worksheet>\n    <Worksheet>Stock</Worksheet>", "<Worksheet>Products</Worksheet>")
    put("InstalledDocument", "handwritten.labelxml", handwritten)
    put("InstalledDocument", "pictures_workbook_counters.labelxml", rich)
    put("Document", "pictures_workbook_counters.labelxml", rich)

    # Recipes of the structured mode ("#grow", DocumentRecipe.h): documents of thousands of objects, of
    # pictures of every size and of none, and of a workbook with contacts, from inputs of a few hundred bytes.
    recipes = {
        "grow_objects": "\n".join((
            "#grow", "object XText", "set TextValue grown", "set x 1e308", "set width -40", "copies 250",
            "object XRectangle", "set StrokeThickness 1e300", "copies 60",
            "object XLine", "set height -30", "copies 30")),
        "grow_pictures": "\n".join((
            "#grow", "object XImage", "set ImageFileName photo.jpg", "picture ImageData png 40 30",
            "picture OriginalImageData bytes 3000 7", "copies 4",
            "object XImage", "set ImageFileName huge.png", "picture ImageData png 40000 30000", "copies 2",
            "object XImage", "set ImageFileName huge.bmp", "picture ImageData bmp 30000 30000", "copies 1",
            "object XText", "set fontTextureFileName wood.png", "picture fontTextureImageData text 500", "copies 2",
            "background bytes 200000 3")),
        "grow_workbook_contacts": "\n".join((
            "#grow", "contacts 100",
            "tail <ExcelFileOne><FileName>products.xlsx</FileName><FirstRowAsAlias>true</FirstRowAsAlias>"
            f"<Worksheet>Products</Worksheet><SelectedWorksheet>Products</SelectedWorksheet>"
            f"<ExcelBase64>{workbook64}</ExcelBase64></ExcelFileOne>",
            "object XText", "set TextType Excel Column 01 : ECL01", "copies 20",
            "object XText", "set TextType Contact : Name", "copies 20")),
    }
    for name, recipe in recipes.items():
        put("Document", name, recipe)
        put("InstalledDocument", name, recipe)

    put("VCard", "card",
        "BEGIN:VCARD[newline]VERSION:3.0[newline]N:Lovelace;Ada;;Lady;[newline]FN:Ada Lovelace[newline]"
        "PHOTO;VALUE=URI:https://example.org/ada.jpg[newline]ORG:Analytical\\, Engines[newline]"
        "ADR;TYPE=HOME:;;1 Main St;London;;N1;UK[newline]TEL;TYPE=CELL:+44 1[newline]"
        "EMAIL:ada@example.org[newline]URL:https://example.org/a;b,c[newline]END:VCARD")
    put("VCard", "boxes", SEP.join(x.encode() for x in (
        "Lovelace", "Ada", "", "Lady", "", "Ada Lovelace", "Ada", "https://example.org/ada.jpg", "Countess", "",
        "Engines, Ltd; London", "logo.png", "1 Main St\nFlat 2", "London")))
    # Paths and links are kept as typed, a backslash before n or a colon included.
    put("VCard", "uri_backslashes",
        "BEGIN:VCARD[newline]VERSION:3.0[newline]N:Lovelace;Ada;;;[newline]PHOTO;VALUE=URI:C:\\new\\x.jpg[newline]"
        "LOGO;VALUE=URI:\\\\share\\n\\:logo.png[newline]URL:https://example.org/a\\nb\\,c[newline]END:VCARD")
    put("VCard", "uri_boxes", SEP.join(x.encode() for x in (
        ["Lovelace", "Ada"] + [""] * 5 + ["C:\\new\\x.jpg"] + [""] * 3 + ["\\\\share\\n\\:logo.png"]
        + [""] * 15 + ["https://example.org/a\\nb\\;c"])))
    # Boxes that hold only line breaks write nothing.
    put("VCard", "line_break_boxes", SEP.join(x.encode() for x in (
        ["\n", "\r\n", "\n\n"] + ["[newline]"] * 4 + ["\n"] * 21)))

    put("Pictures", "png", png(16, 12))
    put("Pictures", "png_alpha", png(9, 7, alpha=True))
    put("Pictures", "bmp", bmp(8, 8))
    put("Pictures", "over_budget", png(80, 80))

    put("LaunchArguments", "files", SEP.join(x.encode() for x in ("/tmp", "a.labelxml", "-x", "../b.labelxml")))
    put("LaunchArguments", "sent_message", b"\0\0\0\2\0\0\0\4\0a\0b\0\0\0\2\0c")
    put("LaunchArguments", "empty", b"")

    put("NumberBoxes", "counts", SEP.join(x.encode() for x in ("12", "40", "30", "5")))
    put("NumberBoxes", "out_of_range", SEP.join(x.encode() for x in ("2147483647", "-1", "300", "0")))
    put("NumberBoxes", "not_numbers", SEP.join(x.encode() for x in (" 7 ", "x", "0", "")))

    fonts = os.path.join(ROOT, "tests", "data", "fonts")
    for name in sorted(os.listdir(fonts)):
        if name.endswith((".ttf", ".otf")):
            with open(os.path.join(fonts, name), "rb") as f:
                put("FontName", name, f.read())

    put("ProblematicFonts", "two.xml",
        '<ArrayOfFontVO xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
        'xmlns:xsd="http://www.w3.org/2001/XMLSchema">\r\n  <FontVO>\r\n    <Name>Alpha</Name>\r\n'
        '    <ActualName>Alpha Sans</ActualName>\r\n    <Description />\r\n    <FileType>.ttf</FileType>\r\n'
        '  </FontVO>\r\n  <FontVO>\r\n    <Name> \u00a0</Name>\r\n    <FileType>&lt;&amp;&#xD;</FileType>\r\n'
        '  </FontVO>\r\n</ArrayOfFontVO>')
    put("ProblematicFonts", "empty.xml", "<ArrayOfFontVO />")
    put("ProblematicFonts", "other.xml",
        '<ArrayOfFontVO><FontVO xmlns="urn:x"><Name>a</Name></FontVO><Other><Name>b</Name></Other>'
        '<FontVO><Name>c<![CDATA[d]]></Name><Extra><x/></Extra></FontVO></ArrayOfFontVO>')

    put("SessionState", "values.xml",
        '<?xml version="1.0" encoding="UTF-8"?>\n<sessionState>\n'
        ' <item><key>Frame</key><value type="dictionary">'
        '<item><key>Navigation</key><value type="text">{"pages":[]}</value></item>'
        '<item><key>Page-0</key><value type="dictionary"><item><key>n</key><value type="int">3</value></item>'
        '</value></item></value></item>\n'
        ' <item><key>b</key><value type="bool">true</value></item>\n'
        ' <item><key>l</key><value type="long">-9223372036854775808</value></item>\n'
        ' <item><key>d</key><value type="double">0.1</value></item>\n'
        ' <item><key>none</key><value type="null"/></item>\n'
        ' <item><key encoding="base64">IACgAA==</key><value type="text" encoding="base64">AOA=</value></item>\n'
        ' <item><key>p</key><value type="known" name="QPointF">P/gAAAAAAADAAAAAAAAAAA==</value></item>\n'
        '</sessionState>\n')
    put("SessionState", "empty.xml", "<sessionState/>")

    for name in ("GalleryData.json", "GalleryDataScrapBook.json"):
        with open(os.path.join(ROOT, "assets", "DataModel", name), "rb") as f:
            put("GalleryCatalogue", name, f.read())
    put("GalleryCatalogue", "bom16.json", b"\xff\xfe" + utf16('{"Groups":[{"UniqueId":"g","Title":"t","Items":[]}]}'))

    data = os.path.join(ROOT, "tests", "data")
    for folder, name in (("document/workbooks", "op_products.xlsx"), ("spreadsheet", "lo_rich.xlsx"),
                         ("spreadsheet", "lo_fods.xlsm")):
        with open(os.path.join(data, folder, name), "rb") as f:
            put("Workbook", name, f.read())

    ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
    rel = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
    workbook = (f'<?xml version="1.0"?><workbook {ns} {rel}><sheets><sheet name="One" sheetId="1" r:id="rId1"/>'
                '<sheet name="Two" sheetId="2" r:id="rId2"/></sheets></workbook>')
    rels = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.'
            'openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>'
            '</Relationships>')
    shared = f'<sst {ns}><si><t>Name</t></si><si><r><t>Pr</t></r><r><t>ice</t></r></si><si><t xml:space="preserve"> x </t></si></sst>'
    sheet1 = (f'<worksheet {ns}><dimension ref="A1:C3"/><sheetData><row r="1" spans="1:3"><c r="A1" t="s"><v>0</v></c>'
              '<c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>Inline</t></is></c></row>'
              '<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2"><v>1.5</v></c><c r="C2" t="b"><v>1</v></c></row>'
              '<row r="3"><c r="A3" t="str"><v>f</v></c></row></sheetData></worksheet>')
    sheet2 = f'<worksheet {ns}><sheetData><row><c><v>7</v></c><c t="e"><v>#N/A</v></c></row></sheetData></worksheet>'
    put("WorkbookParts", "two_sheets", SEP.join(x.encode() for x in (workbook, rels, shared, sheet1, sheet2)))
    put("WorkbookParts", "no_rels", SEP.join(x.encode() for x in (workbook, "", shared, sheet1)))

    samples = ["Code 128 auto 0123", "ABC-12", "abc", "012345678901", "CODE39", "Code 39 full ascii", "CODE 93",
               "A12345B", "501234567890", "9638507", "12", "12345", "1234567890", "1234567890", "1234567890123",
               "123456", "12345678901", "(01)12345678901231", "01234567890", "0123456", "0950110153000",
               "0950110153000", "1234567890123", "(01)98898765432106(3202)012345(15)991231"]
    for kind, text in enumerate(samples):
        put("BarcodeFront", f"type{kind:02d}", bytes([kind, 0]) + utf16(text))
        put("BarcodeFront", f"type{kind:02d}_options", bytes([kind, 0x1F]) + utf16(text))
    put("BarcodeFront", "isbn", bytes([8, 0x10]) + utf16("978014300723"))

    put("QrEncoder", "numeric", bytes([1, 9]) + utf16("01234567890123456789"))
    put("QrEncoder", "alpha", bytes([0, 3]) + utf16("HELLO WORLD $%*+-./:"))
    put("QrEncoder", "bytes", bytes([2, 0]) + utf16("mixed Text with ü and 😀"))
    put("QrEncoder", "kanji", bytes([3, 10]) + utf16("漢字テキスト点茗"))
    put("QrEncoder", "segments", bytes([1, 5]) + utf16("0123456789ABCDEFabcdef漢字0123456789"))

    put("PictureCrop", "png_inside", crop_header(2, 3, 8, 6, 32, False) + png(16, 12))
    put("PictureCrop", "png_scaled_save", crop_header(10, 0, 20, 20, 16, True) + png(24, 20, alpha=True))
    put("PictureCrop", "png_too_large", crop_header(0, 0, 40, 4, 32, False) + png(16, 12))
    put("PictureCrop", "bmp_save", crop_header(1, 1, 4, 4, 64, True) + bmp(8, 8))


if __name__ == "__main__":
    main()
