#!/usr/bin/env bash
# The screen changes its size (xrandr) while a box is open, with no window manager and under
# openbox: the box is wrapped again to half the new width, centred again with its frame,
# and stays whole on the screen, so its "OK" can be reached; made larger again, it follows
# as well. Enter then closes it and the test goes on.
source "$(dirname "$0")/lib.sh"
source "$here/wm.sh"
app=$1
title=$(application_title "$app")

# set_screen WIDTH HEIGHT: the screen of the X server takes that size.
set_screen() {
  local mode="$1x$2"
  if ! xrandr | grep -q "^ *$mode "; then
    xrandr --newmode "$mode" 0 "$1" 0 0 0 "$2" 0 0 0
    xrandr --addmode screen "$mode"
  fi
  xrandr --output screen --mode "$mode" --fb "$mode"
}

# follows BOX WIDTH HEIGHT WHAT: with the screen at that size, the box comes to lie whole on
# it, centred, with its text wrapped at half the screen's width.
follows() {
  local outer x y w h dx dy deadline=$((SECONDS + guard))
  while [[ $SECONDS -lt $deadline ]]; do
    outer=$(outer_geometry "$1" || true)
    IFS=', x' read -r x y w h <<<"$outer"
    read -r dx dy < <(centre_offset "$1")
    [[ ${dx#-} -le 1 && ${dy#-} -le 1 ]] && break
    sleep 0.1
  done
  echo "$4: screen $2x$3, box $outer"
  (( x >= 0 && y >= 0 && x + w <= $2 && y + h <= $3 )) || fail "$4: the box at $outer is not whole on the $2x$3 screen"
  [[ ${dx#-} -le 1 && ${dy#-} -le 1 ]] || fail "$4: the box is not centred: ($dx, $dy) half pixels off"
  # The text's lines take at most half the screen; the box adds its margins and frame.
  (( w <= $2 / 2 + 60 && w > $2 / 2 - 60 )) || fail "$4: the box is $w wide, not wrapped at half of $2"
}

one_world() {
  start_xvfb 96
  [[ "$1" == openbox ]] && start_openbox
  make_home
  start_quiz "$app"
  local box
  keys Return
  xdotool type --delay 40 "Ana"
  keys Tab Return
  box=$(wait_for_box "$title")            # the greeting, a long text
  follows "$box" 1280 1024 "$1, as opened"
  set_screen 800 600
  follows "$box" 800 600 "$1, screen made smaller"
  set_screen 640 480
  follows "$box" 640 480 "$1, smaller still"
  set_screen 1280 1024
  follows "$box" 1280 1024 "$1, screen made larger"
  keys Return
  wait_for_box_closed "$title" "$main"
  wait_for_colour 'rgb(0,128,0)' "$1: after the greeting, argument 1 is not shown"
  close_window "$main"
  wait_for_exit 50
  [[ "$exit_code" == "0" ]] || fail "$1: exit code $exit_code after closing the window"
  stop_openbox
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
}

one_world "no window manager"
one_world openbox
