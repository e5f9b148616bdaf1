#!/usr/bin/env bash
# One visitor through zarvento.exe by keys under Wine, read from the screen and from the
# windows Windows knows: the greeting, each argument in its colour, the five feedback boxes
# and the result, each a box captioned with the application title at the screen's centre;
# then the title screen as it was, and the end by the close message with exit code 0.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup "$@"
put_exercise_file
work=$(mktemp -d)
trap 'rm -rf "$work"; wine_world_down' EXIT

wine "$STAGE/zarvento.exe" &
quiz=$!
probe wait Quorvane 60 >/dev/null || fail "no window captioned Quorvane"
sleep 1
import -window root "$work/title.png"

# A box of the quiz: captioned "zarvento" (the program file's name), its seen rectangle
# centred to the pixel on the 1280 x 1024 screen, the window beneath disabled while it is open.
box() {
  local line seen x y w h
  line=$(probe wait zarvento 20) || fail "$1: no box came"
  seen=$(field 4 <<< "$line")
  read -r _ x y w h <<< "$seen"
  # To the pixel: an odd pixel left over goes right and below.
  (( 2 * x + w - 1280 == 0 || 2 * x + w - 1280 == -1 )) || fail "$1: the box is not centred across ($seen)"
  (( 2 * y + h - 1024 == 0 || 2 * y + h - 1024 == -1 )) || fail "$1: the box is not centred down ($seen)"
  [[ $(probe windows | grep '^Quorvane ' | field 7) == disabled ]] || fail "$1: the window is not disabled under the box"
  echo "$1: box \"zarvento\" at $seen"
  open_box=$(awk '{ print $NF }' <<< "$line")
}

closed() {
  probe ended "$open_box" 20 || fail "$1: the box stays"
  sleep 0.3
}

key Return                                # Registro has the focus: the registration opens
type_text "Ana"
key Tab Return                            # to Iniciar Teste, pressed
box greeting
shot windows-greeting
key Return
closed greeting

import -window root "$work/argument.png"
[[ $(count_colour "$work/argument.png" 'rgb(0,128,0)') -gt 200 ]] || fail "argument 1 is not shown in green"
key Tab                                   # to Correto

colours=('rgb(255,0,0)' 'rgb(0,128,0)' 'rgb(0,0,255)' 'rgb(255,0,0)')
for n in 1 2 3 4; do
  key Return                              # Correto answers argument n
  box "feedback $n"
  [[ $n -eq 1 ]] && shot windows-feedback
  key Return
  closed "feedback $n"
  import -window root "$work/argument.png"
  next=$((n + 1))
  [[ $(count_colour "$work/argument.png" "${colours[n - 1]}") -gt 200 ]] || fail "argument $next is not in ${colours[n - 1]}"
done

key Return                                # answers argument 5: the feedback, then the result
box "feedback 5"
key Return
closed "feedback 5"
box result
shot windows-result
key Return
closed result
sleep 1.2

key Return                                # no control has the focus: nothing happens
key Tab
sleep 0.3
import -window root "$work/after.png"
region='790x400+0+100'                    # below the blinking owl
convert "$work/title.png" -crop "$region" +repage "$work/a.png"
convert "$work/after.png" -crop "$region" +repage "$work/b.png"
difference=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
[[ $difference == 0 ]] || fail "the title screen did not come back as it was ($difference pixels differ)"

probe close Quorvane || fail "could not send the close message"
wait_exit "$quiz"
[[ $exit_code == 0 ]] || fail "exit code $exit_code after the close message"
echo "PASS"
