#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP from outside end the real program with exit code 0, on every
# screen and with any box open: the box closes as if confirmed and its handler runs on; and
# in the program's first moments, before it shows anything.
source "$(dirname "$0")/lib.sh"
app=$1
title=$(application_title "$app")

start_xvfb 96
make_home

# Brings a fresh program to one state of the visitor's road.
reach() {
  start_quiz "$app"
  [[ $1 == title ]] && return
  keys Return
  poll "the registration did not open" shows_no_colour 'rgb(255,0,0)' # the title's red "Quorvane" is gone
  [[ $1 == registration ]] && return
  xdotool type --delay 30 "Ana"
  keys Tab Return
  wait_for_box "$title" >/dev/null
  [[ $1 == greeting ]] && return
  keys Return
  wait_for_box_closed "$title" "$main"
  keys Tab Return
  wait_for_box "$title" >/dev/null
  [[ $1 == feedback ]] && return
  keys Return
  wait_for_box_closed "$title" "$main"
  for _ in 2 3 4; do
    keys Return
    wait_for_box "$title" >/dev/null
    keys Return
    wait_for_box_closed "$title" "$main"
  done
  keys Return                           # the fifth answer: its feedback...
  local feedback
  feedback=$(wait_for_box "$title")
  keys Return                           # ...then the result box
  wait_for_next_box "$title" "$feedback" >/dev/null
}

# From the first moments on: before the window exists, before the application object does,
# and with the signals handed over blocked (a signal sent at 0 ms waits for the program).
for delay in 0 10 30 50; do
  for signal in TERM INT HUP; do
    ended=$(/usr/bin/python3 "$here/early_signal.py" "$app" "$signal" "$delay")
    [[ $ended == "exit 0" ]] || fail "SIG$signal $delay ms after the start: $ended, not exit 0"
    echo "SIG$signal $delay ms after the start: exit 0"
  done
done

for state in title registration greeting feedback result; do
  for signal in TERM INT HUP; do
    reach "$state"
    started=$(date +%s%N)
    kill -s "$signal" "$app_pid"
    wait_for_exit 20
    took=$(( ($(date +%s%N) - started) / 1000000 ))
    [[ "$exit_code" == "0" ]] || fail "SIG$signal on the $state screen: exit code $exit_code"
    echo "SIG$signal on the $state screen: exit code 0 after $took ms"
  done
done
