#!/usr/bin/env bash
# The real program on an X server of its own, driven with xdotool: a picture inserted from a file (the picture
# tool, "File", the open dialog), its panel opened with a double click, Replace from another file, the label
# saved with the Save command; the program started again on that file saves it once more. Both saved
# documents embed the second picture's bytes unchanged (decoded from the XML and compared with `cmp`), and
# the first picture's nowhere. The picture panel after the replacement is kept as a screenshot.
# Usage: picture_replace_e2e.sh TAGWRIGHT SHOT_PROBE ARTEFACT_FOLDER
set -euo pipefail
exe=$1
probe=$2
artefacts=$3
mkdir -p "$artefacts"
failed_prefix=picture-replace-e2e-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

mkdir "$work/data" "$work/home" "$work/pictures"
# Two pictures of different sizes and colours, written by ImageMagick (not by the program's own image code).
convert -size 160x100 xc:'#2060c0' -fill '#f0c020' -draw 'circle 80,50 80,90' "$work/pictures/first.png" \
  || fail "no first picture"
convert -size 120x120 xc:'#c02040' -fill '#20a040' -draw 'rectangle 20,20 100,70' "$work/pictures/second.png" \
  || fail "no second picture"

start_program() { # [DOCUMENT]
  HOME="$work/home" TAGWRIGHT_DATA_DIR="$work/data" "$exe" "$@" >>"$work/app.log" 2>&1 &
  app=$!
}
focus_main() { focus_named 'Tagwright$'; }
# The path typed into the open dialog, which opens on the pictures folder it was asked for.
pick_file() { # PATH
  for _ in $(seq 50); do [ "$(windows '.')" -ge 2 ] && break; sleep 0.1; done
  sleep 0.8
  xdotool type --delay 10 "$1"
  xdotool key Return
  sleep 1.5
}
# The Save command into FILE: the save dialog, the file's name, the success message closed.
save_as() { # FILE
  focus_main
  xdotool key ctrl+s
  wait_windows 1 '^Save As'
  sleep 0.3
  focus_named '^Save As'
  xdotool key ctrl+a
  xdotool type --delay 5 "$1"
  xdotool key Return
  wait_windows 1 '^Success'
  sleep 0.2
  focus_named '^Success'
  xdotool key Return
  wait_windows 0 '^Success'
  for _ in $(seq 50); do [ -s "$1" ] && break; sleep 0.1; done
  [ -s "$1" ] || fail "nothing was saved to $1"
}
# The pictures a document embeds, decoded from its XML into FOLDER/ImageData-N.
embedded() { # DOCUMENT FOLDER
  mkdir -p "$2"
  /usr/bin/python3 - "$1" "$2" <<'PY'
import base64, sys
import xml.etree.ElementTree as ET
n = 0
for e in ET.parse(sys.argv[1]).getroot().iter():
    if e.tag.endswith("ImageData") and (e.text or "").strip():
        n += 1
        open(f"{sys.argv[2]}/{e.tag}-{n}", "wb").write(base64.b64decode(e.text))
print(n)
PY
}
# DOCUMENT: its one picture is the second file's bytes, and no picture in it is the first file.
holds_second() { # DOCUMENT NAME
  local folder="$work/$2-pictures"
  [ "$(embedded "$1" "$folder")" -ge 1 ] || fail "$2 embeds no picture"
  cmp -s "$folder/ImageData-1" "$work/pictures/second.png" || fail "$2 does not hold the second picture's bytes"
  for f in "$folder"/*; do
    cmp -s "$f" "$work/pictures/first.png" && fail "$2 still holds the first picture ($(basename "$f"))"
  done
  grep -q "<ImageFileName>second.png</ImageFileName>" "$1" || fail "$2 does not name second.png"
}

dark() { "$probe" dark "$@" | cut -d' ' -f1; }
# The panel's captions and file name where the label is otherwise blank.
panel_shown() { [ "$(dark "$1" 650 90 300 70)" -gt 50 ]; }

start_program
close_first_run_tips

HAND=34 PICTURE=304 BAR=770
# The picture tool, a rectangle, "File" in the question, then the file typed into the open dialog.
click $PICTURE $BAR
drag 300 200 500 330
sleep 0.5
shot "$work/question.png"
xdotool key Return
pick_file "$work/pictures/first.png"
shot "$work/inserted.png"
[ "$(dark "$work/inserted.png" 300 200 200 130)" -gt 10000 ] || fail "no picture on the label after inserting it"
click $HAND $BAR
# A double click on the picture opens its panel.
xdotool mousemove 400 265 click --repeat 2 --delay 80 1
sleep 1
shot "$work/panel.png"
panel_shown "$work/panel.png" || fail "the double click opened no picture panel"
[ "$(windows '.')" -ge 1 ] || fail "no window after the double click"
# Replace, with the second file typed into the open dialog. The open dialog deactivates the window, which
# closes the panel; opened again, it names the new file.
click 1012 116
pick_file "$work/pictures/second.png"
shot "$work/replaced.png"
xdotool mousemove 400 265 click --repeat 2 --delay 80 1
sleep 1
shot "$work/panel-after.png"
panel_shown "$work/panel-after.png" || fail "the picture panel did not open again after Replace"
cp "$work/panel-after.png" "$artefacts/picture-replace-e2e-picture-panel.png"
# The panel's back button, then the Save command.
click 674 41
save_as "$work/saved.labelxml"
holds_second "$work/saved.labelxml" "the saved document"

kill -TERM "$app"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the program ended with status $status"

# Reopened: the program started on the saved document writes the same picture again.
start_program "$work/saved.labelxml"
wait_windows 1 'Tagwright$'
sleep 1.5
shot "$work/reopened.png"
save_as "$work/resaved.labelxml"
holds_second "$work/resaved.labelxml" "the document saved after reopening"

end_program
echo "picture replace end-to-end: ok"
