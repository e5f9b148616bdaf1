#!/usr/bin/env bash
# The real program under a window manager (openbox), as on a desktop: the window's outer
# rectangle, frame and caption bar included, is 804 x 573 at (2, 0); each message box is
# centred on the screen with its frame; Alt+F4 on a box acts as its "OK"; and the main
# window cannot be closed while a box is open. Then it closes and the program ends with 0.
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
read -r l r t b < <(frame_extents "$main")
[[ "$t" -gt 0 ]] || fail "openbox put no caption bar on the window (frame $l $r $t $b)"
outer=$(outer_geometry "$main")
echo "window: outer $outer, frame left $l right $r top $t bottom $b"
[[ "$outer" == "2,0 804x573" ]] || fail "the window's outer rectangle is $outer, not 2,0 804x573"
screenshot "$shots/wm-title.png"

# The refusal box and the greeting box: each centred with its frame.
keys Return
keys Tab Return                           # an empty name
box=$(wait_for_window "$title")
sleep 0.5
read -r dx dy < <(centre_offset "$box")
echo "refusal box: outer $(outer_geometry "$box"), centre off by ($dx, $dy) half pixels"
[[ ${dx#-} -le 1 && ${dy#-} -le 1 ]] || fail "the refusal box is not centred on the screen: ($dx, $dy) half pixels off"
keys Return
wait_for_no_window "$title"
xdotool type --delay 40 "Ana"
keys Tab Return
box=$(wait_for_window "$title")
sleep 0.5
read -r dx dy < <(centre_offset "$box")
echo "greeting box: outer $(outer_geometry "$box"), centre off by ($dx, $dy) half pixels"
[[ ${dx#-} -le 1 && ${dy#-} -le 1 ]] || fail "the greeting box is not centred on the screen: ($dx, $dy) half pixels off"
screenshot "$shots/wm-greeting.png"

# Alt+F4 on the greeting acts as its "OK": the test starts with argument 1 in green.
keys alt+F4
wait_for_no_window "$title"
sleep 0.3
screenshot "$work/argument1.png"
[[ $(count_colour "$work/argument1.png" 'rgb(0,128,0)') -gt 200 ]] || fail "after Alt+F4 on the greeting, argument 1 is not shown"

# With a feedback box open, the window manager's close of the main window is refused: the
# program, the window and the box all stay.
keys Tab Return
box=$(wait_for_window "$title")
sleep 0.5
screenshot "$shots/wm-feedback.png"
read -r dx dy < <(centre_offset "$box")
echo "feedback box: outer $(outer_geometry "$box"), centre off by ($dx, $dy) half pixels"
[[ ${dx#-} -le 1 && ${dy#-} -le 1 ]] || fail "the feedback box is not centred on the screen: ($dx, $dy) half pixels off"
close_through_wm "$main"
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program ended when its window was closed with a box open"
wait_for_window Quorvane >/dev/null
wait_for_window "$title" >/dev/null

# Alt+F4 on the feedback box: argument 2 comes, in red.
keys alt+F4
wait_for_no_window "$title"
sleep 0.3
screenshot "$work/argument2.png"
[[ $(count_colour "$work/argument2.png" 'rgb(255,0,0)') -gt 200 ]] || fail "after Alt+F4 on the feedback, argument 2 is not shown"
[[ "$(outer_geometry "$main")" == "2,0 804x573" ]] || fail "the window's outer rectangle moved to $(outer_geometry "$main")"

# With no box open, the window manager's close ends the program.
close_through_wm "$main"
wait_for_exit 50
[[ "$exit_code" == "0" ]] || fail "exit code $exit_code after closing the window"
echo "1 passed, 0 failed"
