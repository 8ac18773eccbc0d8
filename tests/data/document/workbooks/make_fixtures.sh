#!/usr/bin/env bash
# Remakes the workbooks that the document tests embed (op_products.xlsx, lo_products.xlsx, expected.json).
# Needs Debian's python3-openpyxl (under /usr/bin/python3) and LibreOffice Calc (libreoffice-calc-nogui);
# LibreOffice is a tool for making fixtures only, not something Tagwright builds or runs with.
#
#   op_*.xlsx            written by openpyxl: inline strings, rows without spans, sheets rId1..rIdN
#   lo_*.xlsx, lo_*.xlsm re-saved by LibreOffice: shared strings, sheets from rId2 on
#   expected.json        the cells a reader must find, from the source data in make_fixtures.py
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$here/make_fixtures.py" "$work/src"

convert() { # source, filter, output name
    soffice -env:UserInstallation="file://$work/profile" --headless --convert-to "$2" \
        --outdir "$work/out" "$1" >/dev/null 2>&1
    local made
    made="$work/out/$(basename "${1%.*}").${2%%:*}"
    [ -f "$made" ] || { echo "LibreOffice did not convert $1" >&2; exit 1; }
    mv "$made" "$here/$3"
}

convert "$work/src/op_products.xlsx" xlsx lo_products.xlsx
convert "$work/src/op_products.xlsx" "xlsm:Calc MS Excel 2007 VBA XML" lo_products.xlsm
convert "$work/src/op_many_rows.xlsx" xlsx lo_many_rows.xlsx
convert "$work/src/rich.fods" xlsx lo_rich.xlsx

cp "$work/src/op_products.xlsx" "$work/src/op_many_rows.xlsx" "$work/src/expected.json" "$here/"
ls -l "$here"
