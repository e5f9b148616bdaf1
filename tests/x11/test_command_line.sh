#!/usr/bin/env bash
# The program takes no command-line arguments, and Qt's own options change nothing: started
# with -qwindowtitle, -reverse, -style, -platform and -display among its arguments, the
# window is captioned "Quorvane", opens on the X server of DISPLAY, and looks exactly as it
# does when started with none.
source "$(dirname "$0")/lib.sh"
app=$1

start_xvfb 96
make_home

# shows ARGUMENTS...: a screenshot of the title screen of the program started with them.
shows() {
  local picture=$1
  shift
  "$app" "$@" >"$work/app.out" 2>"$work/app.err" &
  app_pid=$!
  local main
  main=$(wait_for_window Quorvane)
  wait_for_keyboard "$main"
  xdotool search --name '^Outro$' >/dev/null 2>&1 && fail "a window is captioned 'Outro' (arguments: $*)"
  wait_for_colour 'rgb(128,0,0)' "the title screen did not appear (arguments: $*)"
  cp "$work/shot.png" "$work/$picture.png"
  close_window "$main"
  wait_for_exit 50
  [[ "$exit_code" == "0" ]] || fail "exit code $exit_code (arguments: $*)"
}

shows plain
shows options -qwindowtitle Outro -reverse -style windows -platform offscreen -display :99 -geometry 300x200+500+500
shows words um dois três
region='560x440+0+70'                     # below the blinking owl
for picture in options words; do
  convert "$work/plain.png" -crop "$region" +repage "$work/a.png"
  convert "$work/$picture.png" -crop "$region" +repage "$work/b.png"
  difference=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
  [[ "$difference" == "0" ]] || fail "started with arguments ($picture), the window looks otherwise ($difference pixels differ)"
done
