#!/usr/bin/env bash
# The real program on an X server of its own, driven with xdotool: a picture dragged out with the picture tool
# takes the packaged clip art, which opens the clip-art panel for it; there the category "Animals" is chosen,
# its second picture picked and applied, the panel closed, and the label printed to PDF through the system print
# dialog. The printed page, rendered by pdftoppm, shows the new picture where the object lies: that region and
# the clip-art file scaled to the object's size by ImageMagick differ by an RMSE under 0.08 (both lightly
# blurred, so that half a pixel of placement does not count), while the picture the object started with differs
# by more than 0.25, and blank paper differs from both the picked file and the printed region, so a picture
# that shows nothing cannot pass. The autosave names the picked file. A screenshot of the clip-art panel is kept.
# Usage: clipart_panel_e2e.sh TAGWRIGHT SHOT_PROBE ARTEFACT_FOLDER CLIPART_FOLDER
set -euo pipefail
exe=$1
probe=$2
artefacts=$3
clipart=$4
mkdir -p "$artefacts"
failed_prefix=clipart-panel-e2e-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

mkdir "$work/data" "$work/home"
HOME="$work/home" TAGWRIGHT_DATA_DIR="$work/data" "$exe" >"$work/app.log" 2>&1 &
app=$!
close_first_run_tips

# The picture tool; the question after the drag: File, ClipArt, Cancel.
PICTURE=304 BAR=770
click $PICTURE $BAR
drag 100 160 340 400
sleep 0.5
xdotool key Tab
sleep 0.1
xdotool key space
sleep 1.5
# The panel, docked at the right (646 wide in a 1280 wide window): the category list, the thumbnails below it.
CATEGORY="933 124" THUMBNAILS="652 156 558 315" SECOND="805 187" APPLY="690 503"
shot "$work/inserted.png"
# shellcheck disable=SC2086
[ "$("$probe" dark "$work/inserted.png" $THUMBNAILS | cut -d' ' -f1)" -gt 2000 ] ||
  fail "inserting clip art shows no thumbnails"

# "Animals" is the first category; its second picture is picked, then applied.
# shellcheck disable=SC2086
click $CATEGORY
xdotool key Home Return
sleep 1.5
# shellcheck disable=SC2086
click $SECOND
pause
shot "$work/picked.png"
cp "$work/picked.png" "$artefacts/clipart-panel-e2e-1280x800.png"
# shellcheck disable=SC2086
click $APPLY
sleep 0.5
xdotool key Escape
sleep 0.8

pdf="$work/home/clipart.pdf"
print_to_pdf "$pdf"
end_program

# The picked file, by the listing's order (by name), and where the object and its label lie.
doc="$work/data/CurrentLabel.labelxml"
field() { sed -n "s:.*<$1>\([^<]*\)</$1>.*:\1:p" "$doc" | head -n1; }
picked=$(LC_ALL=C ls "$clipart/animals" | sed -n 2p)
[ "$(field ImageFileName)" = "animals\\$picked" ] || fail "the object shows $(field ImageFileName), not animals\\$picked"
[ "$(field Layout)" = "Portrait" ] || fail "the label is $(field Layout)"

# The first label's object at 150 dpi: label origin at the page margins, the object's box inside it.
dpi=150
read -r left top width height < <(awk -v d="$dpi" -v lm="$(field PageLeftMargin)" -v tm="$(field PageTopMargin)" \
  -v x="$(field x)" -v y="$(field y)" -v w="$(field width)" -v h="$(field height)" 'BEGIN {
    k = d / 96; l = (lm * 96 + x) * k; t = (tm * 96 + y) * k
    printf "%d %d %d %d\n", l + 0.5, t + 0.5, (l + w * k + 0.5) - int(l + 0.5), (t + h * k + 0.5) - int(t + 0.5) }')
pdftoppm -r "$dpi" -f 1 -l 1 -png -singlefile "$pdf" "$work/page"
cp "$work/page.png" "$artefacts/clipart-panel-e2e-printed.png"
convert "$work/page.png" -crop "${width}x${height}+${left}+${top}" +repage -blur 0x1 "$work/region.png"
scaled() { convert "$1" -background white -flatten -resize "${width}x${height}!" -blur 0x1 "$2"; }
scaled "$clipart/animals/$picked" "$work/new.png"
scaled "$clipart/objects/Default.png" "$work/old.png"
rmse() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'; }
new=$(rmse "$work/region.png" "$work/new.png")
old=$(rmse "$work/region.png" "$work/old.png")
# A picture that shows nothing would match a blank region too: the picked file must stand out from the paper,
# and so must what was printed where it lies.
convert "$work/new.png" -fill white -colorize 100 "$work/blank.png"
picture=$(rmse "$work/new.png" "$work/blank.png")
printed=$(rmse "$work/region.png" "$work/blank.png")
awk -v p="$picture" 'BEGIN { exit !(p != "" && p > 0.15) }' ||
  fail "the picked picture $picked shows next to nothing (RMSE ${picture:-?} against blank paper)"
awk -v r="$printed" -v p="$picture" 'BEGIN { exit !(r != "" && r > p / 2) }' ||
  fail "the printed region is nearly blank (RMSE ${printed:-?} against blank paper, the picture ${picture:-?})"
awk -v n="$new" 'BEGIN { exit !(n != "" && n < 0.08) }' ||
  fail "the printed region differs from $picked by an RMSE of ${new:-?} (region ${width}x${height}+${left}+${top})"
awk -v o="$old" 'BEGIN { exit !(o != "" && o > 0.25) }' ||
  fail "the printed region still looks like the first picture (RMSE ${old:-?})"
echo "clip-art panel end-to-end: ok (RMSE $new against the picked picture, $old against the first," \
  "$printed against blank paper)"
