#!/usr/bin/env bash
# A key held down, with the X server's own auto-repeat, as a visitor leaning on the keyboard
# makes it: Space held on "Correto" presses it once, when it is let go, and the box that
# press opens stays open; Space held on that box's "OK" closes it once, and the repeats
# answer nothing more. Enter held repeats, as it does everywhere on the desktop: each
# repeat presses the focused button again.
source "$(dirname "$0")/lib.sh"
app=$1
title=$(application_title "$app")

start_xvfb 96
xset r on
xset r rate 200 30                        # repeats after 200 ms, 30 a second
make_home
start_quiz "$app"

# hold KEY: holds KEY for two seconds (some fifty repeats), lets it go, and sets `mapped`
# to the number of boxes mapped from the press until a second after the release.
hold() {
  coproc counter { /usr/bin/python3 "$here/mapcount.py" "$title" 3.5; }
  local line
  read -r line <&"${counter[0]}"
  [[ "$line" == ready ]] || fail "the window counter did not start"
  xdotool keydown "$1"
  sleep 2
  xdotool keyup "$1"
  read -r mapped <&"${counter[0]}"
  wait "$counter_PID" 2>/dev/null || true
}

keys Return                               # the registration
xdotool type --delay 40 "Ana"
keys Tab Return
wait_for_box "$title" >/dev/null          # the greeting
keys Return
wait_for_box_closed "$title" "$main"
keys Tab                                  # Correto

hold space
[[ "$mapped" -eq 1 ]] || fail "Space held on Correto opened $mapped boxes, not one"
wait_for_box "$title" >/dev/null
hold space
[[ "$mapped" -eq 0 ]] || fail "Space held on OK opened $mapped more boxes after closing it"
wait_for_box_closed "$title" "$main"
wait_for_colour 'rgb(255,0,0)' "after one answer, argument 2 is not shown in red"

hold Return
[[ "$mapped" -gt 1 ]] || fail "Enter held on Correto pressed it $mapped times: it does not repeat"

close_window "$main"
wait_for_exit 50
[[ "$exit_code" == "0" ]] || fail "exit code $exit_code after closing the window"
