#!/usr/bin/env bash
# The real program killed with SIGKILL at random moments while it saves a large document with the Save command
# and while it autosaves it on a termination signal. After every kill the saved file and the autosave must each
# be, byte for byte, the complete previous or the complete new document, and the next launch must reopen the
# autosave: each round starts from what the last one recovered, and its document must be one of the two.
# The document alternates between two states (everything nudged right, then back left), whose bytes are taken
# from complete saves first.
# Usage: kill_recovery_e2e.sh TAGWRIGHT MAKE_LARGE_LABEL ROUNDS [OBJECTS] [KILL_WINDOW_MS]
set -euo pipefail
exe=$1
make_label=$2
rounds=$3
objects=${4:-800}
window_ms=${5:-1500}
work=$(mktemp -d)
xvfb=
app=

cleanup() {
  [ -n "$app" ] && kill -KILL "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  find "$work" -name "*labelxml*" -printf "  file: %p %s\n" >&2
  [ -f "$work/app.log" ] && tail -n 20 "$work/app.log" | sed 's/^/  app: /' >&2
  exit 1
}

exec 3>"$work/display"
# No reset between clients: a launch while the server resets would find no display.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM
export ASAN_OPTIONS=detect_leaks=0
export TAGWRIGHT_DATA_DIR="$work/data"
export HOME="$work/home" # the file dialogs remember their last folder there
mkdir -p "$TAGWRIGHT_DATA_DIR" "$HOME"

TAGWRIGHT_DATA_DIR="$work/maker" "$make_label" "$work/large.labelxml" "$objects" >/dev/null 2>&1 ||
  fail "could not make the large document"
saved="$work/saved.labelxml"
autosave="$TAGWRIGHT_DATA_DIR/CurrentLabel.labelxml"

windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
wait_windows() { # COUNT [TENTHS]: until the program shows that many windows
  for _ in $(seq "${2:-300}"); do [ "$(windows)" -eq "$1" ] && return 0; sleep 0.1; done
  fail "expected $1 windows, have $(windows)"
}
named() { xdotool search --all --onlyvisible --pid "$app" --name "$1" 2>/dev/null | wc -l; }
wait_named() { # PATTERN [COUNT]: until that many windows of that title show
  for _ in $(seq 300); do [ "$(named "$1")" -eq "${2:-1}" ] && return 0; sleep 0.1; done
  fail "expected ${2:-1} windows named $1, have $(named "$1")"
}
launch() {
  "$exe" "$@" >>"$work/app.log" 2>&1 &
  app=$!
}
ended() { # waits for the program's end and forgets it
  wait "$app" 2>/dev/null || true
  app=
}
# Without a window manager the main window does not get the keyboard back when a dialog closes.
focus_main() {
  xdotool windowfocus "$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1)" 2>/dev/null || true
  sleep 0.1
}
focus_named() { # PATTERN: the newest window of that title gets the keyboard
  xdotool windowfocus "$(xdotool search --all --onlyvisible --pid "$app" --name "$1" 2>/dev/null | tail -n1)" \
    2>/dev/null || true
  sleep 0.1
}
# The Save command: the save dialog, the file's name, the question whether to replace it.
save_keys() {
  focus_main
  xdotool key ctrl+s
  wait_named '^Save As'
  sleep 0.2
  focus_named '^Save As'
  xdotool key ctrl+a
  xdotool type --delay 2 "$saved"
  xdotool key Return
  if [ -e "$saved" ]; then
    wait_named '^Save As' 2 # the question whether to replace the file
    sleep 0.2
    focus_named '^Save As'
    xdotool key y
  fi
}
# Closes the success message of a save left to complete.
saved_ok() {
  wait_named '^Success'
  sleep 0.2
  focus_named '^Success'
  xdotool key Return
  wait_windows 1
}
# Everything one unit to the side, then a click on the empty label clears the selection, which documents
# record (a save dialog over the page clears it too, an autosave would keep it).
nudge() {
  focus_main
  xdotool key ctrl+a
  sleep 0.1
  xdotool key "$1"
  sleep 0.2
  xdotool mousemove 1100 600 click 1
  sleep 0.2
}
same() { cmp -s "$1" "$2"; }

# The two states, from complete saves: X as opened, Y nudged one unit right.
launch "$work/large.labelxml"
wait_windows 2 # the first-run tips
sleep 0.5
xdotool key Return
wait_windows 1
nudge Right
save_keys
saved_ok
cp "$saved" "$work/Y" || fail "the first save wrote no file"
nudge Left
save_keys
started=$(date +%s%N)
saved_ok
save_ms=$((($(date +%s%N) - started) / 1000000))
cp "$saved" "$work/X"
same "$work/X" "$work/Y" && fail "the two states saved alike"
kill -TERM "$app"
ended
same "$autosave" "$work/X" || fail "the autosave differs from the saved document of the same state"

previous_outcomes=0 new_outcomes=0 saves=0 autosaves=0
for round in $(seq "$rounds"); do
  cp "$saved" "$work/prev-saved"
  cp "$autosave" "$work/prev-autosave"
  if same "$autosave" "$work/X"; then state=X next=Y key=Right; else state=Y next=X key=Left; fi

  launch
  # The title says the autosave was reopened: a recovered copy, unsaved, that may differ from the saved file.
  wait_named '^Recovered File\* — Tagwright$'
  nudge "$key"
  delay=$(awk -v seed="$RANDOM$round" -v w="$window_ms" 'BEGIN { srand(seed); printf "%.3f", rand() * w / 1000 }')
  if [ $((RANDOM % 2)) -eq 0 ]; then
    saves=$((saves + 1))
    save_keys
    sleep "$delay"
  else
    autosaves=$((autosaves + 1))
    kill -TERM "$app"
    sleep "$delay"
  fi
  kill -KILL "$app" 2>/dev/null || true
  ended

  for pair in "saved:$saved:$work/prev-saved" "autosave:$autosave:$work/prev-autosave"; do
    IFS=: read -r what file prev <<<"$pair"
    if same "$file" "$prev"; then
      previous_outcomes=$((previous_outcomes + 1))
    elif same "$file" "$work/$next"; then
      new_outcomes=$((new_outcomes + 1))
    else
      [ -n "${KILL_TEST_KEEP:-}" ] && mkdir -p "$KILL_TEST_KEEP" && cp "$file" "$work/X" "$work/Y" "$prev" "$KILL_TEST_KEEP/" 2>/dev/null
      fail "round $round: the $what file is neither the previous nor the new document ($(stat -c %s "$file" 2>/dev/null || echo missing) bytes)"
    fi
  done
  [ -e "$TAGWRIGHT_DATA_DIR/session.marker" ] || fail "round $round: no marker left, the next launch would not recover"
done

# The last autosave comes back once more, and its state is what the next autosave holds.
expected=$work/X
same "$autosave" "$work/Y" && expected=$work/Y
launch
wait_named '^Recovered File\* — Tagwright$'
kill -TERM "$app"
ended
same "$autosave" "$expected" || fail "the last launch did not reopen the autosave"
grep -q "AddressSanitizer\|runtime error" "$work/app.log" && fail "sanitizer report"
echo "kill test: a complete save of $objects objects took about $save_ms ms; kills within $window_ms ms"
echo "kill test: $rounds SIGKILLs ($saves during saves, $autosaves during autosaves); files found previous $previous_outcomes, new $new_outcomes times: ok"
