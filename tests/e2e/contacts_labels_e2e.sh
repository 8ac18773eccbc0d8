#!/usr/bin/env bash
# The real program on an X server of its own, driven with xdotool: a text drawn and bound to "Contact : Name"
# in its panel, the contacts panel opened from its button, five contacts imported from a .vcf file through the
# system file dialog and the list to tick, then printed to PDF: pdftotext lists each contact's name, one label
# each; twelve labels go round the five contacts in order. A screenshot of the contacts panel is kept.
# Usage: contacts_labels_e2e.sh TAGWRIGHT SHOT_PROBE ARTEFACT_FOLDER VCARD_FILE
set -euo pipefail
exe=$1
probe=$2
artefacts=$3
vcards=$4
mkdir -p "$artefacts"
failed_prefix=contacts-labels-e2e-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

mkdir "$work/data"
HOME=$work TAGWRIGHT_DATA_DIR="$work/data" "$exe" >"$work/app.log" 2>&1 &
app=$!

close_first_run_tips

# A text drawn with the text tool; a double tap opens its panel, where its input source is chosen.
BAR=770
click 250 $BAR
drag 80 160 560 260
click 34 $BAR
xdotool mousemove 320 210 click --repeat 2 --delay 80 1
sleep 1.5
choose_in_list 917 306 "Contact : Name"
sleep 1
xdotool key Escape
sleep 0.8

# The contacts button of the top right row; Import asks for the file, then for the contacts to use.
click 34 $BAR
click 1061 54
sleep 1
click 967 130
wait_windows 1 '^Open'
focus_named '^Open'
xdotool type --delay 10 "$vcards"
xdotool key Return
wait_windows 1 '^Choose contacts'
focus_named '^Choose contacts'
xdotool key Return
sleep 1.5
shot "$work/contacts.png"
cp "$work/contacts.png" "$artefacts/contacts-labels-e2e-panel.png"
focus_named 'Tagwright$' # the main window, its title marked unsaved by now
xdotool key Escape
sleep 0.8

names=("Ada Lovelace" "Alan Turing" "Grace Hopper" "Edsger Dijkstra" "Barbara Liskov")
# One label per contact.
xdotool key ctrl+p
sleep 2.5
pdf=$work/contacts.pdf
print_from_preview "$pdf"
mapfile -t printed < <(pdftotext "$pdf" - | tr -d '\f' | sed 's/[[:space:]]*$//' | grep -v '^$')
[ "${printed[*]}" = "${names[*]}" ] || fail "printed: ${printed[*]}"

# Twelve labels: round the five contacts in order.
click 991 36
xdotool key ctrl+a
xdotool type --delay 50 "12"
sleep 1.5
pdf=$work/twelve.pdf
print_from_preview "$pdf"
mapfile -t printed < <(pdftotext "$pdf" - | tr -d '\f' | sed 's/[[:space:]]*$//' | grep -v '^$')
expected=()
for n in $(seq 0 11); do expected+=("${names[$((n % 5))]}"); done
[ "${printed[*]}" = "${expected[*]}" ] || fail "twelve labels printed: ${printed[*]}"

end_program
echo "contacts labels end-to-end: ok"
