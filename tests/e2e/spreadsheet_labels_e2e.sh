#!/usr/bin/env bash
# The real program on an X server of its own, driven with xdotool: the variable-data panel opened from the
# Fields button, the kind "Excel Spreadsheet" chosen, a workbook of 30 rows attached through the system
# file dialog (the sample grid shows its first rows), a Code 128 drawn and bound to the first column in its
# panel, then 30 labels printed to PDF through the preview and the print dialog. zbarimg reads the 30 codes,
# label by label, in row order. Screenshots of the panel are kept.
# Usage: spreadsheet_labels_e2e.sh TAGWRIGHT SHOT_PROBE ARTEFACT_FOLDER WORKBOOK
set -euo pipefail
exe=$1
probe=$2
artefacts=$3
workbook=$4
mkdir -p "$artefacts"
failed_prefix=spreadsheet-labels-e2e-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

mkdir "$work/data"
HOME=$work TAGWRIGHT_DATA_DIR="$work/data" "$exe" >"$work/app.log" 2>&1 &
app=$!


close_first_run_tips

# The Fields button (top right row, beside help) opens the variable-data panel docked at the right.
BAR=770
click 1117 54
sleep 1
shot "$work/fields.png"
cp "$work/fields.png" "$artefacts/spreadsheet-labels-e2e-counters.png"
# The kind list: "Excel Spreadsheet" chosen by typing its name.
click 917 124
xdotool type --delay 40 "Excel"
xdotool key Return
sleep 1
# Select: the system file dialog, the workbook's path typed.
click 686 289
wait_windows 1 '^Open'
focus_named '^Open'
xdotool type --delay 10 "$workbook"
xdotool key Return
for _ in $(seq 50); do [ "$(windows '^Open')" -eq 0 ] && break; sleep 0.1; done
sleep 1.5
shot "$work/attached.png"
cp "$work/attached.png" "$artefacts/spreadsheet-labels-e2e-workbook.png"
xdotool key Escape
sleep 0.8

# A Code 128 from the barcode kind menu, drawn on the label; a double tap opens its panel. The hand tool first:
# the page takes the keyboard and pointer back from the closed panel.
click 34 $BAR
click 392 $BAR
xdotool key Down Down Return
pause
drag 80 160 560 420
click 34 $BAR
xdotool mousemove 320 270 click --repeat 2 --delay 80 1
sleep 1.5
# The input-source list under the data box: the first spreadsheet column, named by its alias.
click 917 190
xdotool type --delay 40 "Excel Column 01"
xdotool key Return
sleep 1
shot "$work/bound.png"
cp "$work/bound.png" "$artefacts/spreadsheet-labels-e2e-bound.png"
xdotool key Escape
sleep 0.8

# Preview: 30 labels, then Print to a PDF file.
xdotool key ctrl+p
sleep 2.5
click 991 36
xdotool key ctrl+a
xdotool type --delay 50 "30"
sleep 1.5
pdf=$work/labels.pdf
print_from_preview "$pdf"
[ "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')" = 10 ] || fail "not ten sheets of three labels"

# Each sheet holds three labels one above the other: a third of the page each, read in order.
pdftoppm -r 150 -png "$pdf" "$work/page"
read=()
for page in $(ls "$work"/page-*.png | sort -V); do
  convert "$page" -crop 1x3@ +repage "${page%.png}-label-%d.png"
  for label in 0 1 2; do
    read+=("$(zbarimg --quiet --raw -Sdisable -Scode128.enable "${page%.png}-label-$label.png" 2>/dev/null | head -n1 || true)")
  done
done
expected=()
for n in $(seq 30); do expected+=("$(printf 'TW%04d' "$n")"); done
[ "${read[*]}" = "${expected[*]}" ] || fail "zbar read: ${read[*]}"

end_program
echo "spreadsheet labels end-to-end: ok"
