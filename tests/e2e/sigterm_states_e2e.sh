#!/usr/bin/env bash
# The real program stopped with SIGTERM in each state a user can leave it in: idle; with a message of its
# start-up up (a document named on the command line that is refused, one that opens with a warning); with a
# dialog up (the unsaved-changes question of Open); and while it saves a large document. In every state the
# program must end within 5 s of the signal, with status 0 and its autosave written; the autosave of the warned
# document keeps the picture bytes that could not be decoded, as they were. The times are printed. A signal
# during a save is handled when the save is written: OBJECTS sizes the document so that the save and the
# autosave after it take a second or two in the build under test.
# Usage: sigterm_states_e2e.sh TAGWRIGHT MAKE_LARGE_LABEL [OBJECTS]
set -euo pipefail
exe=$1
make_label=$2
objects=${3:-3000}
artefacts=$(mktemp -d) # this test keeps no screenshots
failed_prefix=sigterm-states-failed-
source "$(dirname "$0")/e2e_session.sh"
trap 'cleanup; rm -rf "$artefacts"' EXIT
start_xvfb -noreset

export TAGWRIGHT_DATA_DIR="$work/data"
export HOME="$work/home" # the file dialogs remember their last folder there
mkdir -p "$TAGWRIGHT_DATA_DIR" "$HOME"
autosave="$TAGWRIGHT_DATA_DIR/CurrentLabel.labelxml"
TAGWRIGHT_DATA_DIR="$work/maker" "$make_label" "$work/large.labelxml" "$objects" >/dev/null 2>&1 ||
  fail "could not make the large document"
printf 'this is no label document' >"$work/refused.labelxml"
# A picture whose bytes (01 02 03 04) are no picture: the document opens with a warning naming it.
cat >"$work/warned.labelxml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?><Tagwright><Culture/><FixedPage><LabelWidth>4</LabelWidth>
<LabelHeight>3</LabelHeight><PageColumns>2</PageColumns><PageRows>4</PageRows><PageWidth>8.5</PageWidth>
<PageHeight>11</PageHeight><ShapeList><XShape><ShapeType>XImage</ShapeType><ImageFileName>photo.jpg</ImageFileName>
<ImageData>AQIDBA==</ImageData><x>20</x><y>20</y><width>80</width><height>60</height></XShape></ShapeList>
</FixedPage><AppProperties><Internals/></AppProperties><PeopleList/></Tagwright>
EOF

mine() { xdotool search --all --onlyvisible --pid "$app" --name "${1:-.}" 2>/dev/null | wc -l; }
await() { # COUNT [PATTERN] [TENTHS]
  for _ in $(seq "${3:-300}"); do [ "$(mine "${2:-.}")" -eq "$1" ] && return 0; sleep 0.1; done
  fail "expected $1 windows named ${2:-anything}, have $(mine "${2:-.}")"
}
focus_named() { # PATTERN
  xdotool windowfocus "$(xdotool search --all --onlyvisible --pid "$app" --name "$1" 2>/dev/null | tail -n1)" \
    2>/dev/null || true
  sleep 0.1
}
launch() {
  rm -f "$autosave"
  "$exe" "$@" >>"$work/app.log" 2>&1 &
  app=$!
}
# SIGTERM, then the end within 5 s: status 0 and an autosave.
stop_within_5s() { # STATE
  local started ms status=0
  started=$(date +%s%N)
  kill -TERM "$app"
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  ms=$((($(date +%s%N) - started) / 1000000))
  if kill -0 "$app" 2>/dev/null; then
    fail "$1: the program was still running $ms ms after SIGTERM"
  fi
  wait "$app" || status=$?
  app=
  [ "$status" -eq 0 ] || fail "$1: the program ended with status $status"
  [ -s "$autosave" ] || fail "$1: no autosave was written"
  echo "$1: ended $ms ms after SIGTERM"
}

# Idle, after the first run's tips.
launch
await 2 '^Tagwright$'
sleep 0.5
xdotool key Return
await 1
sleep 0.5
stop_within_5s "idle"

# A start-up message up: the error of a refused document, then the warning of a document opened with a change.
launch "$work/refused.labelxml"
await 1 '^Error'
sleep 0.5
stop_within_5s "start-up error message up"
launch "$work/warned.labelxml"
await 1 '^Warning'
sleep 0.5
stop_within_5s "start-up warning up"
grep -q '<ImageData>AQIDBA==</ImageData>' "$autosave" ||
  fail "the autosave lost the picture that could not be decoded: $(grep -o '<ImageData>[^<]\{0,40\}' "$autosave")"

# A dialog up: Open asks first about the unsaved changes of the document just recovered.
launch
await 1
sleep 1
xdotool windowfocus "$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1)" 2>/dev/null || true
xdotool key ctrl+o
await 2
sleep 0.5
stop_within_5s "a dialog up"

# During a save of a large document: the signal arrives while the file is written.
launch "$work/large.labelxml"
await 1 . 1200
sleep 1
xdotool windowfocus "$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1)" 2>/dev/null || true
xdotool key ctrl+s
await 1 '^Save As'
sleep 0.3
focus_named '^Save As'
xdotool key ctrl+a
xdotool type --delay 2 "$work/saved.labelxml"
xdotool key Return
sleep 0.2
stop_within_5s "during a save"
[ -s "$work/saved.labelxml" ] || fail "the save was not completed"
grep -q '</Tagwright>' "$work/saved.labelxml" || fail "the saved document is cut short"

if grep -q "AddressSanitizer\|runtime error" "$work/app.log"; then fail "sanitizer report"; fi
echo "SIGTERM in every state: ok"
