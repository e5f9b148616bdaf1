#!/usr/bin/env bash
# The exercise file on a slow home, tried as a visitor would: strace, attached to the
# running program, holds every read() of that one file for a while, so the load truly takes
# time. A handler that loads waits as if it read the file itself: while it waits, the window
# stays exactly as it was (no half-done question screen, no blink of the owl), and what the
# visitor does meanwhile is taken after the handler, in order: a click presses its button,
# a close ends the program with code 0. A read that keeps delivering is read to its end,
# however long, without the error box; a file larger than the store holds gives the
# capacity box, as zarvento-check says too. Also: at start the program does not open the
# file, and Alt+F4 closes a box and then the window with no window manager.
# The stalled file system (a read that never answers) is test_stalled_read.sh.
source "$(dirname "$0")/lib.sh"
app=$1
title=$(application_title "$app")
check=$(dirname "$app")/../check/zarvento-check
command -v strace >/dev/null || fail "strace is missing; run scripts/setup"

# 120 dpi, the layout's own: the controls stand where the layout puts them.
start_xvfb 120
make_home
# LeakSanitizer cannot work under a tracer; a sanitizer build keeps its other checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
exercise=$(realpath "$HOME/zarvento/Exer.txt")
strace_pid=
trap '[[ -n $strace_pid ]] && kill -9 "$strace_pid" 2>/dev/null; cleanup' EXIT

# slow_reads DELAY: from now on every read() of the exercise file waits DELAY first.
slow_reads() {
  strace -f -qq -o /dev/null -p "$app_pid" -P "$exercise" -e trace=read -e inject=read:delay_enter="$1" \
    2>"$work/strace.err" &
  strace_pid=$!
  poll "strace could not attach to the program" traced
  sleep 0.5
}
traced() { [[ $(awk '/^TracerPid/ {print $2}' "/proc/$app_pid/status") == "$strace_pid" ]]; }

# window_shot FILE: the window's own rectangle, as the screen shows it now.
window_shot() { import -window root -crop 804x573+2+0 +repage "$1"; }
# differing A B: how many pixels differ between two pictures.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# blank_out PICTURE GEOMETRY...: paints the given rectangles of a picture black.
blank_out() {
  local picture=$1 draw=()
  shift
  for rect in "$@"; do draw+=(-draw "rectangle $rect"); done
  convert "$picture" -fill black "${draw[@]}" "$picture"
}
# The owl's corner in the window, and the box's rectangle in it and its ground (the style's).
owl='580,0 700,80'
box_ground='rgb(239,239,239)'
box_rect() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF}
    END{print x-2-4","y-4" "x-2+w+4","y+h+4}'
}

# --- At start the program looks at the file without opening it. ---------------------------
strace -f -qq -e trace=openat,open,flock -P "$exercise" -o "$work/start.trace" "$app" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
main=$(wait_for_window Quorvane)
wait_for_colour 'rgb(128,0,0)' "the title screen did not appear"
sleep 1 # the first look at the file runs beside the window
[[ ! -s "$work/start.trace" ]] || fail "the program touched the exercise file at start: $(cat "$work/start.trace")"
echo "from launch to the title screen: no open of the exercise file"
close_window "$main"
wait_for_exit 100
[[ "$exit_code" == "0" ]] || fail "exit code $exit_code after closing the window"

# --- A slow file: 3 s for every read, 6 s for each load. -----------------------------------
start_quiz "$app"
slow_reads 3s
keys Return
xdotool type --delay 40 "Ana"
keys Tab Return
greeting=$(wait_for_box "$title")
mask=$(box_rect "$greeting")
window_shot "$work/greeting.png"
keys Return                                 # the greeting closes; the load of argument 1 begins
sleep 0.7
window_shot "$work/loading1.png"
xdotool mousemove 607 460 click 1           # "Correto", queued behind the load
sleep 1.6
window_shot "$work/loading2.png"

# The window is as it was: the owl stands still, and nothing of the question screen shows
# where the greeting box did not cover it. Nor is the box's place painted again: nothing is,
# from the greeting's close to the handler's end, the wait for the window's activation
# included, and with no compositor the closed box's pixels stay on the screen meanwhile.
[[ $(differing "$work/loading1.png" "$work/loading2.png") == 0 ]] ||
  fail "the window was painted while the load waited (the owl blinked, or the screen changed)"
[[ $(count_colour "$work/loading2.png" "$box_ground") -gt 20000 ]] ||
  fail "the window was painted between the greeting's close and the load: the box's place shows the window"
blank_out "$work/greeting.png" "$owl" "$mask"
blank_out "$work/loading2.png" "$owl" "$mask"
[[ $(differing "$work/greeting.png" "$work/loading2.png") == 0 ]] ||
  fail "a half-done question screen was painted while the load waited"
echo "from the greeting's close to the handler's end, the window paints nothing: no tick, no half-done screen"

# The load reads on to its end, and then the click queued behind it answers argument 1.
feedback=$(wait_for_box "$title")
! grep -q 'Cannot open file' "$work/app.err" || fail "a file read in 6 s was called missing: $(cat "$work/app.err")"
shows_colour 'rgb(0,128,0)' || fail "argument 1 is not on the screen behind the feedback"
echo "a 6 s read is read to its end, and a click made during it is taken after it"

# A close sent while an answer's load waits ends the program once the load is done.
keys Return                                 # the feedback closes; the answer's load begins
wait_for_no_window "$title"
close_window "$main"
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the close ended the program in the middle of the load"
wait_for_exit 150
[[ "$exit_code" == "0" ]] || fail "exit code $exit_code after a close sent during a load"
! grep -q 'Cannot open file' "$work/app.err" || fail "the answer's slow load was called missing"
echo "a close sent during a load ends the program after it, with code 0"
kill -9 "$strace_pid" 2>/dev/null || true
strace_pid=

# --- A file larger than the store holds: 1 GiB of short lines, read piece by piece. -------
{ yes x || true; } | head -c $((1 << 30)) > "$exercise"
start_quiz "$app"
slow_reads 10ms
keys Return
xdotool type --delay 40 "Ana"
keys Tab Return
wait_for_box "$title" >/dev/null
keys Return
wait_for_no_window "$title"
guard=120 wait_for_box "$title" >/dev/null
grep -qxF 'zarvento: error box: Text exceeds memo capacity.' "$work/app.err" ||
  fail "a 1 GiB file did not give the capacity box: $(cat "$work/app.err")"
echo "a 1 GiB file gives \"Text exceeds memo capacity.\""
keys Return
wait_for_box_closed "$title" "$main"
close_window "$main"
wait_for_exit 100
kill -9 "$strace_pid" 2>/dev/null || true
strace_pid=
"$check" "$exercise" >"$work/check.out" 2>&1 || true
! grep -q 'o sistema de arquivos' "$work/check.out" || fail "zarvento-check calls a 1 GiB file unanswered"
grep -q 'Text exceeds memo capacity' "$work/check.out" ||
  fail "zarvento-check does not say the file is over the capacity: $(cat "$work/check.out")"
echo "zarvento-check says the same"
cp "$source_dir/data/Exer.txt" "$exercise"

# --- Alt+F4 with no window manager: the box closes, then the window. ----------------------
start_quiz "$app"
keys Return Tab Return                      # "Iniciar Teste" with no name: the refusal
wait_for_box "$title" >/dev/null
keys alt+F4
wait_for_box_closed "$title" "$main"
keys alt+F4
wait_for_exit 50
[[ "$exit_code" == "0" ]] || fail "exit code $exit_code after Alt+F4 on the window"
echo "Alt+F4 closes the box, then the window, with code 0"
