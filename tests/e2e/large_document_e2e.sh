#!/usr/bin/env bash
# The real program with a document of many objects (10,000 by default): it opens the document, selects all,
# nudges everything one unit right and saves, deletes everything and undoes it, zooms in and out, and saves
# again. The two saved documents are read back: the first holds every object one unit right of where the opened
# one had it, the second every object again. Each step must finish within its own bound (the program shows the next
# window, or a save completes), and the whole run within the test's timeout; the times are printed.
# Usage: large_document_e2e.sh TAGWRIGHT MAKE_LARGE_LABEL SHOT_PROBE ARTEFACT_FOLDER [OBJECTS]
set -euo pipefail
exe=$1
make_label=$2
probe=$3
artefacts=$4
objects=${5:-10000}
mkdir -p "$artefacts"
failed_prefix=large-document-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb -noreset

export TAGWRIGHT_DATA_DIR="$work/data"
export HOME="$work/home" # the file dialogs remember their last folder there
mkdir -p "$TAGWRIGHT_DATA_DIR" "$HOME"
TAGWRIGHT_DATA_DIR="$work/maker" "$make_label" "$work/large.labelxml" "$objects" >/dev/null 2>&1 ||
  fail "could not make the large document"

# Windows of the program's own process only; TENTHS bounds the wait.
mine() { xdotool search --all --onlyvisible --pid "$app" --name "${1:-.}" 2>/dev/null | wc -l; }
await() { # COUNT [PATTERN] [TENTHS]
  for _ in $(seq "${3:-600}"); do [ "$(mine "${2:-.}")" -eq "$1" ] && return 0; sleep 0.1; done
  fail "expected $1 windows named ${2:-anything}, have $(mine "${2:-.}")"
}
# Without a window manager the main window does not get the keyboard back when a dialog closes.
focus_main() {
  xdotool windowfocus "$(xdotool search --onlyvisible --pid "$app" --name '^Tagwright$' 2>/dev/null | head -n1)" \
    2>/dev/null || true
  sleep 0.1
}
focus_named() { # PATTERN
  xdotool windowfocus "$(xdotool search --all --onlyvisible --pid "$app" --name "$1" 2>/dev/null | tail -n1)" \
    2>/dev/null || true
  sleep 0.1
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
timed() { # NAME COMMAND...: runs the step and prints how long it took
  local started
  started=$(now_ms)
  "${@:2}"
  echo "$1: $(($(now_ms) - started)) ms"
}
# The Save command into FILE: the save dialog, the file's name, the success message closed.
save_as() {
  focus_main
  xdotool key ctrl+s
  await 1 '^Save As'
  sleep 0.2
  focus_named '^Save As'
  xdotool key ctrl+a
  xdotool type --delay 2 "$1"
  xdotool key Return
  await 1 '^Success'
  sleep 0.2
  focus_named '^Success'
  xdotool key Return
  await 0 '^Success'
}
# The keys reach the program in order; a window that opens afterwards shows once they were all handled.
keys() {
  focus_main
  xdotool key "$@"
  sleep 0.1
}
# Every object's box corner, in document order, from a saved document.
positions() {
  /usr/bin/python3 - "$1" <<'EOF'
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
xs = [float(e.text) for e in root.iter("x")]
ys = [float(e.text) for e in root.iter("y")]
print(len(xs))
for x, y in zip(xs, ys):
    print(f"{x:.4f} {y:.4f}")
EOF
}
# FILE_A FILE_B DX...: B holds as many objects as A, and every one of them lies the same distance, one of the
# DX given, to the right of the same object of A, at the same height.
moved_by() {
  /usr/bin/python3 - "$@" <<'EOF'
import sys
a = open(sys.argv[1]).read().split("\n")
b = open(sys.argv[2]).read().split("\n")
allowed = [float(d) for d in sys.argv[3:]]
if a[0] != b[0] or int(a[0]) == 0:
    sys.exit(f"{a[0]} objects before, {b[0]} after")
dx = None
for i, (pa, pb) in enumerate(zip(a[1:], b[1:])):
    if not pa:
        continue
    (xa, ya), (xb, yb) = map(float, pa.split()), map(float, pb.split())
    if dx is None:
        dx = next((d for d in allowed if abs(xb - xa - d) <= 1e-3), None)
        if dx is None:
            sys.exit(f"object {i} moved by {xb - xa}, not by one of {allowed}")
    if abs(xb - xa - dx) > 1e-3 or abs(yb - ya) > 1e-3:
        sys.exit(f"object {i}: ({xa}, {ya}) became ({xb}, {yb}), the others moved by {dx}")
EOF
}

started=$(now_ms)
"$exe" "$work/large.labelxml" >"$work/app.log" 2>&1 &
app=$!
timed open await 2 . 1200 # the page and the first-run tips over it
sleep 0.5
xdotool key Return
await 1 .
positions "$work/large.labelxml" >"$work/opened.txt"
[ "$(head -n1 "$work/opened.txt")" -eq "$objects" ] || fail "the made document holds $(head -n1 "$work/opened.txt") objects"

timed "select all and nudge" keys ctrl+a Right
timed "save nudged" save_as "$work/nudged.labelxml"
shot "$work/nudged.png"
positions "$work/nudged.labelxml" >"$work/nudged.txt"
moved_by "$work/opened.txt" "$work/nudged.txt" 1 || fail "the nudge did not move every object one unit right"

# A nudge records no state of its own: deleting everything does, and its undo shows the last recorded state
# again, with every object where the opened or the nudged document had it.
timed "delete all" keys Delete
timed undo keys ctrl+z
timed "zoom in and out" keys ctrl+equal ctrl+equal ctrl+minus
timed "save undone" save_as "$work/undone.labelxml"
shot "$work/undone.png"
positions "$work/undone.labelxml" >"$work/undone.txt"
moved_by "$work/opened.txt" "$work/undone.txt" 0 1 || fail "the undo did not bring every object back"
cp "$work/undone.png" "$artefacts/large-document-$objects-objects-1280x800.png"
echo "whole run: $(($(now_ms) - started)) ms for $objects objects"
