#!/usr/bin/env bash
# The window's size is kept from one run to the next, but never beyond the screen: a run on 1280 x 800 closed by
# the user, then a start on 1024 x 768 (both under openbox) shows the whole framed window with every command of
# its bottom bar (screenshots kept).
# Usage: window_fits_e2e.sh TAGWRIGHT SHOT_PROBE ARTEFACT_FOLDER
set -euo pipefail
exe=$1
probe=$2
artefacts=$3
mkdir -p "$artefacts"
failed_prefix=e2e-failed-window-fits-
source "$(dirname "$0")/e2e_session.sh"

export HOME="$work/home"
export TAGWRIGHT_DATA_DIR="$work/data"
mkdir -p "$HOME" "$TAGWRIGHT_DATA_DIR"

fits() { # SCREEN_WIDTH SCREEN_HEIGHT
  geometry
  [ "$Y" -gt 0 ] || fail "no room for the title bar on $1 x $2: the window starts at y=$Y"
  [ "$X" -ge 0 ] && [ $((X + WIDTH)) -le "$1" ] || fail "the window runs off the $1 x $2 screen's side: x=$X, width $WIDTH"
  [ $((Y + HEIGHT)) -le "$2" ] || fail "the window runs off the $1 x $2 screen's bottom: y=$Y, height $HEIGHT"
}
# The bar's buttons along the window's bottom edge: the columns of a row through them that are not the bar's
# own colour, counted in runs. Every command shows as one run (its icon).
bar_icons() { # SHOT
  convert "$1" -crop "${WIDTH}x1+$X+$((Y + HEIGHT - 30))" +repage -depth 8 txt:- |
    awk -F'[,: ]+' 'NR == 2 { bg = $NF } NR > 1 { on = ($NF != bg); if (on && !was) runs++; was = on } END { print runs + 0 }'
}

with_wm 1280x800
"$exe" >>"$work/app.log" 2>&1 &
app=$!
close_first_run_tips
sleep 1
fits 1280 800
shot "$work/at-1280.png"
wide_icons=$(bar_icons "$work/at-1280.png")
[ "$wide_icons" -ge 8 ] || fail "the bar shows $wide_icons commands at 1280 x 800"
# Closed by the user (the window manager's close): the size is kept for the next start.
xdotool windowactivate --sync "$(main_window)" 2>/dev/null || true
xdotool key alt+F4
ended
grep -rqs WindowGeometry "$TAGWRIGHT_DATA_DIR" || fail "the closed window left no size for the next start"

with_wm 1024x768
"$exe" >>"$work/app.log" 2>&1 &
app=$!
wait_windows 1 '^Tagwright$'
sleep 1.5
fits 1024 768
shot "$work/at-1024.png"
cp "$work/at-1024.png" "$artefacts/window-fits-1024x768.png"
small_icons=$(bar_icons "$work/at-1024.png")
[ "$small_icons" -eq "$wide_icons" ] ||
  fail "the bar shows $small_icons commands at 1024 x 768, $wide_icons at 1280 x 800"
end_program
echo "window fits: 1280 x 800 then 1024 x 768 (x=$X y=$Y ${WIDTH}x$HEIGHT), $small_icons commands in view: ok"
