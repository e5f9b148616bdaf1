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
trap 'rm -rf "$work"; e2e_cleanup; wine_world_down' EXIT

start - "$STAGE/zarvento.exe"
quiz=$started
window_of "$quiz" Quorvane >/dev/null
ready Quorvane
# The part of the screen below the blinking owl, once it has settled: two looks alike, a
# second apart.
region='790x400+0+100'
settled() {
  local end=$((SECONDS + step_guard))
  import -window root -crop "$region" +repage "$work/$1.png"
  while :; do
    sleep 1
    import -window root -crop "$region" +repage "$work/again.png"
    [[ $(compare -metric AE "$work/$1.png" "$work/again.png" null: 2>&1 || true) == 0 ]] && return 0
    (( SECONDS < end )) || fail "the screen never settles"
    mv "$work/again.png" "$work/$1.png"
  done
}
settled title

# Waits (step_guard) until at least 200 pixels of the screen have the colour given.
shows_colour() {
  local end=$((SECONDS + step_guard)) count
  while :; do
    import -window root "$work/argument.png"
    count=$(count_colour "$work/argument.png" "$1")
    (( count > 200 )) && return 0
    (( SECONDS < end )) || return 1
    sleep 0.3
  done
}

# A box of the quiz: captioned "zarvento" (the program file's name), its seen rectangle
# centred to the pixel on the 1280 x 1024 screen, the window beneath disabled while it is open.
box() {
  local line seen x y w h
  line=$(probe wait zarvento "$step_guard" '| foreground |') || fail "$1: no box came"
  seen=$(field 4 <<< "$line")
  read -r _ x y w h <<< "$seen"
  # To the pixel: an odd pixel left over goes right and below.
  (( 2 * x + w - 1280 == 0 || 2 * x + w - 1280 == -1 )) || fail "$1: the box is not centred across ($seen)"
  (( 2 * y + h - 1024 == 0 || 2 * y + h - 1024 == -1 )) || fail "$1: the box is not centred down ($seen)"
  [[ $(probe windows | grep '^Quorvane ' | field 7) == disabled ]] || fail "$1: the window is not disabled under the box"
  echo "$1: box \"zarvento\" at $seen"
  open_box=$(awk '{ print $NF }' <<< "$line")
}

# The box gone, and the window back with the keyboard (unless another box follows at once).
closed() {
  probe ended "$open_box" "$step_guard" || fail "$1: the box stays"
  [[ ${2:-} == box-follows ]] || ready Quorvane "after $1"
}

key Return                                # Registro has the focus: the registration opens
type_text "Ana"
key Tab Return                            # to Iniciar Teste, pressed
box greeting
shot windows-greeting
key Return
closed greeting

shows_colour 'rgb(0,128,0)' || fail "argument 1 is not shown in green"
key Tab                                   # to Correto

colours=('rgb(255,0,0)' 'rgb(0,128,0)' 'rgb(0,0,255)' 'rgb(255,0,0)')
for n in 1 2 3 4; do
  key Return                              # Correto answers argument n
  box "feedback $n"
  [[ $n -eq 1 ]] && shot windows-feedback
  key Return
  closed "feedback $n"
  next=$((n + 1))
  shows_colour "${colours[n - 1]}" || fail "argument $next is not in ${colours[n - 1]}"
done

key Return                                # answers argument 5: the feedback, then the result
box "feedback 5"
key Return
closed "feedback 5" box-follows
box result
shot windows-result
key Return
closed result

key Return                                # no control has the focus: nothing happens
key Tab
# Looked at until it is the title screen again, for as long as a step may take: what a key
# would have changed stays changed.
end=$((SECONDS + step_guard))
while :; do
  import -window root -crop "$region" +repage "$work/after.png"
  difference=$(compare -metric AE -compose src "$work/title.png" "$work/after.png" "$work/difference.png" 2>&1 || true)
  [[ $difference == 0 ]] && break
  (( SECONDS < end )) ||
    fail "the title screen did not come back as it was ($difference pixels differ, within $(convert "$work/difference.png" -fuzz 10% -trim -format '%wx%h%O' info: 2>/dev/null) of the region $region)"
  sleep 0.5
done

probe close Quorvane || fail "could not send the close message"
wait_exit "$quiz"
[[ $exit_code == 0 ]] || fail "exit code $exit_code after the close message"
echo "PASS"
