#!/usr/bin/env bash
# The real program on an X server of its own, driven with xdotool: a barcode is made a QR code carrying a contact
# card; a first and a last name are typed into the card's boxes and, with the panel still open, the program
# is stopped with SIGTERM. The autosave it writes on the way out holds the card as typed (a pending QR edit is
# applied before any autosave). The open panel is kept as a screenshot.
# Usage: qr_card_sigterm_e2e.sh TAGWRIGHT SHOT_PROBE ARTEFACT_FOLDER
set -euo pipefail
exe=$1
probe=$2
artefacts=$3
mkdir -p "$artefacts"
failed_prefix=qr-card-sigterm-e2e-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

mkdir "$work/data"
TAGWRIGHT_DATA_DIR="$work/data" "$exe" >"$work/app.log" 2>&1 &
app=$!

close_first_run_tips

# A Code 128 from the barcode kind menu, selected, its panel opened with the properties command.
KINDS=392 BAR=770 PROPERTIES=1245
click $KINDS $BAR
xdotool key Down Down Return
pause
drag 80 160 560 420
click 34 $BAR
click 320 290
click $PROPERTIES $BAR
sleep 1
# The symbology list: "QR Code" chosen by typing its name.
click 735 248
xdotool type --delay 30 "QR Code"
xdotool key Return
sleep 1
# The input source list: the entry after "Enter from Keyboard" is the contact card.
click 918 244
xdotool key Down Return
sleep 1
# The first-name and last-name boxes of the card (the top rows, where spacing changes move them least).
click 1100 315
xdotool type --delay 30 "Zelda"
click 1100 385
xdotool type --delay 30 "Lee"
sleep 0.5
shot "$work/card.png"
cp "$work/card.png" "$artefacts/qr-card-panel-open-1280x800.png"

# Stopped with the panel open: the card typed last reaches the autosave.
kill -TERM "$app"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
doc="$work/data/CurrentLabel.labelxml"
[ -s "$doc" ] || fail "no autosave was written"
grep -q "N:Lee;Zelda;;;" "$doc" || fail "the autosave lacks the typed name: $(grep -o '<TextValue>[^<]*' "$doc")"
grep -q "AddressSanitizer\|runtime error" "$work/app.log" && fail "sanitizer report"
echo "QR card and SIGTERM end-to-end: ok"
