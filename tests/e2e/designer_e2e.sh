#!/usr/bin/env bash
# The real program on an X server of its own, driven like a user with xdotool: from an empty data folder it
# dismisses the first-run tips, creates a text, a Code 128 and a QR object, moves the Code 128, deletes the
# QR with the Delete key, then adds a rectangle, an ellipse, a line and a clip-art picture, selects all and
# keeps a 1280 x 800 screenshot, and ends on a termination signal as a desktop session would end it.
# What the user would see is checked on the screen: zbar reads the barcodes, dark pixels show the others.
# Usage: designer_e2e.sh TAGWRIGHT SHOT_PROBE ARTEFACT_FOLDER
set -euo pipefail
exe=$1
probe=$2
artefacts=$3
mkdir -p "$artefacts"
failed_prefix=e2e-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

mkdir "$work/data"
TAGWRIGHT_DATA_DIR="$work/data" "$exe" >"$work/app.log" 2>&1 &
app=$!

symbols() { zbarimg --quiet --xml "$1" 2>/dev/null || true; }
# Left edge on screen of the first symbol of a kind in a zbar XML report.
left_of() { # REPORT KIND
  awk -v kind="$2" '
    /<symbol / { inside = index($0, "type=\x27" kind "\x27") > 0; next }
    inside && /<point / { match($0, /x=\x27[0-9]+/); x = substr($0, RSTART + 3, RLENGTH - 3) + 0
                          if (min == "" || x < min) min = x }
    /<\/symbol>/ { if (inside && min != "") { print min; exit } inside = 0 }' "$1"
}

close_first_run_tips

# Bottom bar (window at the screen's origin, buttons 54 apart from the left; the barcode kind arrow at 392).
HAND=34 TEXT=250 RECT=88 ELLIPSE=142 LINE=196 PICTURE=304 KINDS=392 BAR=770
barcode_kind() { # N-th entry of the barcode kind menu: 1 Code 39, 2 Code 128, 3 QR Code
  click $KINDS $BAR
  for _ in $(seq "$1"); do xdotool key Down; sleep 0.1; done
  xdotool key Return
  pause
}

# Zoom in with the keyboard so that the bars are wide enough for a reader on screen.
for _ in 1 2 3 4; do xdotool key ctrl+equal; sleep 0.2; done
pause

dark() { "$probe" dark "$@" | cut -d' ' -f1; }
centre() { "$probe" dark "$@" | cut -d' ' -f2-; }

click $TEXT $BAR
drag 150 150 400 230
barcode_kind 2
drag 150 300 650 460
barcode_kind 3
drag 800 100 1160 460
click $HAND $BAR

shot "$work/created.png"
symbols "$work/created.png" >"$work/created.xml"
grep -q "type='QR-Code'" "$work/created.xml" || fail "zbar reads no QR code on screen after creating it"
grep -q "type='CODE-128'" "$work/created.xml" || fail "zbar reads no Code 128 on screen after creating it"
[ "$(dark "$work/created.png" 150 150 250 80)" -gt 30 ] || fail "no text object on screen"
# The Code 128 and its readable line, alone in this part of the label.
AREA="140 290 620 250"
[ "$(dark "$work/created.png" $AREA)" -gt 500 ] || fail "no Code 128 on screen"
read -r bx by < <(centre "$work/created.png" $AREA)

# Move the Code 128 by 120 pixels to the right and 60 down.
drag 400 380 520 440
click 1000 650 # on empty label: nothing selected, so no handles in the picture
shot "$work/moved.png"
read -r ax ay < <(centre "$work/moved.png" $AREA)
dx=$((ax - bx)) dy=$((ay - by))
[ "$dx" -ge 112 ] && [ "$dx" -le 128 ] && [ "$dy" -ge 52 ] && [ "$dy" -le 68 ] ||
  fail "the Code 128 moved by ($dx, $dy), not about (120, 60)"

# Select the QR code and delete it with the key.
click 980 280
xdotool key Delete
pause
shot "$work/deleted.png"
symbols "$work/deleted.png" >"$work/deleted.xml"
grep -q "type='QR-Code'" "$work/deleted.xml" && fail "the QR code is still on screen after Delete"
[ "$(dark "$work/deleted.png" 800 100 360 360)" -lt 20 ] || fail "something is left where the QR code was"
grep -q "type='CODE-128'" "$work/deleted.xml" || fail "Delete took the Code 128 as well"

# One object of every kind, all selected, for the screenshot kept as an artefact.
barcode_kind 3
drag 800 100 1160 460
click $RECT $BAR
drag 100 560 220 690
click $ELLIPSE $BAR
drag 250 560 370 690
click $LINE $BAR
drag 400 560 520 690
click $PICTURE $BAR
drag 560 540 720 700
# The picture question: File, ClipArt, Cancel; the second one takes the packaged clip art.
sleep 0.5
xdotool key Tab
sleep 0.1
xdotool key space
pause
# Inserting clip art opens the clip-art panel over the right side (646 wide at 1280); its back button closes it.
click 682 48
xdotool key ctrl+a
pause
shot "$artefacts/designer-all-kinds-1280x800.png"
for box in "100 560 120 130" "250 560 120 130" "400 560 120 130" "560 540 160 160"; do
  # shellcheck disable=SC2086
  [ "$(dark "$artefacts/designer-all-kinds-1280x800.png" $box)" -gt 20 ] || fail "nothing drawn at $box"
done
symbols "$artefacts/designer-all-kinds-1280x800.png" | grep -q "type='QR-Code'" || fail "no QR code in the last screenshot"

# A desktop session ends the program with SIGTERM: it autosaves and ends with status 0; the run counts as
# ended by the system, so its marker stays for the next launch to reopen the autosave.
kill -TERM "$app"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -e "$work/data/session.marker" ] || fail "the session marker is gone: the next launch would not recover"
grep -q "<ShapeType>XBarcode</ShapeType>" "$work/data/CurrentLabel.labelxml" || fail "no autosave of the document"
grep -q "AddressSanitizer\|runtime error" "$work/app.log" && fail "sanitizer report"
echo "designer end-to-end: ok"
