#!/usr/bin/env bash
# A new user's first sessions with the real program under a window manager (openbox) of its own X server:
# - at 1280 x 800 the framed window fits the screen with its whole bottom bar (screenshot kept);
# - the title marks unsaved changes; closing then asks Save / Don't Save / Cancel: Cancel keeps the window,
#   Save writes the document (into the home folder, since this fresh home has no Documents folder) and closes,
#   Don't Save closes and writes nothing;
# - a start after a clean end does not bring back what the user gave up;
# - killed with SIGKILL five seconds after an edit, the next start shows the edit as "Recovered File", also
#   when the killed process is left unreaped (a zombie);
# - maximised on 1920 x 1200, the horizontal ruler reaches the label's right edge (screenshot kept).
# Usage: first_use_e2e.sh TAGWRIGHT SHOT_PROBE ARTEFACT_FOLDER
set -euo pipefail
exe=$1
probe=$2
artefacts=$3
mkdir -p "$artefacts"
failed_prefix=e2e-failed-first-use-
source "$(dirname "$0")/e2e_session.sh"

export HOME="$work/home" # a fresh home without a Documents folder
export TAGWRIGHT_DATA_DIR="$work/data"
mkdir -p "$HOME" "$TAGWRIGHT_DATA_DIR"
autosave="$TAGWRIGHT_DATA_DIR/CurrentLabel.labelxml"
saved="$HOME/Label.labelxml"

launch() {
  "$exe" >>"$work/app.log" 2>&1 &
  app=$!
}
title() { xdotool getwindowname "$(main_window)"; }
wait_title() { # PATTERN
  for _ in $(seq 150); do title 2>/dev/null | grep -qE "$1" && return 0; sleep 0.1; done
  fail "the title is \"$(title 2>/dev/null)\", not $1"
}
focus_main() {
  xdotool windowactivate --sync "$(main_window)" 2>/dev/null || xdotool windowfocus "$(main_window)"
  sleep 0.2
}
# A click and a drag in the window's own coordinates.
wclick() { geometry && click $((X + $1)) $((Y + $2)); }
wdrag() { geometry && drag $((X + $1)) $((Y + $2)) $((X + $3)) $((Y + $4)); }
shapes() { grep -c "<ShapeType>" "$1" 2>/dev/null || true; }
RECT=88 HAND=34
draw_rectangle() { # X1 Y1 X2 Y2 inside the label
  geometry
  wclick $RECT $((HEIGHT - 30))
  wdrag "$@"
  wclick $HAND $((HEIGHT - 30))
}
ask_to_close() {
  focus_main
  xdotool key alt+F4
  wait_windows 1 '^Unsaved changes$'
  sleep 0.3
  xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Unsaved changes$' | head -n1)" 2>/dev/null || true
  sleep 0.2
}

with_wm 1280x800

# ---- First start: the window fits, its whole bar in view ----
launch
wait_windows 2 '^Tagwright$' # the window and the first-run tips
sleep 0.5
xdotool key Return
wait_windows 1 '^Tagwright$'
sleep 1
geometry
[ "$Y" -gt 0 ] || fail "no room for the title bar: the window starts at y=$Y"
[ $((Y + HEIGHT)) -le 800 ] || fail "the window runs off the screen's bottom: y=$Y, height $HEIGHT"
[ "$X" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] || fail "the window runs off the screen's side: x=$X, width $WIDTH"
shot "$work/first-1280.png"
cp "$work/first-1280.png" "$artefacts/first-use-openbox-1280x800.png"
# The bar ends in the window: its last button (properties) shows its icon near the right edge, and no scroll
# bar runs under the bar.
[ "$(convert "$work/first-1280.png" -crop "$((WIDTH - 12))x1+$((X + 6))+$((Y + HEIGHT - 4))" +repage -depth 8 \
  -unique-colors txt:- | awk 'NR > 1' | wc -l)" -le 3 ] || fail "a scroll bar runs under the bottom bar"

# ---- Unsaved changes: the title marks them, closing asks ----
wait_title '^Tagwright$'
draw_rectangle 300 200 460 300
wait_title '^Untitled\* — Tagwright$'
ask_to_close
xdotool key Escape # Cancel
wait_windows 0 '^Unsaved changes$'
sleep 0.5
kill -0 "$app" 2>/dev/null || fail "Cancel closed the program"
[ -n "$(main_window)" ] || fail "Cancel closed the window"

ask_to_close
xdotool key Return # Save, the default
wait_windows 1 '^Save As'
sleep 0.5
xdotool key Return # the suggested name, in the start folder
for _ in $(seq 100); do [ -s "$saved" ] && break; sleep 0.1; done
[ -s "$saved" ] || fail "Save wrote nothing into the home folder: $(ls -A "$HOME")"
wait_windows 1 '^Success$'
sleep 0.3
xdotool key Return
ended
[ "$(shapes "$saved")" -eq 1 ] || fail "the saved document holds $(shapes "$saved") objects, not 1"
cp "$saved" "$work/saved-once"

