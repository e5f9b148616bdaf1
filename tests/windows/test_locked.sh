#!/usr/bin/env bash
# zarvento.exe under Wine with its exercise file held open by another program: the start
# of the test shows the system's stop box, captioned with the application title, with the
# text "Cannot open file c:\zarvento\Exer.txt."; after OK the quiz goes on. Then a logoff
# while that box is open: the program does not object, and ends at once with exit code 0.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup "$@"
put_exercise_file

# Another program holds the file open, sharing reading: an open that shares nothing fails.
hold_exercise_file

error_box() {
  local line path=$2
  # The greeting, also captioned so, may still be on its way out.
  line=$(probe wait zarvento "$step_guard" ' | #32770 | ') || fail "$1: no box of the system's came (${line:-none})"
  echo "$line"
  [[ $(field 2 <<< "$line") == "#32770" ]] || fail "$1: the box is not the system's ($(field 2 <<< "$line"))"
  [[ $line == *" | Cannot open file $path. | "* ]] || fail "$1: the box says otherwise"
  [[ $line == *" | OK | "* ]] || fail "$1: the box has no OK"
  # The stop icon is a red disc; the system's other icons are blue or yellow.
  local icon x y w h red
  icon=$(grep -o 'icon at [0-9-]* [0-9-]* [0-9]* [0-9]*' <<< "$line") || fail "$1: the box has no icon"
  read -r _ _ x y w h <<< "$icon"
  # Drawn once the box is up: looked at until it shows, for as long as a step may take.
  local end=$((SECONDS + step_guard))
  while :; do
    import -window root "$WINEPREFIX/box.png"
    red=$(convert "$WINEPREFIX/box.png" -crop "${w}x${h}+${x}+${y}" +repage -fx '(r > 0.6 && g < 0.35 && b < 0.35)' \
            -format '%[fx:round(mean*w*h)]' info:)
    (( red > w * h / 5 )) && break
    (( SECONDS < end )) || fail "$1: the box's icon is not the stop icon ($red red pixels of $((w * h)))"
    sleep 0.5
  done
  open_box=$(awk '{ print $NF }' <<< "$line")
  probe wait zarvento "$step_guard" '| foreground |' >/dev/null || fail "$1: the box does not have the keyboard"
}

start - "$STAGE/zarvento.exe"
quiz=$started
window_of "$quiz" Quorvane >/dev/null
ready Quorvane
key Return                                # to the registration
type_text "Ana"
key Tab Return                            # Iniciar Teste: the greeting
probe wait zarvento "$step_guard" '| foreground |' >/dev/null || fail "no greeting"
key Return                                # the load fails
error_box "at the start of the test" 'c:\zarvento\Exer.txt'
shot windows-error
[[ $(probe windows | grep '^Quorvane ' | field 7) == disabled ]] || fail "the window is not disabled under the box"
key Return                                # OK: the quiz goes on
probe ended "$open_box" "$step_guard" || fail "the error box stays after OK"
ready Quorvane "after OK"
kill -0 "$quiz" || fail "the quiz ended after the error box"
echo "after OK the quiz goes on"

# Incorreto answers argument 1 on the question screen: its feedback, then the load for
# argument 2 fails the same way, through the answers' spelling of the path. A logoff
# while that box is open.
key Tab Return
line=$(probe wait zarvento "$step_guard" '| foreground |') || fail "no feedback box"
[[ $(field 2 <<< "$line") != "#32770" ]] || fail "the error box came before the feedback"
key Return
probe ended "$(awk '{ print $NF }' <<< "$line")" "$step_guard" || fail "the feedback box stays"
error_box "at an answer" 'c:\Zarvento\Exer.txt'
probe logoff Quorvane | grep -q '^asked [1-9][0-9]* windows, 0 objected$' || fail "the program objected to the logoff"
wait_exit "$quiz"
[[ $exit_code == 0 ]] || fail "after the logoff, exit code $exit_code"
echo "logoff with the error box open: no objection, exit code 0"
kill "$holder" 2>/dev/null || true

# A logoff on the title screen, with no box open.
start - "$STAGE/zarvento.exe"
quiz=$started
window_of "$quiz" Quorvane >/dev/null
probe logoff Quorvane | grep -q ' 0 objected$' || fail "the program objected to the logoff"
wait_exit "$quiz"
[[ $exit_code == 0 ]] || fail "after the logoff, exit code $exit_code"
echo "logoff on the title screen: no objection, exit code 0"
echo "PASS"
