#!/usr/bin/env bash
# The real program on an X server of its own, driven with xdotool: a text is placed on the label and opened
# with a double click; in its panel a new text is typed, the text made bold and centred (after a detour to
# the right) and given a gradient letter fill. The panel is kept as a screenshot. Then Preview (Ctrl+P) and
# Print (Ctrl+P) with the system dialog's "Print to File (PDF)" into the home folder: pdftotext reads the
# typed text, pdffonts shows a bold face, the PDF draws an axial shading, and the autosave written at the end
# holds the text, the bold face, the centring and the gradient fill.
# Usage: text_panel_e2e.sh TAGWRIGHT SHOT_PROBE ARTEFACT_FOLDER
set -euo pipefail
exe=$1
probe=$2
artefacts=$3
mkdir -p "$artefacts"
failed_prefix=text-panel-e2e-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

mkdir "$work/data" "$work/home"
# The print dialog offers a PDF file named after the document kind in the home folder.
HOME="$work/home" TAGWRIGHT_DATA_DIR="$work/data" "$exe" >"$work/app.log" 2>&1 &
app=$!

dark() { "$probe" dark "$@" | cut -d' ' -f1; }

close_first_run_tips

# Bottom bar: the hand and text tools. A text dragged out, then opened with a double click on it.
HAND=34 TEXT=250 BAR=770
click $TEXT $BAR
drag 150 150 400 230
click $HAND $BAR
xdotool mousemove 270 190 click --repeat 2 --delay 80 1
sleep 1
shot "$work/opened.png"
# The panel docks at the right edge (646 wide at 1280): its text box, the style row below it.
[ "$(dark "$work/opened.png" 640 0 640 800)" -gt 500 ] || fail "no panel at the right edge"

TEXTBOX="918 140" BOLD="675 210" RIGHT="992 210" CENTRE="938 210" FONTFILL="793 457"
# shellcheck disable=SC2086
click $TEXTBOX
xdotool key ctrl+a
xdotool type --delay 30 "Tagwright 26"
pause
# shellcheck disable=SC2086
click $BOLD
# shellcheck disable=SC2086
click $RIGHT
# shellcheck disable=SC2086
click $CENTRE
# The letter fill list: the entry after "Solid" is "Gradient".
# shellcheck disable=SC2086
click $FONTFILL
xdotool key Down Return
sleep 0.8
shot "$work/text-panel.png"
cp "$work/text-panel.png" "$artefacts/text-panel-e2e-1280x800.png"

# Esc closes the panel; then the preview, Print and the dialog.
xdotool key Escape
pause
pdf="$work/home/Label.pdf"
print_to_pdf "$pdf"
pdftotext "$pdf" - | grep -q "Tagwright 26" || fail "pdftotext does not find the typed text"
# A PDF that embeds the face shows a bold one.
if pdffonts "$pdf" | awk 'NR > 2' | grep -q .; then
  pdffonts "$pdf" | awk 'NR > 2 { print $1 }' | grep -qi "bold" || fail "no bold face in the PDF: $(pdffonts "$pdf")"
fi
qpdf --qdf --object-streams=disable "$pdf" "$work/plain.pdf" || fail "qpdf cannot read the PDF"
grep -aq "/ShadingType 2" "$work/plain.pdf" || fail "the letters are not drawn with a gradient"

xdotool key Escape
pause
kill -TERM "$app"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
doc="$work/data/CurrentLabel.labelxml"
for field in "<TextValue>Tagwright 26</TextValue>" "<Bold>True</Bold>" "<Align>Center</Align>" \
             "<fontfillStyle>Gradient</fontfillStyle>"; do
  grep -qF "$field" "$doc" || fail "the autosave lacks $field"
done
grep -q "AddressSanitizer\|runtime error" "$work/app.log" && fail "sanitizer report"
echo "text panel end-to-end: ok"
