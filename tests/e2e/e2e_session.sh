# Shared by the end-to-end scripts, sourced after they set `artefacts` (the folder for screenshots) and
# `failed_prefix` (the name their screenshots get there when a step fails). It gives a work folder removed at
# the end, `fail` (reports, keeps the screenshots taken so far and the program's output), and `start_xvfb`,
# an X server of the script's own, the pointer helpers `pause`, `click` and `drag` and `wait_windows` (a script
# may define its own in their place), and printing into a PDF file through the system print dialog. The script
# sets `app` to the program's process once it starts it; `end_program` ends it and checks how it ended.
work=$(mktemp -d)
xvfb=
app=

cleanup() {
  # The program writes its autosave as it ends; the work folder goes once it has.
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  # What the screen showed, for whoever reads the failure.
  for f in "$work"/*.png; do [ -e "$f" ] && cp "$f" "$artefacts/$failed_prefix$(basename "$f")"; done
  [ -f "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log" >&2
  if [ -n "$xvfb" ] && ! kill -0 "$xvfb" 2>/dev/null; then echo "  the X server has ended" >&2; fi
  [ -s "$work/xvfb.log" ] && tail -n 5 "$work/xvfb.log" | sed 's/^/  xvfb: /' >&2
  exit 1
}

# A display number nobody uses, chosen by the server itself; DISPLAY then names it.
start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen_size:-1280x800}x24" -nolisten tcp "$@" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  unset QT_QPA_PLATFORM
  # Qt keeps some allocations to the end of the process; leaks are the unit tests' business.
  export ASAN_OPTIONS=detect_leaks=0
}

# Under a window manager: `with_wm SCREEN` starts an X server of that size (ending the script's earlier one)
# with openbox on it. `main_window` is the program's shown window, `geometry` sets X Y WIDTH HEIGHT of its
# content on the screen, `ended` waits (at most 15 s) for the program's end.
with_wm() { # SCREEN
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  screen_size=$1 start_xvfb
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
}
main_window() { xdotool search --onlyvisible --pid "$app" --name 'Tagwright' 2>/dev/null | head -n1; }
geometry() {
  local info
  info=$(xwininfo -id "$(main_window)")
  X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  WIDTH=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
  HEIGHT=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
}
ended() {
  for _ in $(seq 150); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "the program did not end"
  wait "$app" 2>/dev/null || true
  app=
}

# The shown windows whose name matches (the program's own by default: "Tagwright", "Untitled* — Tagwright" once
# there are unsaved changes), and a wait until there are COUNT of them.
windows() { xdotool search --onlyvisible --name "${1:-^(Untitled\\* — )?Tagwright\$}" 2>/dev/null | wc -l; }
wait_windows() { # COUNT [NAME]
  for _ in $(seq 150); do [ "$(windows "${2:-^(Untitled\\* — )?Tagwright\$}")" -eq "$1" ] && return 0; sleep 0.1; done
  fail "expected $1 windows named ${2:-Tagwright}, have $(windows "${2:-^(Untitled\\* — )?Tagwright\$}")"
}
pause() { sleep 0.5; }
shot() { "$probe" grab "$1" || fail "no screenshot"; } # needs $probe, the shot_probe program
click() { xdotool mousemove "$1" "$2" click 1; pause; }
drag() { # X1 Y1 X2 Y2, through a middle point, as a hand does
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2))
  sleep 0.1
  xdotool mousemove "$3" "$4"
  sleep 0.1
  xdotool mouseup 1
  pause
}

# A drop-down list opened with a click at X Y, TEXT typed to pick its item, Return. A busy machine can leave the
# list open for a while; what is clicked next must not only close it, so this waits until it has closed.
choose_in_list() { # X Y TEXT
  local before
  before=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l)
  click "$1" "$2"
  for _ in $(seq 30); do
    [ "$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l)" -gt "$before" ] && break
    sleep 0.1
  done
  xdotool type --delay 30 "$3"
  xdotool key Return
  for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l)" -le "$before" ] && break
    sleep 0.1
  done
  pause
}

# The newest window of the program whose title matches gets the keyboard (without a window manager a window gets
# it only when it is given it).
focus_named() { # PATTERN
  xdotool windowfocus "$(xdotool search --all --onlyvisible --pid "$app" --name "$1" 2>/dev/null | tail -n1)" \
    2>/dev/null || true
  sleep 0.2
}

# Printing into a PDF file through the system print dialog (without a print server it offers "Print to File
# (PDF)", the last printer of its list). `print_dialog_to_pdf PDF` answers a dialog that is opening: the PDF
# printer, the file name typed, Print; then it waits for the file. `print_from_preview PDF` is Print (Ctrl+P) on
# the preview, then the dialog. `print_to_pdf PDF [WINDOW]` prints from the designer (its window given the
# keyboard first when named): the preview (Ctrl+P), Print, the dialog, and back to the designer (Esc).
print_dialog_to_pdf() { # PDF
  wait_windows 1 '^Print'
  sleep 0.5
  focus_named '^Print'
  xdotool key alt+n End
  sleep 0.2
  xdotool key alt+f ctrl+a
  xdotool type --delay 10 "$1"
  # The file name's completer may take the first Return.
  for _ in 1 2 3; do
    xdotool key Return
    sleep 1
    [ "$(windows '^Print')" -eq 0 ] && break
  done
  [ "$(windows '^Print')" -eq 0 ] || { shot "$work/print-dialog.png"; fail "the print dialog stayed open"; }
  for _ in $(seq 100); do [ -s "$1" ] && break; sleep 0.1; done
  # Written whole once its size stops changing.
  local size=-1
  for _ in $(seq 50); do
    [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" = "$size" ] && break
    size=$(stat -c %s "$1" 2>/dev/null || echo 0)
    sleep 0.3
  done
  [ -s "$1" ] || fail "nothing was printed to $1"
}
print_from_preview() { # PDF
  xdotool key ctrl+p
  print_dialog_to_pdf "$1"
}
print_to_pdf() { # PDF [WINDOW]
  [ -z "${2:-}" ] || focus_named "$2"
  xdotool key ctrl+p
  sleep 2
  print_from_preview "$1"
  focus_named "${2:-Tagwright\$}" # the closed dialog gave the keyboard to no one
  xdotool key Escape
  pause
}

# The open folder picker takes the typed FOLDER; then until COUNT pictures are there. `export_pictures` is Export
# PNG (Ctrl+E, on the preview) into it.
pick_folder() { # FOLDER COUNT
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
  sleep 0.8
  # A directory dialog may first step into the typed folder; a second Return chooses it.
  [ -n "$(ls "$1")" ] || { xdotool key Return; sleep 1.5; }
  for _ in $(seq 150); do [ "$(ls "$1" | wc -l)" -ge "$2" ] && break; sleep 0.2; done
}
export_pictures() { # FOLDER COUNT
  xdotool key ctrl+e
  sleep 1.5
  pick_folder "$1" "$2"
}

# The first run greets with its tips over the window; Return (their OK) closes them.
close_first_run_tips() {
  wait_windows 2 '^Tagwright$'
  sleep 0.5
  xdotool key Return
  wait_windows 1 '^Tagwright$'
  pause
}

# Ends the program with SIGTERM: it must end with status 0, its output (in $work/app.log) free of sanitizer
# reports.
end_program() {
  kill -TERM "$app"
  local status=0
  wait "$app" || status=$?
  app=
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
  if grep -q "AddressSanitizer\|runtime error" "$work/app.log"; then fail "sanitizer report"; fi
}
