#!/usr/bin/env bash
# The real program on an X server of its own, driven with xdotool. First New from the bar: in the template
# panel the brand Avery is chosen, "5167" typed into the search, the found sheet created (confirmed) and one
# sheet printed through the system dialog's "Print to File (PDF)": pdfinfo gives the letter page of that
# template. Then a saved document whose page background is a gold-to-navy gradient is opened, its label made
# 3.5 x 2.5 inches in the page panel (the properties command with nothing selected) and printed: the page is
# still letter, and colours sampled from the rasterised page show the gradient across the new label, white
# beyond it. Both panels are kept as screenshots.
# Usage: sheet_panels_e2e.sh TAGWRIGHT SHOT_PROBE MAKE_GRADIENT_LABEL ARTEFACT_FOLDER
set -euo pipefail
exe=$1
probe=$2
make_label=$3
artefacts=$4
mkdir -p "$artefacts"
failed_prefix=sheet-panels-e2e-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

page_size() { pdfinfo "$1" | sed -n 's/^Page size: *\([0-9.]* x [0-9.]*\) pts.*/\1/p'; }

# ---- New from the bar: brand, search, create, print ----
mkdir "$work/data" "$work/home"
HOME="$work/home" TAGWRIGHT_DATA_DIR="$work/data" "$exe" >"$work/app.log" 2>&1 &
app=$!
close_first_run_tips

NEW="1030 770" BRAND="800 199" SEARCH="800 272" CREATE="1100 344"
# shellcheck disable=SC2086
click $NEW
sleep 1
shot "$work/template.png"
[ "$("$probe" dark "$work/template.png" 640 0 640 800 | cut -d' ' -f1)" -gt 500 ] || fail "no template panel"
# shellcheck disable=SC2086
click $BRAND
xdotool type --delay 60 "Avery"
xdotool key Return
pause
# shellcheck disable=SC2086
click $SEARCH
xdotool type --delay 40 "5167"
sleep 0.8
shot "$work/template-found.png"
cp "$work/template-found.png" "$artefacts/template-panel-e2e-1280x800.png"
# shellcheck disable=SC2086
click $CREATE
wait_windows 1 '^Create New Label'
focus_named '^Create New Label'
xdotool key Return
wait_windows 0 '^Create New Label'
sleep 0.8
shot "$work/created.png"
print_to_pdf "$work/home/Label.pdf" 'Tagwright$'
[ "$(page_size "$work/home/Label.pdf")" = "612 x 792" ] || fail "page size $(page_size "$work/home/Label.pdf")"
[ "$(pdfinfo "$work/home/Label.pdf" | sed -n 's/^Pages: *//p')" = "1" ] || fail "not one sheet"
end_program
grep -q "<ProductName>5167 Laser Address </ProductName>" "$work/data/CurrentLabel.labelxml" ||
  grep -q "5167 Laser Address" "$work/data/CurrentLabel.labelxml" || fail "the autosave is not on 5167"

# ---- A gradient background, a new label size through the page panel, print ----
mkdir "$work/maker" "$work/data2" "$work/home2"
TAGWRIGHT_DATA_DIR="$work/maker" "$make_label" "$work/gradient.labelxml" >"$work/maker.log" 2>&1 ||
  { cat "$work/maker.log" >&2; fail "could not write the gradient document"; }
HOME="$work/home2" TAGWRIGHT_DATA_DIR="$work/data2" "$exe" "$work/gradient.labelxml" >>"$work/app.log" 2>&1 &
app=$!
wait_windows 1 '^gradient.labelxml'
wait_windows 1 '^Tagwright$'
focus_named '^Tagwright$'
xdotool key Return
wait_windows 0 '^Tagwright$'
focus_named '^gradient.labelxml'

PROPERTIES="1245 770" LABELWIDTH="1023 372" LABELHEIGHT="1180 372" PAGECREATE="789 372"
# shellcheck disable=SC2086
click $PROPERTIES
sleep 1
# shellcheck disable=SC2086
click $LABELWIDTH
xdotool key ctrl+a
xdotool type --delay 40 "3.5"
# shellcheck disable=SC2086
click $LABELHEIGHT
xdotool key ctrl+a
xdotool type --delay 40 "2.5"
pause
shot "$work/page-panel.png"
cp "$work/page-panel.png" "$artefacts/page-panel-e2e-1280x800.png"
# shellcheck disable=SC2086
click $PAGECREATE
sleep 1
shot "$work/resized.png"
print_to_pdf "$work/home2/Label.pdf" '^gradient.labelxml'
pdf="$work/home2/Label.pdf"
[ "$(page_size "$pdf")" = "612 x 792" ] || fail "page size $(page_size "$pdf")"
end_program

# The first label at 96 dpi: from (48, 48), 336 x 240 pixels.
pdftoppm -r 96 -f 1 -l 1 -png "$pdf" "$work/printed"
printed=$(ls "$work"/printed*.png | head -n1)
cp "$printed" "$artefacts/sheet-panels-e2e-printed.png"
colour() { convert "$printed" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
near() { # "R G B" R G B TOLERANCE
  read -r r g b <<<"$1"
  [ $((r > $2 ? r - $2 : $2 - r)) -le "$5" ] && [ $((g > $3 ? g - $3 : $3 - g)) -le "$5" ] &&
    [ $((b > $4 ? b - $4 : $4 - b)) -le "$5" ]
}
left=$(colour 52 168) middle=$(colour 216 168) right=$(colour 380 168) beyond=$(colour 388 168) below=$(colour 216 292)
near "$left" 255 215 0 12 || fail "the label's left edge is not gold: $left"
near "$right" 0 0 128 12 || fail "the label's right edge (3.5 in) is not navy: $right"
near "$middle" 128 108 64 14 || fail "the label's middle is not half way: $middle"
near "$beyond" 255 255 255 3 || fail "white does not follow the label: $beyond"
near "$below" 255 255 255 3 || fail "white does not follow the label's foot (2.5 in): $below"
# The autosave holds the new label size and still the gradient.
doc="$work/data2/CurrentLabel.labelxml"
grep -q "Gradient" "$doc" || fail "the autosave lost the gradient"
echo "sheet panels end-to-end: ok"
