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
title=$(basename "$app"); title="${title:0:1}$(echo "${title:1}" | tr '[:upper:]' '[:lower:]')"
shots=${ZARVENTO_SHOTS:-$work/shots}
mkdir -p "$shots"

start_xvfb 120
start_openbox
make_home
start_app "$app"
main=$(wait_for_window Quorvane)
sleep 1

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

# centred ID WHAT: the box comes to lie centred with its frame once the window manager has
# told the frame, which on a busy machine may take a moment.
centred() {
  local dx dy
  for _ in $(seq 30); do
    read -r dx dy < <(centre_offset "$1")
    [[ ${dx#-} -le 1 && ${dy#-} -le 1 ]] && return 0
    sleep 0.1
  done
  fail "$2 is not centred on the screen: ($dx, $dy) half pixels off"
}

# back_after ID WHAT: the box and the main window are on the screen again, the box in its place.
back_after() {
  local state
  for _ in $(seq 30); do
    [[ "$(map_state "$1")" == IsViewable && "$(map_state "$main")" == IsViewable ]] && break
    sleep 0.1
  done
  state="box $(map_state "$1"), main window $(map_state "$main")"
  [[ "$state" == "box IsViewable, main window IsViewable" ]] || fail "after $2: $state"
  sleep 0.3
  centred "$1" "the box after $2"
}

# The refusal, a message box.
keys Return
keys Tab Return
box=$(wait_for_window "$title")
sleep 0.5
box_hints "$box" "the message box"
centred "$box" "the message box"
outer=$(outer_geometry "$box")
IFS=', x' read -r x y w h <<<"$outer"
screenshot "$work/screen.png"
convert "$work/screen.png" -crop "$((w + 16))x$((h + 16))+$((x - 8))+$((y - 8))" +repage "$shots/wm-box-frame.png"

click_caption_button "$box" 3
back_after "$box" "its minimise button"
xdotool windowminimize "$box"             # as a taskbar asks (WM_CHANGE_STATE)
back_after "$box" "a taskbar's minimise"
click_caption_button "$box" 2
[[ "$(outer_geometry "$box")" == "$outer" ]] || fail "the maximise button changed the box to $(outer_geometry "$box")"
# "OK" still has the keyboard: Enter closes the refusal, and the focus is back in the name box.
keys Return
wait_for_no_window "$title"

# The close button acts as "OK": the refusal again, closed by its button; the name typed
# next reaches the name box, so the greeting comes.
keys Tab Return
box=$(wait_for_window "$title")
sleep 0.5
refusal=$(client_geometry "$box" | awk '{print $4}')
click_caption_button "$box" 1
wait_for_no_window "$title"
xdotool type --delay 40 "Ana"
keys Tab Return
box=$(wait_for_window "$title")
sleep 0.5
[[ $(client_geometry "$box" | awk '{print $4}') -gt $refusal ]] || fail "after the close button, the name did not reach the name box"

# The main window minimised from its own caption while the greeting is open: both come back.
click_caption_button "$main" 3
back_after "$box" "the main window's minimise"
keys Return
wait_for_no_window "$title"
sleep 0.3
screenshot "$work/argument1.png"
[[ $(count_colour "$work/argument1.png" 'rgb(0,128,0)') -gt 200 ]] || fail "after the greeting, argument 1 is not shown"

# The error box: the exercise file is gone when the next argument is read.
rm "$HOME/zarvento/Exer.txt"
keys Tab Return                           # Correto: the feedback, then the error box
feedback=$(wait_for_window "$title")
keys Return
box=$(next_box "$title" "$feedback")
sleep 0.5
box_hints "$box" "the error box"
centred "$box" "the error box"
click_caption_button "$box" 3
back_after "$box" "the error box's minimise button"
keys alt+F4
wait_for_no_window "$title"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after Alt+F4 on the error box"
keys Return                               # Correto still has the focus: the same again
feedback=$(wait_for_window "$title")
keys Return
box=$(next_box "$title" "$feedback")
sleep 0.5
centred "$box" "the second error box"
click_caption_button "$box" 1
wait_for_no_window "$title"

# With no box open, the main window minimises, and Alt+Tab brings it back.
click_caption_button "$main" 3
sleep 0.5
[[ "$(map_state "$main")" == IsUnMapped ]] || fail "the main window's minimise button did not minimise it"
keys alt+Tab
sleep 0.5
[[ "$(map_state "$main")" == IsViewable ]] || fail "Alt+Tab did not bring the minimised window back"
[[ "$(outer_geometry "$main")" == "2,0 804x573" ]] || fail "the window came back at $(outer_geometry "$main")"

close_through_wm "$main"
wait_for_exit 50
[[ "$exit_code" == "0" ]] || fail "exit code $exit_code after closing the window"
echo "1 passed, 0 failed"
