#!/usr/bin/env bash
# The real program on an X server of its own, driven with xdotool along the path a user takes: a Code 128 drawn
# on the label, Preview (Ctrl+P), the labels exported as PNG pictures into a folder typed into the folder
# picker (Ctrl+E), the result message, back to the designer (Esc closes the command bar, Esc again leaves).
# zbarimg reads the barcode on the preview screen, in every exported picture and on the designer afterwards.
# Usage: preview_e2e.sh TAGWRIGHT SHOT_PROBE ARTEFACT_FOLDER
set -euo pipefail
exe=$1
probe=$2
artefacts=$3
mkdir -p "$artefacts"
failed_prefix=preview-e2e-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

mkdir "$work/data" "$work/pictures"
TAGWRIGHT_DATA_DIR="$work/data" "$exe" >"$work/app.log" 2>&1 &
app=$!

windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
wait_windows() { # NAME COUNT
  for _ in $(seq 150); do [ "$(windows "$1")" -eq "$2" ] && return 0; sleep 0.1; done
  fail "expected $2 windows named $1, have $(windows "$1")"
}
pause() { sleep 0.5; }
click() { xdotool mousemove "$1" "$2" click 1; pause; }
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2))
  sleep 0.1
  xdotool mousemove "$3" "$4"
  sleep 0.1
  xdotool mouseup 1
  pause
}
shot() { "$probe" grab "$1" || fail "no screenshot"; }
code128() { zbarimg --quiet --raw -Sdisable -Scode128.enable "$1" 2>/dev/null | head -n1 || true; }

wait_windows '^Tagwright$' 2
sleep 0.5
xdotool key Return
wait_windows '^Tagwright$' 1
pause

# A Code 128 from the barcode kind menu (the arrow of the barcode tool), drawn large on the label.
KINDS=392 BAR=770
click $KINDS $BAR
xdotool key Down Down Return
pause
for _ in 1 2; do xdotool key ctrl+equal; sleep 0.2; done
drag 200 200 1000 480
click 34 $BAR
shot "$work/designer.png"
value=$(code128 "$work/designer.png")
[ -n "$value" ] || fail "zbar reads no Code 128 on the designer"

xdotool key ctrl+p
sleep 1.5
shot "$work/preview.png"
cp "$work/preview.png" "$artefacts/preview-1280x800.png"
grep -q . <(zbarimg --quiet --raw "$work/preview.png" 2>/dev/null || true) || fail "zbar reads no barcode on the preview"

# Export: the folder picker takes the typed folder, then the result message is confirmed.
xdotool key ctrl+e
sleep 1.5
xdotool key ctrl+a
xdotool type --delay 20 "$work/pictures"
xdotool key Return
sleep 0.8
# A directory dialog may first step into the typed folder; a second Return chooses it.
[ -n "$(ls "$work/pictures")" ] || { xdotool key Return; sleep 1.5; }
for _ in $(seq 60); do [ "$(ls "$work/pictures" | wc -l)" -ge 1 ] && break; sleep 0.2; done
sleep 2
shot "$work/saved.png"
count=$(ls "$work/pictures" | wc -l)
[ "$count" -ge 1 ] || fail "no pictures were exported"
for f in "$work/pictures"/*.png; do
  [ "$(code128 "$f")" = "$value" ] || fail "zbar does not read $value in $(basename "$f")"
done
[ -e "$work/pictures/Label0001.png" ] || fail "the first picture is not Label0001.png"
xdotool key Return # the result message
pause

# Esc closes the command bar, the second Esc goes back to the designer.
xdotool key Escape
pause
xdotool key Escape
sleep 1
shot "$work/back.png"
[ "$(code128 "$work/back.png")" = "$value" ] || fail "the designer does not show the Code 128 after the preview"

kill -TERM "$app"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
grep -q "AddressSanitizer\|runtime error" "$work/app.log" && fail "sanitizer report"
echo "preview end-to-end: ok ($count pictures)"
