#!/usr/bin/env bash
# The real program on an X server of its own, driven with xdotool through the editing commands: a QR code
# covered by a clip-art picture is brought to the front from the canvas context menu (zbar then reads it on
# screen), Ctrl+Z hides it again and Ctrl+Y shows it; a rectangle is copied and pasted with the keys, the
# copy undone and redone, each step checked by the ink on screen (the copy lands up to 25 units away on each
# axis, so its outline adds at least a quarter more ink unless it falls almost exactly on the original).
# The QR code's light modules are transparent, so the reader looks at the black of the screen only.
# Usage: editing_e2e.sh TAGWRIGHT SHOT_PROBE BLACK_PROBE ARTEFACT_FOLDER
set -euo pipefail
exe=$1
probe=$2
black=$3
artefacts=$4
mkdir -p "$artefacts"
failed_prefix=editing-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

mkdir "$work/data"
TAGWRIGHT_DATA_DIR="$work/data" "$exe" >"$work/app.log" 2>&1 &
app=$!

shown() { xdotool search --onlyvisible --name '^Tagwright$' 2>/dev/null | wc -l; }
await() { # COUNT of the program's windows
  for _ in $(seq 150); do [ "$(shown)" -eq "$1" ] && return 0; sleep 0.1; done
  fail "expected $1 windows, have $(shown)"
}
rest() { sleep 0.5; }
tap() { xdotool mousemove "$1" "$2" click 1; rest; }
stroke() { # X1 Y1 X2 Y2
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2))
  sleep 0.1
  xdotool mousemove "$3" "$4"
  sleep 0.1
  xdotool mouseup 1
  rest
}
grab() { "$probe" grab "$1" || fail "no screenshot"; }
ink() { "$probe" dark "$@" | cut -d' ' -f1; }
reads_qr() {
  "$black" "$1" "$1.black.png" || fail "cannot threshold $1"
  local report
  report=$(zbarimg --quiet --xml "$1.black.png" 2>/dev/null || true)
  [[ "$report" == *"type='QR-Code'"* ]]
}
keys() { xdotool key "$@"; rest; }

await 2
sleep 0.5
xdotool key Return
await 1
rest

# The tool buttons before the first separator, as the designer's own end-to-end test uses them.
HAND=34 RECT=88 PICTURE=304 KINDS=392 BAR=770
EMPTY_X=1000 EMPTY_Y=650 # empty label once zoomed in

for _ in 1 2 3 4; do xdotool key ctrl+equal; sleep 0.2; done
rest

# A QR code, then clip art over its middle.
tap $KINDS $BAR
for _ in 1 2 3; do xdotool key Down; sleep 0.1; done
xdotool key Return
rest
stroke 800 100 1160 460
tap $PICTURE $BAR
stroke 840 140 1120 420
sleep 0.5
xdotool key Tab
sleep 0.1
xdotool key space
rest
# Inserting clip art opens the clip-art panel over the right side (646 wide at 1280); its back button closes it.
tap 682 48
tap $EMPTY_X $EMPTY_Y
grab "$work/covered.png"
reads_qr "$work/covered.png" && fail "the clip art does not cover the QR code"

# Select the QR code by its uncovered edge and bring it to the front from the context menu: Copy, Cut,
# Bring Forward, Bring to Front ...
tap 812 112
xdotool mousemove 812 112 click 3
sleep 0.6
keys Down Down Down Down Return
tap $EMPTY_X $EMPTY_Y
grab "$work/front.png"
reads_qr "$work/front.png" || fail "the QR code is not in front after Bring to Front"

keys ctrl+z
tap $EMPTY_X $EMPTY_Y
grab "$work/undone.png"
reads_qr "$work/undone.png" && fail "Undo left the QR code in front"
keys ctrl+y
tap $EMPTY_X $EMPTY_Y
grab "$work/redone.png"
reads_qr "$work/redone.png" || fail "Redo did not bring the QR code to the front again"

# Copy and paste a rectangle; undo and redo the paste.
AREA="40 500 300 260"
tap $RECT $BAR
stroke 100 560 220 690
tap $EMPTY_X $EMPTY_Y
grab "$work/one.png"
one=$(ink "$work/one.png" $AREA)
[ "$one" -gt 100 ] || fail "no rectangle on screen ($one)"
tap 160 625
keys ctrl+c
keys ctrl+v
tap $EMPTY_X $EMPTY_Y
grab "$work/two.png"
two=$(ink "$work/two.png" $AREA)
[ "$two" -gt $((one * 5 / 4)) ] || fail "no pasted copy on screen ($one, then $two)"
keys ctrl+z
grab "$work/undo-paste.png"
back=$(ink "$work/undo-paste.png" $AREA)
[ "$back" -lt $((one * 6 / 5)) ] || fail "Undo left the pasted copy ($one, $two, then $back)"
keys ctrl+y
grab "$work/redo-paste.png"
again=$(ink "$work/redo-paste.png" $AREA)
[ "$again" -gt $((one * 5 / 4)) ] || fail "Redo did not bring the copy back ($again)"
cp "$work/redo-paste.png" "$artefacts/editing-after-redo-1280x800.png"

end_program
echo "editing end-to-end: ok"
