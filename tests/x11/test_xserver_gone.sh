#!/usr/bin/env bash
# The X server goes away under the running program, on the title screen and with a box
# open: the program ends with code 1 and says so in one line, no core dump, no report of
# a sanitizer (a leak that a library leaves at such an end is listed in tests/lsan.supp).
source "$(dirname "$0")/lib.sh"
app=$1
title=$(application_title "$app")
make_home

for state in title greeting; do
  start_xvfb 96
  start_quiz "$app"
  if [[ $state == greeting ]]; then
    keys Return
    xdotool type --delay 30 "Ana"
    keys Tab Return
    wait_for_box "$title" >/dev/null
  fi
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  wait_for_exit 100
  [[ $exit_code == 1 ]] || fail "X server gone on the $state screen: exit code $exit_code, not 1"
  lines=$(wc -l <"$work/app.err")
  [[ $lines -eq 1 ]] || fail "X server gone on the $state screen: $lines lines on stderr, not one"
  echo "X server gone on the $state screen: exit code 1, and one line: $(cat "$work/app.err")"
done
