#!/usr/bin/env bash
# A screen reader's "Press" (AT-SPI's first action on a button) reaches a handler by no other
# road than a click does: while a box is open it does nothing, as a click on the window under
# the box does; during a load it waits its turn, as a click made then does, and is taken once
# the handler has ended. No handler ever runs inside another.
set -euo pipefail

source "$(dirname "$0")/lib.sh"
command -v strace >/dev/null || fail "strace is missing; run scripts/setup"
accessibility_session "$0" "$@"
app=$1
title=$(application_title "$app")

# LeakSanitizer cannot work under a tracer; a sanitizer build keeps its other checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

start_xvfb 96
make_home
exercise=$(realpath "$HOME/zarvento/Exer.txt")
strace_pid=
trap '[[ -n $strace_pid ]] && kill -9 "$strace_pid" 2>/dev/null; cleanup' EXIT
press() { /usr/bin/python3 "$here/atspi_press.py" "$app_pid" Quorvane "$1"; }

start_quiz "$app"
keys Return
xdotool type --delay 40 "Ana"
keys Tab Return
wait_for_box "$title" >/dev/null
keys Return
wait_for_box_closed "$title" "$main"
wait_for_colour 'rgb(0,128,0)' "argument 1 is not shown in green"

# While the feedback box is open, "Press" on "Correto" does nothing: no second box comes.
keys Tab Return                               # Correto answers argument 1
feedback=$(wait_for_box "$title")
press Correto || fail "the reader could not press Correto"
never "a Press while the feedback box was open ran the handler again" 2 other_box "$title" "$feedback"
keys Return
wait_for_box_closed "$title" "$main"
wait_for_colour 'rgb(255,0,0)' "argument 2 is not shown in red after one answer"
echo "a Press while a box is open does nothing"

# During an answer's load (every read of the file held 3 s), "Press" waits its turn: its
# feedback comes once the next argument is on the screen.
strace -f -qq -o /dev/null -p "$app_pid" -P "$exercise" -e trace=read -e inject=read:delay_enter=3s \
  2>"$work/strace.err" &
strace_pid=$!
traced() { [[ $(awk '/^TracerPid/ {print $2}' "/proc/$app_pid/status") == "$strace_pid" ]]; }
poll "strace could not attach to the program" traced
sleep 0.5
keys Return                                   # Correto, still focused, answers argument 2
feedback=$(wait_for_box "$title")
keys Return                                   # the load of argument 3 begins
wait_for_no_window "$title"
press Correto >"$work/press.out" 2>&1 &
press_pid=$!
wait_for_box "$title" >/dev/null
shows_colour 'rgb(0,128,0)' || fail "the Press was taken before argument 3 (green) was on the screen"
wait "$press_pid" || fail "the reader's Press failed: $(cat "$work/press.out")"
echo "a Press during a load is taken after it"
kill -9 "$strace_pid" 2>/dev/null || true
strace_pid=
