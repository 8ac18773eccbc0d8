#!/usr/bin/env bash
# The real program on an X server of its own, driven with xdotool along the paths a user takes.
# First, from a new label: a Code 128 drawn on the label, Preview (Ctrl+P), the labels exported as PNG pictures
# into a folder typed into the folder picker (Ctrl+E), the result message, back to the designer (Esc closes the
# command bar, Esc again leaves). zbarimg reads the barcode on the preview screen, in every exported picture and
# on the designer afterwards.
# Then a saved document (written by the designer's Save command) with a Code 128 fed by a counter and a text fed
# by a free field, opened from the command line: Preview, three labels, Print with the field values typed into
# the prompt, the system print dialog printing to a PDF file, then Export PNG with other values typed. zbarimg
# reads the counter values in order, page by page of the PDF and picture by picture; pdftotext finds each typed
# value on its own label's page. Screenshots of the preview and of the prompt are kept.
# Usage: preview_e2e.sh TAGWRIGHT SHOT_PROBE MAKE_PREVIEW_LABEL ARTEFACT_FOLDER
set -euo pipefail
exe=$1
probe=$2
make_label=$3
artefacts=$4
mkdir -p "$artefacts"
failed_prefix=preview-e2e-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

mkdir "$work/data" "$work/pictures"
TAGWRIGHT_DATA_DIR="$work/data" "$exe" >"$work/app.log" 2>&1 &
app=$!

code128() { zbarimg --quiet --raw -Sdisable -Scode128.enable "$1" 2>/dev/null | head -n1 || true; }
# Esc closes the command bar, the second Esc goes back to the designer, shown in OUT.png.
back_to_designer() { # OUT.png
  xdotool key Escape
  pause
  xdotool key Escape
  sleep 1
  shot "$1"
}
# A termination signal ends the program cleanly.
stop_app() {
  kill -TERM "$app"
  local status=0
  wait "$app" || status=$?
  app=
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

close_first_run_tips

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
pick_folder "$work/pictures" 1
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

back_to_designer "$work/back.png"
[ "$(code128 "$work/back.png")" = "$value" ] || fail "the designer does not show the Code 128 after the preview"
stop_app
first_count=$count

# ---- A saved document with a counter barcode and a free field ----
TAGWRIGHT_DATA_DIR="$work/maker" "$make_label" "$work/fields.labelxml" >"$work/maker.log" 2>&1 ||
  { cat "$work/maker.log" >&2; fail "could not write the document with the counter and the field"; }
mkdir "$work/data2" "$work/home" "$work/fields"
# The print dialog suggests its file under HOME; the file dialogs remember their folders there.
HOME="$work/home" TAGWRIGHT_DATA_DIR="$work/data2" "$exe" "$work/fields.labelxml" >>"$work/app.log" 2>&1 &
app=$!

focus_main() { focus_named '^fields.labelxml'; }
counter() { printf '%05d' "$1"; }
# The field prompt, answered label by label (Enter is Next, on the last label Print or Generate).
answer_prompt() { # VALUE...
  wait_windows 1 '^Field values'
  sleep 0.5
  focus_named '^Field values'
  for value in "$@"; do
    xdotool type --delay 30 "$value"
    xdotool key Return
    sleep 0.4
  done
  wait_windows 0 '^Field values'
}

# The window names the opened document; the first-run tips are confirmed.
wait_windows 1 '^fields.labelxml'
wait_windows 1 '^Tagwright$'
focus_named '^Tagwright$'
xdotool key Return
wait_windows 0 '^Tagwright$'

focus_main
xdotool key ctrl+p
sleep 1.5
# Three labels, typed into the Labels box (Alt+L).
xdotool key alt+l ctrl+a
xdotool type --delay 50 3
sleep 1
shot "$work/preview-fields.png"
cp "$work/preview-fields.png" "$artefacts/preview-counter-field-1280x800.png"
# The first label and the top of the second are on screen.
zbarimg --quiet --raw -Sdisable -Scode128.enable "$work/preview-fields.png" 2>/dev/null | grep -qx "$(counter 1)" ||
  fail "zbar does not read the counter's first value on the preview"

# Print: the prompt first.
typed=(apple pear plum)
xdotool key ctrl+p
wait_windows 1 '^Field values'
sleep 0.5
shot "$work/prompt.png"
cp "$work/prompt.png" "$artefacts/preview-field-prompt-1280x800.png"
answer_prompt "${typed[@]}"

# The system print dialog.
pdf=$work/labels.pdf
print_dialog_to_pdf "$pdf"
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
[ "$pages" = 3 ] || fail "the PDF has ${pages:-no} pages, not one per label"
for k in 1 2 3; do
  pdftoppm -f "$k" -l "$k" -r 200 -png -singlefile "$pdf" "$work/page$k"
  [ "$(code128 "$work/page$k.png")" = "$(counter "$k")" ] || fail "zbar does not read $(counter "$k") on page $k"
  text=$(pdftotext -f "$k" -l "$k" "$pdf" -)
  grep -qx "${typed[k - 1]}" <<<"$text" || fail "page $k does not show ${typed[k - 1]}: $text"
  for other in "${typed[@]}"; do
    [ "$other" = "${typed[k - 1]}" ] || ! grep -qx "$other" <<<"$text" || fail "page $k shows $other too"
  done
done

# Export PNG (Ctrl+E, from the Labels box that still has the keyboard): the prompt again, then the folder.
focus_main
xdotool key ctrl+e
answer_prompt fig kiwi lime
sleep 1.5
pick_folder "$work/fields" 3
sleep 1
names=$(ls "$work/fields" | tr '\n' ' ')
[ "$names" = "Label0001.png Label0002.png Label0003.png " ] || fail "exported pictures: $names"
for k in 1 2 3; do
  [ "$(code128 "$work/fields/Label000$k.png")" = "$(counter "$k")" ] ||
    fail "zbar does not read $(counter "$k") in Label000$k.png"
done
focus_named '^Success'
xdotool key Return # the result message
pause

# Back to the designer, which still shows the document.
focus_main
back_to_designer "$work/back-fields.png"
[ -n "$(code128 "$work/back-fields.png")" ] || fail "the designer shows no Code 128 after the preview"
stop_app
grep -q "AddressSanitizer\|runtime error" "$work/app.log" && fail "sanitizer report"
echo "preview end-to-end: ok ($first_count pictures of the drawn label; 3 labels printed and exported)"
