#!/usr/bin/env bash
# A property panel docked on the real program under an X server of its own: a rectangle is drawn and
# double-clicked, its panel opens at the right edge, and screenshots at a 1280 and an 800 wide window are kept
# as artefacts. On each shot the panel's left edge is found in pixel rows at the top, middle and bottom of the
# window: a panel that is not right-docked, has the wrong width, does not reach the full height or lets the
# page's buttons show through fails.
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

shot() { "$probe" grab "$1" || fail "no screenshot"; }

# The colours of one pixel row of a shot, one "#RRGGBB" a line, left to right.
row() { # IMAGE Y WIDTH
  convert "$1" -crop "${3}x1+0+$2" +repage -depth 8 txt:- | awk 'NR > 1 { print $3 }'
}
# Where the panel begins in a row: the left end of the run of columns, ending at the window's right edge,
# in which every pixel has a colour of the panel's own rows (its background and its frame line).
panel_left() { # IMAGE Y WIDTH
  row "$1" "$2" "$3" | awk -v bg="$background" -v edge="$edge" '
    { c[NR - 1] = $1 } END {
      x = NR
      while (x > 0 && (c[x - 1] == bg || c[x - 1] == edge)) x--
      if (c[x] != edge) x = -1 # no frame line where the run begins
      print x }'
}
# Checks a shot: at rows near the top, in the middle and near the bottom, the panel begins at WINDOW - PANEL.
check_docked() { # IMAGE WINDOW PANEL HEIGHT
  local want=$(($2 - $3)) y left
  for y in 1 $(($4 / 2)) $(($4 - 2)); do
    left=$(panel_left "$1" "$y" "$2")
    [ "$left" -eq "$want" ] || fail "$(basename "$1"): at row $y the panel begins at x=$left, not $want"
  done
  # Nothing of the page shows through the panel's empty top right corner (where the help buttons sit).
  local colours
  colours=$(convert "$1" -crop "120x80+$(($2 - 124))+16" +repage -format %k info:)
  [ "$colours" -eq 1 ] || fail "$(basename "$1"): the page shows through the panel's top right corner"
}

wait_windows 2 # the first-run tips
sleep 0.5
xdotool key Return
wait_windows 1
pause
win=$(xdotool search --onlyvisible --name '^Tagwright$' | head -n1)
xdotool windowmove "$win" 0 0 windowsize --sync "$win" 1280 800
pause

# Draw a rectangle with the rectangle tool, then double-click it: its panel opens.
HAND=34 RECT=88 BAR=770
click $RECT $BAR
drag 150 150 400 300
click $HAND $BAR
xdotool mousemove 275 225 click --repeat 2 --delay 80 1
sleep 1
shot "$work/docked-1280.png"

# The panel's colours, from inside it, away from its text: the frame line at its left edge and its background.
edge=$(row "$work/docked-1280.png" 400 1280 | sed -n "$((1280 - 646 + 1))p")
background=$(row "$work/docked-1280.png" 400 1280 | sed -n "$((1280 - 300 + 1))p")
[ "$edge" != "$background" ] || fail "no frame line at the panel's left edge"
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
