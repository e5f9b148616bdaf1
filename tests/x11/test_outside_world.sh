#!/usr/bin/env bash
# What the program's surroundings cannot do to it: a display or a session bus that accepts
# the connection and never answers, standard streams handed over closed, the caller's Qt
# variables, a home folder whose name holds a terminal's escapes and a line break, and a bus
# address that would have libdbus start a bus of its own. The quiz goes on and says on stderr
# only what it means to, or ends as it ends without a display.
source "$(dirname "$0")/lib.sh"
app=$1
title=$(application_title "$app")

# start_with VARIABLE=VALUE...: the program, with those in its environment.
start_with() {
  env "$@" "$app" >"$work/app.out" 2>"$work/app.err" &
  app_pid=$!
  main=$(wait_for_window Quorvane)
  wait_for_keyboard "$main"
}

# A display that has stopped answering: the start ends with one line and exit code 1, and a
# signal sent meanwhile ends it at once with code 0.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -nolisten tcp >/dev/null 2>&1 &
stopped_x=$!
trap 'kill -CONT "$stopped_x" 2>/dev/null; kill "$stopped_x" 2>/dev/null; cleanup' EXIT
read -r -t 10 number <&"$fd" || fail "Xvfb did not start"
exec {fd}<&-
kill -STOP "$stopped_x"
DISPLAY=:$number QT_QPA_PLATFORM=xcb HOME=/nonexistent start_app "$app"
guard=30 wait_for_exit 300
[[ $exit_code == 1 ]] || fail "a display that does not answer: exit code $exit_code, not 1"
[[ $(wc -l <"$work/app.err") -eq 1 ]] && grep -q '^zarvento: cannot start: no display could be opened' "$work/app.err" ||
  fail "a display that does not answer: not the one line on stderr"
echo "a display that does not answer: $(cat "$work/app.err")"
for signal in TERM INT HUP; do
  DISPLAY=:$number QT_QPA_PLATFORM=xcb HOME=/nonexistent start_app "$app"
  wait_until_catches "$signal"
  sleep 0.5
  kill -s "$signal" "$app_pid"
  wait_for_exit 30
  [[ $exit_code == 0 ]] || fail "SIG$signal while the display does not answer: exit code $exit_code"
done
echo "a display that does not answer, each signal: exit code 0"
kill -CONT "$stopped_x"
kill "$stopped_x"
trap cleanup EXIT

start_xvfb 96

# A session bus that has stopped: the window comes, without the bus.
if command -v dbus-daemon >/dev/null; then
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile --address="unix:path=$work/bus")
  bus_pid=$(tail -n1 <<<"$bus")
  trap 'kill -CONT "$bus_pid" 2>/dev/null; kill "$bus_pid" 2>/dev/null; cleanup' EXIT
  kill -STOP "$bus_pid"
  make_home
  guard=30 start_with DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
  kill -s TERM "$app_pid"
  wait_for_exit 30
  kill -CONT "$bus_pid"
  kill "$bus_pid"
  trap cleanup EXIT
  [[ $exit_code == 0 ]] || fail "a session bus that does not answer: exit code $exit_code"
  echo "a session bus that does not answer: as it should"
else
  echo "skipped: a session bus that does not answer (dbus-daemon is missing)"
fi

# No exercise file: the start's line, then the greeting and the error box with its line.
register_to_error_box() {
  keys Return
  xdotool type --delay 40 "Ana"
  keys Tab Return
  greeting=$(wait_for_box "$title")
  keys Return
  wait_for_next_box "$title" "$greeting" >/dev/null
  keys Return
  wait_for_box_closed "$title" "$main"
}
finish() {
  close_window "$main"
  wait_for_exit 100
  [[ $exit_code == 0 ]] || fail "$1: exit code $exit_code after closing the window"
  echo "$1: as it should"
}

# Standard streams handed over closed: nothing the program opens takes their place, so no
# line meant for stderr ends the program or lands in the X connection.
make_home
rm "$HOME/zarvento/Exer.txt"
for closed in '>&- 2>&-' '<&- >&- 2>&-'; do
  eval "\"\$app\" $closed &"
  app_pid=$!
  main=$(wait_for_window Quorvane)
  wait_for_keyboard "$main"
  register_to_error_box
  keys Return                                  # Correto: its feedback, then the error box again
  feedback=$(wait_for_box "$title")
  keys Return
  wait_for_next_box "$title" "$feedback" >/dev/null
  keys Return
  wait_for_box_closed "$title" "$main"
  finish "started with $closed"
done

# The caller's Qt variables: the window keeps its place and size; the program's lines reach
# stderr whatever Qt's logging rules say, and a warning is no reason to end.
make_home
start_quiz "$app"
# The window's place and size, as the X server has them.
placed() { xdotool getwindowgeometry --shell "$1" | grep -v '^WINDOW=' | tr '\n' ' '; }
geometry=$(placed "$main")
finish "no Qt variables"
for variable in QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=2 QT_SCREEN_SCALE_FACTORS=screen0=2 QT_USE_PHYSICAL_DPI=1; do
  start_with "$variable"
  [[ $(placed "$main") == "$geometry" ]] || fail "$variable: the window is $(placed "$main"), not $geometry"
  finish "$variable"
done
rm "$HOME/zarvento/Exer.txt"
for variable in QT_FATAL_WARNINGS=1 QT_FATAL_CRITICALS=1 'QT_LOGGING_RULES=default.warning=false' 'QT_LOGGING_RULES=*=false'; do
  start_with "$variable"
  register_to_error_box
  grep -q '^zarvento: cannot find the exercise file' "$work/app.err" || fail "$variable: no line at start"
  grep -qF 'zarvento: error box: Cannot open file c:\zarvento\Exer.txt.' "$work/app.err" ||
    fail "$variable: no line with the error box"
  finish "$variable"
done

# A home whose name holds an escape sequence and a line break: stderr shows them, and holds
# the program's one line at start and no other.
export HOME="$work/"$'e\e[31mX\nzarvento: fake line'
start_quiz "$app"
said_once() { [[ $(wc -l <"$work/app.err") -ge 1 ]]; }
poll "no line at start" said_once
! grep -q $'\e' "$work/app.err" || fail "an escape reached stderr"
[[ $(wc -l <"$work/app.err") -eq 1 ]] || fail "more lines than one on stderr"
grep -qF 'e␛[31mX␊zarvento: fake line' "$work/app.err" || fail "the home's name is not shown visibly"
finish "a home named with an escape and a line break"

# A bus address that has libdbus start a bus (and so would a missing one where dbus-launch
# is installed): no program is started, nothing is written in the home.
make_home
# LeakSanitizer cannot look at a process that strace follows: in the sanitizer build it
# would end the program with a fatal error of its own.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  strace -f -qq -e trace=execve,execveat -o "$work/exec.trace" env DBUS_SESSION_BUS_ADDRESS=autolaunch: "$app" \
  >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
main=$(wait_for_window Quorvane)
wait_for_keyboard "$main"
finish "DBUS_SESSION_BUS_ADDRESS=autolaunch:"
ran=$(grep -v 'env\|/zarvento' "$work/exec.trace" | grep -c 'execve' || true)
[[ $ran -eq 0 ]] || { cat "$work/exec.trace" >&2; fail "autolaunch: another program was started"; }
[[ ! -e $HOME/.dbus ]] || fail "autolaunch: ~/.dbus was made"
