#!/usr/bin/env bash
# The whole home on a file system that stops answering once the window is up: the window's
# thread never waits on it. The first key typed into the name box (a dead key among them)
# is taken, the load that cannot read gives up with the error box (the box's stop icon is
# the program's own, not one looked up in the home's icon folders), and each of the three
# signals ends the program at once. A name typed with dead keys keeps its accents.
source "$(dirname "$0")/lib.sh"
app=$1
title=$(application_title "$app")
start_xvfb 96

# Accents typed by dead keys, with the home answering: the name box holds "Ána".
make_home
start_quiz "$app"
keys Return
keys dead_acute A n a ctrl+a ctrl+c
copied() { [[ $(/usr/bin/python3 "$here/clipboard.py" 2>/dev/null) == "Ána" ]]; }
poll "the name typed with a dead key is not \"Ána\" (it is \"$(/usr/bin/python3 "$here/clipboard.py")\")" copied
close_window "$main"
wait_for_exit 100
echo "a dead key makes an accent: as it should"

if ! stalling_home; then
  echo "skipped: the stalled home, $skip_reason"
  exit 0
fi
# In the sanitizer build, LeakSanitizer's look at the end of the run stops every thread first,
# and the reading thread that waits on the stalled home cannot stop until the home answers:
# the program would hang in the sanitizer, not in its own code.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for signal in TERM INT HUP; do
  answer_home
  HOME=$stalled_home "$app" >"$work/app.out" 2>"$work/app.err" &
  app_pid=$!
  main=$(wait_for_window Quorvane)
  wait_for_keyboard "$main"
  stall_home
  keys Return                              # the registration
  keys dead_tilde a n a Tab Return         # a name typed while the home stalls, then Iniciar Teste
  greeting=$(wait_for_box "$title")
  keys Return                              # the load waits on the home, then gives up
  guard=$((guard + 5)) wait_for_next_box "$title" "$greeting" >/dev/null
  grep -qF 'zarvento: error box: Cannot open file c:\zarvento\Exer.txt.' "$work/app.err" ||
    fail "no error box line on stderr"
  keys Return
  wait_for_box_closed "$title" "$main"
  kill -s "$signal" "$app_pid"
  # Ended as far as a process can be while a thread of it sits in a call the file system
  # has not answered (the kernel keeps it there): its main thread has exited, its window
  # is gone. Once the home answers, the process goes and exit_code is the program's.
  main_thread_ended() {
    local state
    state=$(awk '/^State/ {print $2}' "/proc/$app_pid/task/$app_pid/status" 2>/dev/null || echo gone)
    [[ $state == Z || $state == gone ]]
  }
  poll "SIG$signal with the home stalled did not end the program" main_thread_ended
  wait_for_no_window Quorvane
  answer_home
  wait_for_exit 50
  [[ $exit_code == 0 ]] || fail "SIG$signal with the home stalled: exit code $exit_code"
  echo "the home stalled, SIG$signal: as it should"
done
