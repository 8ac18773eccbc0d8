#!/usr/bin/env bash
# Barcodes made the obvious way in the real program: short drags with the barcode tool, data typed into the
# panel (a Code 128, an EAN-13 after switching the symbology, a QR code of a 100-character address), then
# Print to a PDF file and Export PNG. Each symbol must be whole wherever it shows: zbarimg reads all three on
# the designer's screen, on the printed page and in the exported picture. On the screen the selection's
# handles stand around the QR code.
# Usage: obvious_barcodes_e2e.sh TAGWRIGHT SHOT_PROBE ARTEFACT_FOLDER
set -euo pipefail
exe=$1
probe=$2
artefacts=$3
mkdir -p "$artefacts"
failed_prefix=obvious-barcodes-e2e-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

mkdir "$work/data" "$work/pictures"
export HOME=$work
TAGWRIGHT_DATA_DIR="$work/data" "$exe" >"$work/app.log" 2>&1 &
app=$!

# Every code zbar finds in a picture, as "SYMBOLOGY:DATA" lines, sorted, each once (a sheet repeats its label).
codes() { zbarimg --quiet "$1" 2>/dev/null | sort -u || true; }

close_first_run_tips

KINDS=392 BAR=770 PROPERTIES=1245 DATA_X=900 DATA_Y=122 SYMBOLOGY_X=735 SYMBOLOGY_Y=248
url="https://labels.example.org/catalogue/2027/spring/section-04/item-000123456789?size=large&colour=blue"
[ "${#url}" -eq 100 ] || fail "the address is ${#url} characters, not 100"

# A barcode of a menu kind (1 Code 39, 2 Code 128, 3 QR Code) drawn with a short drag, its panel opened from
# the properties command, DATA typed into its first box.
barcode() { # KIND X1 Y1 X2 Y2 DATA [SYMBOLOGY]
  click $KINDS $BAR
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
  pause
  drag "$2" "$3" "$4" "$5"
  click 34 $BAR
  click $(( ($2 + $4) / 2 )) $(( ($3 + $5) / 2 ))
  click $PROPERTIES $BAR
  sleep 1
  if [ -n "${7:-}" ]; then
    choose_in_list $SYMBOLOGY_X $SYMBOLOGY_Y "$7"
    sleep 1
  fi
  click $DATA_X $DATA_Y
  xdotool key ctrl+a
  xdotool type --delay 15 "$6"
  sleep 1
  xdotool key Escape
  sleep 0.8
}
barcode 2 80 150 410 210 "TW-000123"
barcode 2 80 330 200 360 "590123412345" EAN13
# The QR code drawn about an inch square, the web address typed into it: its modules shrink to keep the box.
barcode 3 640 150 800 310 "$url"
sleep 0.5

expected=$(printf '%s\n' "CODE-128:TW-000123" "EAN-13:5901234123457" "QR-Code:$url" | sort)
shot "$work/designer.png"
cp "$work/designer.png" "$artefacts/obvious-barcodes-designer.png"
[ "$(codes "$work/designer.png")" = "$expected" ] ||
  fail "the designer shows $(codes "$work/designer.png" | tr '\n' ' ')"

# The QR code, still selected: the selection's handles (dark green) stand around the symbol, so its dark
# modules lie within them. Both measured right of the 1-D barcodes.
box_of() { # COLOUR: the bounding box "LEFT TOP RIGHT BOTTOM" of that exact colour there
  convert "$work/designer.png" -crop 700x600+560+100 +repage -fill white +opaque "$1" -format "%@" info: |
    awk -F'[x+]' '{ print $3, $4, $3 + $1, $4 + $2 }'
}
read -r gl gt gr gb <<<"$(box_of "#006400")"
read -r ml mt mr mb <<<"$(box_of black)"
[ "$gl" -le "$ml" ] && [ "$gt" -le "$mt" ] && [ "$gr" -ge "$mr" ] && [ "$gb" -ge "$mb" ] ||
  fail "the handles span $gl,$gt-$gr,$gb but the QR code's modules $ml,$mt-$mr,$mb"

# Preview, then Print into a PDF file; the preview stays for the export.
xdotool key ctrl+p
sleep 1.5
pdf=$work/label.pdf
print_from_preview "$pdf"
pdftoppm -f 1 -l 1 -r 300 -png -singlefile "$pdf" "$work/page"
[ "$(codes "$work/page.png")" = "$expected" ] || fail "the printed page holds $(codes "$work/page.png" | tr '\n' ' ')"

# Export PNG of the label into a folder typed into the folder picker.
focus_named '^(Untitled\* — )?Tagwright$' # marked once the label has changes
export_pictures "$work/pictures" 1
[ -e "$work/pictures/Label0001.png" ] || fail "no picture was exported"
sleep 0.5
[ "$(codes "$work/pictures/Label0001.png")" = "$expected" ] ||
  fail "the exported picture holds $(codes "$work/pictures/Label0001.png" | tr '\n' ' ')"

end_program
echo "obvious barcodes end-to-end: ok"
