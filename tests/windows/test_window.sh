#!/usr/bin/env bash
# zarvento.exe under Wine: the window "Quorvane" at its place and size, as the launcher's
# show command asks for it (maximised, minimised without activating, anything else), and
# the program's end by the system's close message, with exit code 0 and nothing on stderr.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup "$@"
put_exercise_file

# Waits (10 s at most) until what is seen of the window is the rectangle given; the program
# places it once Windows has shown it. Leaves the window's last line in $line.
seen_at() {
  for _ in $(seq 1 100); do
    line=$(probe windows | grep '^Quorvane ' | head -n 1)
    [[ $(field 4 <<< "$line") == "seen $1" ]] && return 0
    sleep 0.1
  done
  return 1
}

# Started as a shortcut starts it, with no show command: the window as made. What is seen
# of it, as the compositor tells it, is 804 x 573 at (2, 0): under Wine, which draws every
# border, that is the whole window.
wine "$STAGE/zarvento.exe" 2> "$WINEPREFIX/quiz.err" &
quiz=$!
probe wait Quorvane 60 >/dev/null || fail "no window captioned Quorvane"
seen_at "2 0 804 573" || fail "the window stands at $(field 4 <<< "$line")"
echo "$line"
[[ $(field 6 <<< "$line") == normal ]] || fail "the window starts $(field 6 <<< "$line")"
sleep 1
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
  wine "$WINPROBE" launch "$show" "$STAGE/zarvento.exe" &
  launcher=$!
  line=$(probe wait Quorvane 60) || fail "show command $show: no window"
  state=$(field 6 <<< "$line")
  [[ $state == "$expected" ]] || fail "show command $show: the window is $state, not $expected"
  echo "show command $show: $state"
  if [[ $expected == minimized ]]; then
    # Restored, it stands where and as large as it would have opened.
    probe restore Quorvane || fail "could not restore the window"
    seen_at "2 0 804 573" && [[ $(field 6 <<< "$line") == normal ]] ||
      fail "restored, the window is $(field 6 <<< "$line") at $(field 4 <<< "$line")"
    echo "restored: normal, $(field 4 <<< "$line")"
  fi
  probe close Quorvane || fail "show command $show: could not close"
  wait_exit "$launcher"
  [[ $exit_code == 0 ]] || fail "show command $show: exit code $exit_code"
done
echo "PASS"
