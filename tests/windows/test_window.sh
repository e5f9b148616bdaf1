#!/usr/bin/env bash
# zarvento.exe under Wine: the window "Quorvane" at its place and size, as the launcher's
# show command asks for it (maximised, minimised without activating, anything else), and
# the program's end by the system's close message, with exit code 0 and nothing on stderr.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup "$@"
put_exercise_file

# Waits (step_guard) until what is seen of the window is the rectangle given; the program places it once Windows has shown it. Leaves the window's line in $line.
seen_at() {
  line=$(probe wait Quorvane "$step_guard" "| seen $1 | ")
}

# Started as a shortcut starts it, with no show command: the window as made. What is seen
# of it, as the compositor tells it, is 804 x 573 at (2, 0): under Wine, which draws every
# border, that is the whole window.
start - "$STAGE/zarvento.exe" 2> "$WINEPREFIX/quiz.err"
quiz=$started
window_of "$quiz" Quorvane >/dev/null
seen_at "2 0 804 573" || fail "the window stands at $(field 4 <<< "$line")"
echo "$line"
[[ $(field 6 <<< "$line") == normal ]] || fail "the window starts $(field 6 <<< "$line")"
ready Quorvane
shot windows-title
probe close Quorvane || fail "could not send the close message"
wait_exit "$quiz"
[[ $exit_code == 0 ]] || fail "closed by WM_CLOSE, the program ended with $exit_code"
echo "closed by WM_CLOSE: exit code 0"
[[ ! -s $WINEPREFIX/quiz.err ]] || fail "a normal start and end wrote to stderr: $(head -c 300 "$WINEPREFIX/quiz.err")"
echo "nothing on stderr"

# The launcher's show command: 3 maximised, 7 minimised without activation; others (1 show
# normal, 2 show minimised and activate, 4 show without activating) change nothing.
for command in 3:maximized 7:minimized 1:normal 2:normal 4:normal; do
  show=${command%%:*}
  expected=${command#*:}
  start "$show" "$STAGE/zarvento.exe"
  launcher=$started
  line=$(window_of "$launcher" Quorvane)
  state=$(field 6 <<< "$line")
  [[ $state == "$expected" ]] || fail "show command $show: the window is $state, not $expected"
  echo "show command $show: $state"
  if [[ $expected == minimized ]]; then
    # Restored, it stands where and as large as it would have opened.
    probe restore Quorvane || fail "could not restore the window"
    probe wait Quorvane "$step_guard" '| normal | ' >/dev/null || fail "restored, the window stays minimised"
    seen_at "2 0 804 573" && [[ $(field 6 <<< "$line") == normal ]] ||
      fail "restored, the window is $(field 6 <<< "$line") at $(field 4 <<< "$line")"
    echo "restored: normal, $(field 4 <<< "$line")"
  fi
  probe close Quorvane || fail "show command $show: could not close"
  wait_exit "$launcher"
  [[ $exit_code == 0 ]] || fail "show command $show: exit code $exit_code"
done
echo "PASS"
