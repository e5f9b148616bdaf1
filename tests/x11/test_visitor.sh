#!/usr/bin/env bash
# One visitor takes the whole test by keys alone on the real program, in an X server with
# no window manager; the window is then closed and the program must end with code 0, having
# said nothing on stderr.
source "$(dirname "$0")/lib.sh"
app=$1
title=$(application_title "$app")
shots=${ZARVENTO_SHOTS:-$work/shots}
mkdir -p "$shots"

start_xvfb 96
make_home
start_quiz "$app"
# With no window manager there is no frame: the window's outer place and size are its own.
geometry() {
  xwininfo -id "$main" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x","y" "w"x"h}'
}
placed() { [[ "$(geometry)" == "2,0 804x573" ]]; }
poll "the window is not at 2,0 804x573" placed
wait_for_colour 'rgb(128,0,0)' "the title screen did not appear"
cp "$work/shot.png" "$shots/title.png"

keys Return                               # Registro has the focus: the registration opens
xdotool type --delay 40 "Ana"
keys Tab Return                           # to Iniciar Teste, pressed
wait_for_box "$title" >/dev/null          # the greeting
screenshot "$shots/greeting.png"
keys Return
wait_for_box_closed "$title" "$main"

# Argument 1 in green; no control has the focus until Tab gives it to Correto.
wait_for_colour 'rgb(0,128,0)' "argument 1 is not shown in green"
cp "$work/shot.png" "$shots/argument1.png"

# Which answer button has the focus shows in the band of the window that holds them: it is
# taken once with the focus on each, and compared after every box.
band='790x60+0+310'
band_is() {
  screenshot "$work/band.png"
  convert "$work/band.png" -crop "$band" +repage "$work/band-now.png"
  [[ "$(compare -metric AE "$work/band-now.png" "$work/focus-$1.png" null: 2>&1 || true)" == "0" ]]
}
band_differs_from() {
  screenshot "$work/band.png"
  convert "$work/band.png" -crop "$band" +repage "$work/focus-$2.png"
  [[ "$(compare -metric AE "$work/focus-$2.png" "$work/focus-$1.png" null: 2>&1 || true)" != "0" ]]
}
screenshot "$work/band.png"
convert "$work/band.png" -crop "$band" +repage "$work/focus-none.png"
keys Tab
poll "Tab did not focus Correto" band_differs_from none Correto
keys Right
poll "Right did not move the focus to Incorreto" band_differs_from Correto Incorreto
band_is Correto && fail "the focus on Correto and on Incorreto look alike"
focused=Incorreto

# Both buttons answer; after each box the focus is on the button pressed.
answers=(Incorreto Correto Correto Incorreto Incorreto)
colours=('rgb(255,0,0)' 'rgb(0,128,0)' 'rgb(0,0,255)' 'rgb(255,0,0)')
press() {
  if [[ $1 != "$focused" ]]; then
    [[ $1 == Correto ]] && keys Left || keys Right
    poll "the focus did not move to $1" band_is "$1"
    focused=$1
  fi
  keys Return
}
for n in 1 2 3 4; do
  press "${answers[n - 1]}"               # answers argument n
  wait_for_box "$title" >/dev/null
  [[ $n -eq 1 ]] && screenshot "$shots/feedback.png"
  keys Return                             # closes the feedback; the button pressed keeps the focus
  wait_for_box_closed "$title" "$main"
  wait_for_colour "${colours[n - 1]}" "argument $((n + 1)) is not in ${colours[n - 1]}"
  poll "after the feedback to argument $n the focus is not on $focused" band_is "$focused"
done

press "${answers[4]}"                     # answers argument 5: feedback, then the result
feedback=$(wait_for_box "$title")
keys Return
wait_for_next_box "$title" "$feedback" >/dev/null
screenshot "$shots/result.png"
keys Return
wait_for_box_closed "$title" "$main"

# The title screen is back; Enter starts nothing since no control has the focus, and Tab
# gives it to Iniciar, which then looks as it did at start-up (had Enter opened the
# registration, it never would).
keys Return
keys Tab
region='790x400+0+70'                     # below the blinking owl
convert "$shots/title.png" -crop "$region" +repage "$work/a.png"
title_again() {
  screenshot "$work/after.png"
  convert "$work/after.png" -crop "$region" +repage "$work/b.png"
  [[ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)" == "0" ]]
}
poll "the title screen did not come back as it was" title_again

close_window "$main"
wait_for_exit 50
[[ "$exit_code" == "0" ]] || fail "exit code $exit_code after closing the window"
expect_quiet_stderr
