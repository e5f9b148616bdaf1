#!/usr/bin/env bash
# Each kind of box under a window manager (openbox), as a visitor meets it: the message box
# and the error box ask for a caption with a close button only (a dialog of the main window,
# fixed in size, no minimise or maximise in its Motif hints), and are centred on the screen
# with their frames. openbox still draws a minimise button on every dialog, whatever it asks
# for, and minimises the main window along with it: pressed, both come back at once, and
# so does a main window minimised while a box is open. The maximise button openbox draws
# beside it does nothing; the close button and Alt+F4 act as "OK". The main window keeps
# minimise and maximise, and minimised with no box open it comes back by Alt+Tab.
source "$(dirname "$0")/lib.sh"
source "$here/wm.sh"
app=$1
title=$(application_title "$app")
shots=${ZARVENTO_SHOTS:-$work/shots}
mkdir -p "$shots"

start_xvfb 120
start_openbox
make_home
start_framed_quiz "$app"

# Motif bits: functions 1 all, 2 resize, 8 minimise, 16 maximise, 32 close;
# decorations 1 all, 8 title, 32 minimise, 64 maximise.
read -r functions decorations < <(motif_hints "$main")
(( (functions & 24) == 24 || (functions & 1) )) || fail "the main window asks for no minimise or maximise (Motif functions $functions)"
for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT CLOSE; do
  allowed_actions "$main" | grep -qx "_NET_WM_ACTION_$action" || fail "the main window cannot $action under openbox"
done

# box_hints ID WHAT: what the box asks of the window manager, and what openbox offers for it.
box_hints() {
  local type transient functions decorations
  type=$(xprop -id "$1" _NET_WM_WINDOW_TYPE | sed 's/.*= //; s/,.*//')
  [[ "$type" == "_NET_WM_WINDOW_TYPE_DIALOG" ]] || fail "$2 is of type $type, not a dialog"
  transient=$(xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
  [[ $((transient)) -eq $main ]] || fail "$2 does not belong to the main window (transient for '$transient')"
  read -r functions decorations < <(motif_hints "$1")
  (( (functions & 1) == 0 && (functions & 24) == 0 && (functions & 32) )) \
    || fail "$2 asks for more than a close button (Motif functions $functions)"
  (( (decorations & 1) == 0 && (decorations & 96) == 0 && (decorations & 8) )) \
    || fail "$2 asks for more than a caption with a close button (Motif decorations $decorations)"
  allowed_actions "$1" | grep -qx _NET_WM_ACTION_CLOSE || fail "$2 cannot be closed by the window manager"
  ! allowed_actions "$1" | grep -qE '^_NET_WM_ACTION_(MAXIMIZE_HORZ|MAXIMIZE_VERT|RESIZE)$' \
    || fail "openbox offers to maximise or resize $2: $(allowed_actions "$1" | tr '\n' ' ')"
}

# back_after ID WHAT ACTION...: ACTION minimises; the box leaves the screen and comes back,
# and then the box and the main window are both on it, the box in its place and with the
# keyboard.
both_viewable() { [[ "$(map_state "$1")" == IsViewable && "$(map_state "$main")" == IsViewable ]]; }
back_after() {
  local box=$1 what=$2 line said
  shift 2
  coproc watch { /usr/bin/python3 "$here/unmapped_and_back.py" "$box"; }
  exec {said}<&"${watch[0]}"              # the watch may end before it is read
  read -r line <&"$said"
  [[ "$line" == ready ]] || fail "the watch on the box did not start"
  "$@"
  read -r line <&"$said"
  exec {said}<&-
  [[ "$line" == back ]] || fail "after $what: the box $line"
  poll "after $what: box $(map_state "$box"), main window $(map_state "$main")" both_viewable "$box"
  centred "$box" "the box after $what"
  wait_for_keyboard "$box"
}

# The refusal, a message box.
keys Return
keys Tab Return
box=$(wait_for_box "$title")
box_hints "$box" "the message box"
centred "$box" "the message box"
outer=$(outer_geometry "$box")
IFS=', x' read -r x y w h <<<"$outer"
screenshot "$work/screen.png"
convert "$work/screen.png" -crop "$((w + 16))x$((h + 16))+$((x - 8))+$((y - 8))" +repage "$shots/wm-box-frame.png"

back_after "$box" "its minimise button" click_caption_button "$box" 3
back_after "$box" "a taskbar's minimise" xdotool windowminimize "$box" # as a taskbar asks (WM_CHANGE_STATE)
click_caption_button "$box" 2
never "the maximise button changed the box" 1 eval '! framed_at "$box" "$outer"'
# "OK" still has the keyboard: Enter closes the refusal, and the focus is back in the name box.
keys Return
wait_for_box_closed "$title" "$main"

# The close button acts as "OK": the refusal again, closed by its button; the name typed
# next reaches the name box, so the greeting comes.
keys Tab Return
box=$(wait_for_box "$title")
refusal=$(client_geometry "$box" | awk '{print $4}')
click_caption_button "$box" 1
wait_for_box_closed "$title" "$main"
xdotool type --delay 40 "Ana"
keys Tab Return
box=$(wait_for_box "$title")
[[ $(client_geometry "$box" | awk '{print $4}') -gt $refusal ]] || fail "after the close button, the name did not reach the name box"

# The main window minimised from its own caption while the greeting is open: both come back.
back_after "$box" "the main window's minimise" click_caption_button "$main" 3
keys Return
wait_for_box_closed "$title" "$main"
wait_for_colour 'rgb(0,128,0)' "after the greeting, argument 1 is not shown"

# The error box: the exercise file is gone when the next argument is read.
rm "$HOME/zarvento/Exer.txt"
keys Tab Return                           # Correto: the feedback, then the error box
feedback=$(wait_for_box "$title")
keys Return
box=$(wait_for_next_box "$title" "$feedback")
box_hints "$box" "the error box"
centred "$box" "the error box"
back_after "$box" "the error box's minimise button" click_caption_button "$box" 3
keys alt+F4
wait_for_box_closed "$title" "$main"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after Alt+F4 on the error box"
keys Return                               # Correto still has the focus: the same again
feedback=$(wait_for_box "$title")
keys Return
box=$(wait_for_next_box "$title" "$feedback")
centred "$box" "the second error box"
click_caption_button "$box" 1
wait_for_box_closed "$title" "$main"

# With no box open, the main window minimises, and Alt+Tab brings it back.
click_caption_button "$main" 3
in_state() { [[ "$(map_state "$1")" == "$2" ]]; }
poll "the main window's minimise button did not minimise it" in_state "$main" IsUnMapped
keys alt+Tab
poll "Alt+Tab did not bring the minimised window back" in_state "$main" IsViewable
poll "the window came back elsewhere than 2,0 804x573" framed_at "$main" "2,0 804x573"

close_through_wm "$main"
wait_for_exit 50
[[ "$exit_code" == "0" ]] || fail "exit code $exit_code after closing the window"
