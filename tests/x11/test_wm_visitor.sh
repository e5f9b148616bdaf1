#!/usr/bin/env bash
# One visitor takes the whole test by keys alone under a window manager (openbox), and after
# every box the keyboard focus is where the window's rules put it, shown by what the next
# keys do: after the refusal, in the name box; after the greeting, on no control (Enter and
# Space press nothing, Tab reaches "Correto"); after each feedback, on the button pressed;
# after the result, on no control, with Tab then reaching "Iniciar"; after the error box,
# on the first control. Every message box is centred with its frame. The window is then
# closed and the program ends with code 0.
source "$(dirname "$0")/lib.sh"
source "$here/wm.sh"
app=$1
title=$(application_title "$app")

start_xvfb 96
start_openbox
make_home
start_framed_quiz "$app"

keys Return                               # Registro has the focus at start-up
keys Tab Return                           # Iniciar Teste with an empty name: the refusal
box=$(wait_for_box "$title")
centred "$box" "the refusal box"
refusal=$(box_height "$box")
keys Return
wait_for_box_closed "$title" "$main"

# The refusal put the focus back into the name box: the name typed now is taken.
xdotool type --delay 40 "Ana"
keys Tab Return
box=$(wait_for_box "$title")
centred "$box" "the greeting box"
[[ "$(box_height "$box")" -gt "$refusal" ]] || fail "the name typed after the refusal did not reach the name box (the refusal came again)"
keys Return
wait_for_box_closed "$title" "$main"

# After the greeting no control has the focus.
keys Return
expect_no_box "$title" "Enter after the greeting pressed a button"
keys space
expect_no_box "$title" "Space after the greeting pressed a button"
wait_for_colour 'rgb(0,128,0)' "argument 1 is not shown in green"
keys Tab                                  # Correto

# Each feedback box leaves the focus on the button pressed: Enter answers the next argument.
colours=('rgb(255,0,0)' 'rgb(0,128,0)' 'rgb(0,0,255)' 'rgb(255,0,0)')
for n in 1 2 3 4; do
  keys Return
  box=$(wait_for_box "$title")
  centred "$box" "the feedback box for argument $n"
  keys Return
  wait_for_box_closed "$title" "$main"
  wait_for_colour "${colours[n - 1]}" "argument $((n + 1)) is not in ${colours[n - 1]}"
done
# Enter with Shift, Ctrl or Alt presses nothing, even on the focused button.
for modifier in shift ctrl alt; do
  keys "$modifier+Return"
  expect_no_box "$title" "$modifier+Enter pressed the focused button"
done

keys Return                               # answers argument 5: the feedback, then the result
feedback=$(wait_for_box "$title")
centred "$feedback" "the last feedback box"
keys Return
result=$(wait_for_next_box "$title" "$feedback")
centred "$result" "the result box"
keys Return
wait_for_box_closed "$title" "$main"

# After the result no control has the focus; Tab reaches Iniciar, which opens the
# registration for the next visitor, with the focus in the name box.
keys Return
expect_no_box "$title" "Enter after the result pressed a button"
keys Tab Return
xdotool type --delay 40 "Bia"
# The exercise file is gone: the greeting is followed by the error box, and closing that,
# with no control focused when it opened, focuses the first control, "Correto".
rm "$HOME/zarvento/Exer.txt"
keys Tab Return
greeting=$(wait_for_box "$title")
[[ "$(box_height "$greeting")" -gt "$refusal" ]] || fail "the next visitor's name did not reach the name box"
keys Return
wait_for_next_box "$title" "$greeting" >/dev/null # the error box
keys Return
wait_for_box_closed "$title" "$main"
keys Return                               # Correto: its feedback, then the error box again
feedback=$(wait_for_box "$title")
keys Return
wait_for_next_box "$title" "$feedback" >/dev/null
keys Return
wait_for_box_closed "$title" "$main"

close_through_wm "$main"
wait_for_exit 50
[[ "$exit_code" == "0" ]] || fail "exit code $exit_code after closing the window"
