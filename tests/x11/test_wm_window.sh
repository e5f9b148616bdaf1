#!/usr/bin/env bash
# The real program under a window manager (openbox), as on a desktop: the window's outer
# rectangle, frame and caption bar included, is 804 x 573 at (2, 0); each message box is
# centred on the screen with its frame; Alt+F4 on a box acts as its "OK"; and the main
# window cannot be closed while a box is open. Then it closes and the program ends with 0.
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
read -r l r t b < <(frame_extents "$main")
[[ "$t" -gt 0 ]] || fail "openbox put no caption bar on the window (frame $l $r $t $b)"
echo "window: outer $(outer_geometry "$main"), frame left $l right $r top $t bottom $b"
wait_for_colour 'rgb(128,0,0)' "the title screen did not appear"
cp "$work/shot.png" "$shots/wm-title.png"

# The refusal box and the greeting box: each centred with its frame.
keys Return
keys Tab Return                           # an empty name
box=$(wait_for_box "$title")
centred "$box" "the refusal box"
echo "refusal box: outer $(outer_geometry "$box")"
keys Return
wait_for_box_closed "$title" "$main"
xdotool type --delay 40 "Ana"
keys Tab Return
box=$(wait_for_box "$title")
centred "$box" "the greeting box"
echo "greeting box: outer $(outer_geometry "$box")"
screenshot "$shots/wm-greeting.png"

# Alt+F4 on the greeting acts as its "OK": the test starts with argument 1 in green.
keys alt+F4
wait_for_box_closed "$title" "$main"
wait_for_colour 'rgb(0,128,0)' "after Alt+F4 on the greeting, argument 1 is not shown"

# With a feedback box open, the window manager's close of the main window is refused: the
# program, the window and the box all stay.
keys Tab Return
box=$(wait_for_box "$title")
centred "$box" "the feedback box"
echo "feedback box: outer $(outer_geometry "$box")"
screenshot "$shots/wm-feedback.png"
close_through_wm "$main"
never "the program ended when its window was closed with a box open" 1 eval '! kill -0 "$app_pid" 2>/dev/null'
[[ -n "$(visible_window Quorvane)" ]] || fail "the window went away when it was closed with a box open"
[[ -n "$(visible_window "$title")" ]] || fail "the box went away when the window was closed"
wait_for_keyboard "$box"

# Alt+F4 on the feedback box: argument 2 comes, in red.
keys alt+F4
wait_for_box_closed "$title" "$main"
wait_for_colour 'rgb(255,0,0)' "after Alt+F4 on the feedback, argument 2 is not shown"
framed_at "$main" "2,0 804x573" || fail "the window's outer rectangle moved to $(outer_geometry "$main" || true)"

# With no box open, the window manager's close ends the program.
close_through_wm "$main"
wait_for_exit 50
[[ "$exit_code" == "0" ]] || fail "exit code $exit_code after closing the window"
