#!/usr/bin/env bash
# Without any display the program says so in one line and ends with code 1, no core dump.
set -uo pipefail
app=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME=/nonexistent "$app" 2>"$err" >/dev/null
code=$?
[[ $code -eq 1 ]] || { echo "FAIL: exit code $code, expected 1"; cat "$err"; exit 1; }
lines=$(wc -l <"$err")
[[ $lines -eq 1 ]] || { echo "FAIL: $lines lines on stderr, expected one:"; cat "$err"; exit 1; }
grep -q "display" "$err" || { echo "FAIL: the line does not speak of the display:"; cat "$err"; exit 1; }
