#!/usr/bin/env bash
# The real program on an X server of its own, driven with xdotool: a Code 128 drawn on the label, its property
# panel opened with a tap on it, new data typed (zbarimg reads it on the designer at once), the symbology changed
# to EAN-13 in the panel's list and EAN-13 data typed, the panel closed, then Preview and Print through the
# system print dialog into a PDF file. zbarimg reads the EAN-13 from the PDF page rendered by pdftoppm.
# A screenshot of the open panel is kept.
# Usage: barcode_panel_e2e.sh TAGWRIGHT SHOT_PROBE ARTEFACT_FOLDER
set -euo pipefail
exe=$1
probe=$2
artefacts=$3
mkdir -p "$artefacts"
failed_prefix=barcode-panel-e2e-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

mkdir "$work/data"
TAGWRIGHT_DATA_DIR="$work/data" "$exe" >"$work/app.log" 2>&1 &
app=$!

read_code() { # SYMBOLOGY PNG
  zbarimg --quiet --raw -Sdisable "-S$1.enable" "$2" 2>/dev/null | head -n1 || true
}

close_first_run_tips

# A Code 128 from the barcode kind menu (the arrow of the barcode tool), drawn on the left of the label.
KINDS=392 BAR=770
click $KINDS $BAR
xdotool key Down Down Return
pause
drag 80 160 560 420
click 34 $BAR
shot "$work/drawn.png"
[ -n "$(read_code code128 "$work/drawn.png")" ] || fail "zbar reads no Code 128 on the designer"

# The properties command (right end of the bar) opens the selected barcode's panel, docked at the right (646
# wide in a 1280 wide window).
PROPERTIES=1245
click 320 290
click $PROPERTIES $BAR
sleep 1
shot "$work/panel.png"
cp "$work/panel.png" "$artefacts/barcode-panel-e2e-1280x800.png"

# The data box is the panel's first control; what is typed reaches the barcode at once.
DATA_X=900 DATA_Y=122
click $DATA_X $DATA_Y
xdotool key ctrl+a
xdotool type --delay 30 "TW25"
sleep 1
shot "$work/typed.png"
[ "$(read_code code128 "$work/typed.png")" = "TW25" ] || fail "the typed data does not show in the Code 128"

# The symbology list: opened with a click, EAN13 chosen by typing its name.
SYMBOLOGY_X=735 SYMBOLOGY_Y=248
choose_in_list $SYMBOLOGY_X $SYMBOLOGY_Y "EAN13"
sleep 1
# A new symbology starts from sample data; EAN-13 data replaces it.
click $DATA_X $DATA_Y
xdotool key ctrl+a
xdotool type --delay 30 "590123412345"
sleep 1
shot "$work/ean.png"
cp "$work/ean.png" "$artefacts/barcode-panel-e2e-ean13.png"
# The back button (Esc) closes the panel.
xdotool key Escape
sleep 0.8
shot "$work/closed.png"
[ "$(read_code ean13 "$work/closed.png")" = "5901234123457" ] || fail "the designer does not show the EAN-13"

# Preview, then Print into a PDF file.
pdf=$work/label.pdf
print_to_pdf "$pdf"
pdftoppm -f 1 -l 1 -r 300 -png -singlefile "$pdf" "$work/page"
[ "$(read_code ean13 "$work/page.png")" = "5901234123457" ] || fail "zbar does not read the EAN-13 in the PDF"

end_program
echo "barcode panel end-to-end: ok"
