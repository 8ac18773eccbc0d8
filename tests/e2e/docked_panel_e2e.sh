#!/usr/bin/env bash
# A property panel docked on the real program under an X server of its own: a barcode is drawn and
# double-clicked, its panel opens at the right edge, and screenshots at a 1280 and an 800 wide window are kept
# as artefacts. On each shot pixel columns are read with ImageMagick: a panel that is not right-docked, has the
# wrong width, does not reach the full height or lets the page's buttons show through fails.
# Usage: docked_panel_e2e.sh TAGWRIGHT SHOT_PROBE ARTEFACT_FOLDER
set -euo pipefail
exe=$1
probe=$2
artefacts=$3
mkdir -p "$artefacts"
failed_prefix=e2e-failed-docked-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

mkdir "$work/data"
TAGWRIGHT_DATA_DIR="$work/data" "$exe" >"$work/app.log" 2>&1 &
app=$!


# The distinct colours of a rectangle of a shot, one "#RRGGBB" a line.
colours() { # IMAGE X Y WIDTH HEIGHT
  convert "$1" -crop "${4}x${5}+$2+$3" +repage -depth 8 -unique-colors txt:- | awk 'NR > 1 { print $3 }'
}
# The panel in a shot of a window WINDOW x HEIGHT: its frame line runs down the whole column WINDOW - PANEL and
# along the top to the right edge, the column beside it inside the panel is its background all the way down,
# the page shows left of the line, and nothing of the page shows where the help buttons sit under the panel's
# top right corner.
check_docked() { # IMAGE WINDOW PANEL HEIGHT
  local x0=$(($2 - $3)) edge background name
  name=$(basename "$1")
  edge=$(colours "$1" "$x0" 0 1 "$4")
  [ "$(wc -l <<<"$edge")" -eq 1 ] || fail "$name: column $x0 is not one line from top to bottom"
  # Inside the frame: below its top line and above its bottom one.
  background=$(colours "$1" $((x0 + 2)) 1 1 $(($4 - 2)))
  [ "$(wc -l <<<"$background")" -eq 1 ] || fail "$name: the panel does not reach from top to bottom at x=$((x0 + 2))"
  [ "$edge" != "$background" ] || fail "$name: no frame line at x=$x0"
  colours "$1" $((x0 - 1)) 0 1 "$4" | grep -qvx -e "$edge" -e "$background" ||
    fail "$name: no page to the left of x=$x0: the panel is wider"
  [ "$(colours "$1" "$x0" 0 "$3" 1)" = "$edge" ] ||
    fail "$name: the panel's top line does not run from x=$x0 to the window's right edge"
  [ "$(colours "$1" $(($2 - 132)) 28 108 52)" = "$background" ] ||
    fail "$name: the page shows through the panel's top right corner"
  return 0
}

close_first_run_tips
win=$(xdotool search --onlyvisible --name '^Tagwright$' | head -n1)
xdotool windowmove "$win" 0 0 windowsize --sync "$win" 1280 800
pause

# Draw a barcode with the barcode tool, then double-click it: its panel opens.
HAND=34 BARCODE=358 BAR=770
click $BARCODE $BAR
drag 150 150 400 300
click $HAND $BAR
xdotool mousemove 275 225 click --repeat 2 --delay 80 1
sleep 1
shot "$work/docked-1280.png"

check_docked "$work/docked-1280.png" 1280 646 800
cp "$work/docked-1280.png" "$artefacts/docked-panel-1280x800.png"

# At 800 wide the open panel follows the window: 368 wide at the new right edge, still full height.
xdotool windowsize --sync "$win" 800 800
sleep 1
read -r w h < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
[ "$w" -eq 800 ] || fail "the window did not become 800 wide (it is $w)"
shot "$work/docked-800-screen.png"
convert "$work/docked-800-screen.png" -crop "${w}x${h}+0+0" +repage "$work/docked-800.png"
check_docked "$work/docked-800.png" 800 368 "$h"
cp "$work/docked-800.png" "$artefacts/docked-panel-800x800.png"

kill -TERM "$app"
wait "$app" || true
app=
grep -q "AddressSanitizer\|runtime error" "$work/app.log" && fail "sanitizer report"
echo "docked panel end-to-end: ok"