# ---- Don't Save closes and writes nothing; the next start does not bring the change back ----
launch
wait_title '^Tagwright$'
draw_rectangle 300 200 460 300
draw_rectangle 300 320 460 380
wait_title '^Untitled\* — Tagwright$'
ask_to_close
xdotool key Tab space # Don't Save, the command after Save
ended
cmp -s "$saved" "$work/saved-once" || fail "Don't Save changed the saved document"
launch
wait_title '^Tagwright$'
sleep 1
[ "$(title)" = "Tagwright" ] || fail "the start after Don't Save shows \"$(title)\""
focus_main
xdotool key alt+F4 # nothing changed: no question
ended

# ---- Killed five seconds after an edit: the next start recovers it ----
launch
wait_title '^Tagwright$'
draw_rectangle 300 200 460 300
draw_rectangle 300 320 460 380
draw_rectangle 500 200 560 380
wait_title '^Untitled\* — Tagwright$'
sleep 5
kill -KILL "$app"
wait "$app" 2>/dev/null || true
app=
[ "$(shapes "$autosave")" -eq 3 ] || fail "the autosave holds $(shapes "$autosave") objects five seconds after the edits"
launch
wait_title '^Recovered File\* — Tagwright$'
shot "$work/recovered.png"
cp "$work/recovered.png" "$artefacts/first-use-recovered-1280x800.png"
draw_rectangle 600 200 660 300
wait_title '^Recovered File\* — Tagwright$'
sleep 5
[ "$(shapes "$autosave")" -eq 4 ] || fail "the autosave holds $(shapes "$autosave") objects five seconds after an edit"

# ---- The same with the killed run left unreaped: a parent that never waits keeps it a zombie ----
kill -TERM "$app"
ended
WORK="$work" perl -e '$pid = fork; if ($pid == 0) { exec @ARGV; exit 127 } open(F, ">", "$ENV{WORK}/child"); print F "$pid\n";
  close F; sleep 120' "$exe" >>"$work/app.log" 2>&1 &
holder=$!
for _ in $(seq 50); do [ -s "$work/child" ] && break; sleep 0.1; done
app=$(cat "$work/child")
wait_title '^Recovered File\* — Tagwright$' # the SIGTERM above was an end by the system: recovered again
draw_rectangle 600 320 660 380
sleep 5
kill -KILL "$app"
sleep 0.5
[ "$(ps -o stat= -p "$app" | cut -c1)" = Z ] || fail "the killed run was reaped after all"
app=
launch
wait_title '^Recovered File\* — Tagwright$'
kill -TERM "$app"
ended
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
[ "$(shapes "$autosave")" -eq 5 ] || fail "the start after the unreaped kill lost objects: $(shapes "$autosave")"

# ---- Maximised on 1920 x 1200: the ruler reaches the label's end ----
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
with_wm 1920x1200
rm -f "$autosave" "$autosave.origin"
launch
wait_title '^Tagwright$'
sleep 1
geometry
# A double click on the title bar maximises the window in openbox.
xdotool mousemove $((X + WIDTH / 2)) $((Y - 8)) click --repeat 2 --delay 80 1
sleep 1.5
geometry
[ "$WIDTH" -ge 1900 ] || fail "the window did not maximise: $WIDTH wide"
shot "$work/max-1920.png"
cp "$work/max-1920.png" "$artefacts/first-use-ruler-1920x1200.png"
# The label: the widest run of label-white pixels along a row through the view's middle; the ruler: the
# rightmost dark tick pixel along its bottom row (the long and short ticks both reach it).
row=$((Y + HEIGHT / 2))
read -r label_right < <(convert "$work/max-1920.png" -crop "${WIDTH}x1+$X+$row" +repage -depth 8 txt:- |
  awk -F'[,: ]+' 'NR > 1 && /#FFFFFF/ { last = $1 } END { print last + 0 }')
read -r ruler_right < <(convert "$work/max-1920.png" -crop "${WIDTH}x1+$X+$((Y + 23))" +repage -depth 8 \
  -colorspace Gray txt:- | awk -F'[,: ()]+' 'NR > 1 { if ($0 ~ /gray\(([0-9]|[0-9][0-9])\)/ || $0 ~ /#[0-5][0-9A-F][0-5]/) last = $1 } END { print last + 0 }')
[ "$label_right" -gt 0 ] || fail "no label found on the maximised window"
[ "$ruler_right" -ge $((label_right - 10)) ] ||
  fail "the ruler ends at x=$ruler_right, before the label's right edge at x=$label_right"
kill -TERM "$app"
ended
grep -q "AddressSanitizer\|runtime error" "$work/app.log" && fail "sanitizer report"
echo "first use: fits 1280 x 800, close asks, saves into the home folder, recovers after SIGKILL (reaped or not), ruler to x=$ruler_right (label to $label_right): ok"
