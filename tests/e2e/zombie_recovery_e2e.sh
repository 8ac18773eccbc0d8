#!/usr/bin/env bash
# A killed run whose process is left unreaped (a zombie, whose process id still answers) must not count as
# running: the next launch becomes the running designer at once, reopens the autosave as a recovery, and ends
# with the autosave still holding the work, not an empty label over it.
# Usage: zombie_recovery_e2e.sh TAGWRIGHT MAKE_LARGE_LABEL
set -euo pipefail
exe=$1
make_label=$2
artefacts=${TMPDIR:-/tmp}
failed_prefix=zombie_
source "$(dirname "$0")/e2e_session.sh"
keeper=

end_keeper() { [ -n "$keeper" ] && kill "$keeper" 2>/dev/null && wait "$keeper" 2>/dev/null || true; }
trap 'end_keeper; cleanup' EXIT

start_xvfb -noreset
export TAGWRIGHT_DATA_DIR="$work/data"
export HOME="$work/home"
mkdir -p "$TAGWRIGHT_DATA_DIR" "$HOME"
autosave="$TAGWRIGHT_DATA_DIR/CurrentLabel.labelxml"
TAGWRIGHT_DATA_DIR="$work/maker" "$make_label" "$work/work.labelxml" 12 >/dev/null 2>&1 ||
  fail "could not make the document"

titled() { # PATTERN: until a window of that title shows
  for _ in $(seq 300); do
    [ "$(xdotool search --all --onlyvisible --name "$1" 2>/dev/null | wc -l)" -ge 1 ] && return 0
    sleep 0.1
  done
  fail "no window titled $1; have: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
}
recovered='^(work.labelxml|Recovered File)\*? — Tagwright$'

# The work, opened and then stopped by the system: the autosave holds it, and the next start recovers it.
"$exe" "$work/work.labelxml" >>"$work/app.log" 2>&1 &
app=$!
wait_windows 2 '.' # the first-run tips over the designer
pause
xdotool key Return
titled '^work.labelxml — Tagwright$'
kill -TERM "$app"
wait "$app" || true
app=
[ -s "$autosave" ] || fail "no autosave after the stop"
cp "$autosave" "$work/expected"

# A run started by a parent that never reaps it, then killed: it stays a zombie.
sh -c '"$1" >>"$2" 2>&1 & echo $! >"$3"; exec sleep 600' keeper "$exe" "$work/app.log" "$work/zombie.pid" &
keeper=$!
for _ in $(seq 50); do [ -s "$work/zombie.pid" ] && break; sleep 0.1; done
zombie=$(cat "$work/zombie.pid")
titled "$recovered"
kill -KILL "$zombie"
for _ in $(seq 50); do [ "$(awk '{print $3}' "/proc/$zombie/stat" 2>/dev/null)" = Z ] && break; sleep 0.1; done
[ "$(awk '{print $3}' "/proc/$zombie/stat" 2>/dev/null)" = Z ] || fail "the killed run is not a zombie"
kill -0 "$zombie" || fail "the zombie's id does not answer"

# The next start recovers, though the zombie's id still answers.
"$exe" >>"$work/app.log" 2>&1 &
app=$!
titled "$recovered"
[ "$(awk '{print $3}' "/proc/$zombie/stat" 2>/dev/null)" = Z ] || fail "the zombie was reaped before the check"
kill -TERM "$app"
wait "$app" || true
app=
cmp -s "$autosave" "$work/expected" || fail "the autosave no longer holds the work"
grep -q "AddressSanitizer\|runtime error" "$work/app.log" && fail "sanitizer report"
echo "zombie test: a killed, unreaped run did not hide the recovery; the autosave kept the work: ok"
