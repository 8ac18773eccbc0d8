#!/usr/bin/env bash
# The real program on an X server of its own, driven with xdotool: the grid panel imports a folder of two fonts
# that no one has installed (picked in the system folder dialog), a text placed on the label gets one of them
# in the text panel's font list, and the label is printed with the dialog's "Print to File (PDF)": pdffonts
# lists that font, embedded, and the autosave written at the end names it. The grid panel after the import is
# kept as a screenshot.
# Usage: font_import_e2e.sh TAGWRIGHT SHOT_PROBE ARTEFACT_FOLDER
set -euo pipefail
exe=$1
probe=$2
artefacts=$3
mkdir -p "$artefacts"
failed_prefix=font-import-e2e-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

mkdir "$work/data" "$work/home" "$work/fonts"
maker="$(dirname "$0")/../data/fonts/make_probe_font.py"
/usr/bin/python3 "$maker" "$work/fonts/ProbeOne.ttf" "Tagwright Probe One" || fail "no first font"
/usr/bin/python3 "$maker" "$work/fonts/ProbeTwo.ttf" "Tagwright Probe Two" || fail "no second font"
HOME="$work/home" TAGWRIGHT_DATA_DIR="$work/data" "$exe" >"$work/app.log" 2>&1 &
app=$!

close_first_run_tips

HAND=34 TEXT=250 GRID=958 BAR=770
# The grid panel; its import button, below the grid settings, opens the folder dialog, where the folder's path
# is typed.
IMPORT="707 522"
click $GRID $BAR
sleep 0.8
# shellcheck disable=SC2086
click $IMPORT
sleep 1.5
xdotool type --delay 20 "$work/fonts"
xdotool key Return
sleep 2
shot "$work/imported.png"
# The success message, then the list shows both families.
xdotool key Return
sleep 0.8
shot "$work/grid-panel.png"
cp "$work/grid-panel.png" "$artefacts/font-import-e2e-grid-panel.png"
[ -f "$work/data/ImportedFonts/ProbeOne.ttf" ] && [ -f "$work/data/ImportedFonts/ProbeTwo.ttf" ] \
  || fail "the fonts were not imported: $(ls "$work/data" "$work/data/ImportedFonts" 2>&1)"
xdotool key Escape
pause

# A text dragged out and opened; in its font list the second imported family is found by typing its name.
click $TEXT $BAR
drag 150 150 400 230
click $HAND $BAR
xdotool mousemove 270 190 click --repeat 2 --delay 80 1
sleep 1
click 790 372
sleep 0.5
xdotool type --delay 40 "Tagwright Probe Two"
xdotool key Return
sleep 0.8
shot "$work/text-panel.png"
cp "$work/text-panel.png" "$artefacts/font-import-e2e-text-panel.png"
xdotool key Escape
pause

pdf="$work/home/Label.pdf"
print_to_pdf "$pdf"
fonts=$(pdffonts "$pdf")
echo "$fonts" | grep "TagwrightProbeTwo" | grep -q " yes " || fail "the imported font is not embedded: $fonts"

kill -TERM "$app"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
grep -qF "<FontName>Tagwright Probe Two (ProbeTwo.ttf)</FontName>" "$work/data/CurrentLabel.labelxml" \
  || fail "the autosave does not name the imported font"
grep -q "AddressSanitizer\|runtime error" "$work/app.log" && fail "sanitizer report"
echo "font import end-to-end: ok"
