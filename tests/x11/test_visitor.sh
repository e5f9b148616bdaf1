#!/usr/bin/env bash
# One visitor takes the whole test by keys alone on the real program, in an X server with
# no window manager; the window is then closed and the program must end with code 0.
source "$(dirname "$0")/lib.sh"
app=$1
shots=${ZARVENTO_SHOTS:-$work/shots}
mkdir -p "$shots"

start_xvfb 96
make_home
start_app "$app"
main=$(wait_for_window Quorvane)
title=$(basename "$app"); title="${title:0:1}$(echo "${title:1}" | tr '[:upper:]' '[:lower:]')"
sleep 0.5
# With no window manager there is no frame: the window's outer place and size are its own.
geometry=$(xwininfo -id "$main" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x","y" "w"x"h}')
[[ "$geometry" == "2,0 804x573" ]] || fail "the window is at $geometry, not 2,0 804x573"
screenshot "$shots/title.png"

keys Return                               # Registro has the focus: the registration opens
xdotool type --delay 40 "Ana"
keys Tab Return                           # to Iniciar Teste, pressed
wait_for_window "$title" >/dev/null       # the greeting
screenshot "$shots/greeting.png"
keys Return
wait_for_no_window "$title"

# Argument 1 in green; no control has the focus until Tab gives it to Correto.
screenshot "$shots/argument1.png"
[[ $(count_colour "$shots/argument1.png" 'rgb(0,128,0)') -gt 200 ]] || fail "argument 1 is not shown in green"
keys Tab

colours=('rgb(255,0,0)' 'rgb(0,128,0)' 'rgb(0,0,255)' 'rgb(255,0,0)')
for n in 1 2 3 4; do
  keys Return                             # Correto answers argument n
  wait_for_window "$title" >/dev/null
  [[ $n -eq 1 ]] && screenshot "$shots/feedback.png"
  keys Return                             # closes the feedback; Correto keeps the focus
  wait_for_no_window "$title"
  sleep 0.2
  screenshot "$work/argument.png"
  next=$((n + 1))
  [[ $(count_colour "$work/argument.png" "${colours[n - 1]}") -gt 200 ]] || fail "argument $next is not in ${colours[n - 1]}"
done

keys Return                               # answers argument 5: feedback, then the result
wait_for_window "$title" >/dev/null
keys Return
sleep 0.3
wait_for_window "$title" >/dev/null
screenshot "$shots/result.png"
keys Return
wait_for_no_window "$title"
sleep 1.2

# The title screen is back; Enter starts nothing since no control has the focus, and Tab
# gives it to Iniciar, which then looks as it did at start-up.
keys Return
keys Tab
sleep 0.3
screenshot "$work/after.png"
region='790x400+0+70'                     # below the blinking owl
convert "$shots/title.png" -crop "$region" +repage "$work/a.png"
convert "$work/after.png" -crop "$region" +repage "$work/b.png"
difference=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
[[ "$difference" == "0" ]] || fail "the title screen did not come back as it was ($difference pixels differ)"

close_window "$main"
wait_for_exit 50
[[ "$exit_code" == "0" ]] || fail "exit code $exit_code after closing the window"
[[ ! -s "$work/app.err" ]] || { echo "stderr:"; cat "$work/app.err"; }
echo "1 passed, 0 failed"
