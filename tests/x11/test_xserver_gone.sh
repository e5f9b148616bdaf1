#!/usr/bin/env bash
# The X server goes away under the running program, on the title screen and with a box
# open: the program ends with code 1 and says so in one line, no core dump, no report of
# a sanitizer (a leak that a library leaves at such an end is listed in tests/lsan.supp).
source "$(dirname "$0")/lib.sh"
app=$1
title=$(basename "$app"); title="${title:0:1}$(echo "${title:1}" | tr '[:upper:]' '[:lower:]')"
make_home
# A runtime folder of the test's own, so that Qt has nothing to say about it on stderr.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

passed=0
for state in title greeting; do
  start_xvfb 96
  start_app "$app"
  wait_for_window Quorvane >/dev/null
  sleep 0.3
  if [[ $state == greeting ]]; then
    keys Return
    xdotool type --delay 30 "Ana"
    keys Tab Return
    wait_for_window "$title" >/dev/null
  fi
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  wait_for_exit 100
  [[ $exit_code == 1 ]] || fail "X server gone on the $state screen: exit code $exit_code, not 1"
  lines=$(wc -l <"$work/app.err")
  [[ $lines -eq 1 ]] || fail "X server gone on the $state screen: $lines lines on stderr, not one"
  echo "X server gone on the $state screen: exit code 1, and one line: $(cat "$work/app.err")"
  passed=$((passed + 1))
done
echo "$passed passed, 0 failed"
