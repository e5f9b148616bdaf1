#!/usr/bin/env bash
# The exercise file on a file system that stops answering, as a network or FUSE home does:
# strace, attached to the running program, holds every read() of that one file for ten
# minutes, so the thread that reads truly waits inside the call. While a load waits, the
# window waits with it (the owl stands still), and SIGTERM, SIGINT and SIGHUP end the
# program at once with code 0. Left alone, a load gives up once the file system has said
# nothing for five seconds, with the error box, whose text goes to stderr as well with the
# reason; visitor after visitor, a read that never ends costs no new thread. A slow file
# system that answers is test_slow_read.sh.
source "$(dirname "$0")/lib.sh"
app=$1
title=$(basename "$app"); title="${title:0:1}$(echo "${title:1}" | tr '[:upper:]' '[:lower:]')"
command -v strace >/dev/null || fail "strace is missing; run scripts/setup"

start_xvfb 96
make_home
# LeakSanitizer cannot work under a tracer; a sanitizer build keeps its other checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
exercise=$(realpath "$HOME/zarvento/Exer.txt")
passed=0
strace_pid=
trap '[[ -n $strace_pid ]] && kill -9 "$strace_pid" 2>/dev/null; cleanup' EXIT

# start_stalled: the program, with strace holding every read of the exercise file for 600 s.
start_stalled() {
  start_app "$app"
  main=$(wait_for_window Quorvane)
  strace -f -qq -o /dev/null -p "$app_pid" -P "$exercise" -e trace=read -e inject=read:delay_enter=600s \
    2>"$work/strace.err" &
  strace_pid=$!
  for _ in $(seq 50); do
    [[ $(awk '/^TracerPid/ {print $2}' "/proc/$app_pid/status") == "$strace_pid" ]] && break
    sleep 0.1
  done
  [[ $(awk '/^TracerPid/ {print $2}' "/proc/$app_pid/status") == "$strace_pid" ]] ||
    fail "strace could not attach to the program: $(cat "$work/strace.err")"
  sleep 0.5
}

# ended TENTHS: the program has ended as far as a process can while one of its threads sits
# in a read the file system never answers (the kernel keeps that thread there until the read
# returns): its window is gone and its main thread has exited. Then strace lets go, as a
# file system that answers at last, and exit_code is the program's.
ended() {
  local state=
  for _ in $(seq "$1"); do
    state=$(awk '/^State/ {print $2}' "/proc/$app_pid/task/$app_pid/status" 2>/dev/null || echo gone)
    [[ $state == Z || $state == gone ]] && break
    sleep 0.1
  done
  [[ $state == Z || $state == gone ]] || fail "the program did not end within $(($1 / 10)) s (its main thread is $state)"
  ! xdotool search --onlyvisible --name '^Quorvane$' >/dev/null 2>&1 || fail "the window stayed after the end"
  kill -9 "$strace_pid"
  wait "$strace_pid" 2>/dev/null || true
  strace_pid=
  wait_for_exit 50
}

# Through the registration to the greeting; closing it starts the load of argument 1.
register() {
  keys Return
  xdotool type --delay 40 "Ana"
  keys Tab Return
  wait_for_window "$title" >/dev/null
  keys Return
  wait_for_no_window "$title"
}

# The owl's corner, three times over more than a second, which would show a new frame every
# second if the window took its ticks. All three are taken well before the load gives up.
owl_pictures() {
  local n
  sleep 0.3 # the load has begun
  for n in 1 2 3; do
    import -window root -crop 400x150+404+0 +repage "$work/owl$n.png"
    [[ $n -eq 3 ]] || sleep 0.6
  done
  md5sum "$work"/owl?.png | cut -d' ' -f1 | sort -u | wc -l
}

threads() { ls "/proc/$app_pid/task" | wc -l; }

# wait_for_box SECONDS: the error box, once the load has given up.
wait_for_box() {
  for _ in $(seq $(($1 * 10))); do
    [[ -n "$(windows_named "$title")" ]] && return 0
    sleep 0.1
  done
  fail "no error box within $1 s of a read that does not end"
}

start_stalled
register
[[ $(owl_pictures) -eq 1 ]] || fail "the window was painted while the read waited (the owl blinked)"
echo "while the read waits, the window waits with it: the owl stands still"
passed=$((passed + 1))

wait_for_box 15
grep -qxF 'zarvento: error box: Cannot open file c:\zarvento\Exer.txt. (no answer from the file system for 5 s)' \
  "$work/app.err" || fail "the error box's text and its reason are not on stderr: $(cat "$work/app.err")"
echo "the load gave up: the error box, its text and reason on stderr"
passed=$((passed + 1))
keys Return
wait_for_no_window "$title"

# The read of argument 1 still hangs. Each answer's load waits for the reading thread, gives
# up the same way, and starts no thread of its own.
before=$(threads)
for n in 1 2 3; do
  keys Return                               # Correto, focused when the error box closed
  wait_for_window "$title" >/dev/null       # its feedback
  keys Return
  wait_for_no_window "$title"
  wait_for_box 15
  keys Return
  wait_for_no_window "$title"
done
after=$(threads)
[[ $after -le $before ]] || fail "threads went from $before to $after over three loads that gave up"
[[ $(grep -cF 'Cannot open file c:\Zarvento\Exer.txt. (no answer' "$work/app.err") -eq 3 ]] ||
  fail "three failed answers' loads did not each put one line on stderr"
echo "three more loads gave up, each with its line on stderr, and the program kept $after threads"
passed=$((passed + 1))
# The box's window may leave the screen a moment before the box lets the window go; a close
# sent in that moment goes to a window still held by the box, and is dropped, as it should be.
wait_for_keyboard "$main"
close_window "$main"
ended 30
[[ "$exit_code" == "0" ]] || fail "exit code $exit_code after closing the window"

# Each of the three signals while the load waits: the program ends at once, with code 0.
for signal in TERM INT HUP; do
  start_stalled
  register
  sleep 1
  kill -s "$signal" "$app_pid"
  ended 30
  [[ "$exit_code" == "0" ]] || fail "SIG$signal while the read waited: exit code $exit_code"
  echo "SIG$signal while the read waited: exit code 0"
  passed=$((passed + 1))
done
echo "$passed passed, 0 failed"
