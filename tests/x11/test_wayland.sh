#!/usr/bin/env bash
# The real program in a Wayland session, as Debian's GNOME starts one: a compositor (weston)
# with XWayland. Where an X server is there the program runs on it, so that it can place its
# window: with no platform chosen it shows "Quorvane" on XWayland and takes a visitor through
# by keys. With Wayland alone it starts all the same and says once, on stderr, that its
# windows cannot be placed there.
#
# weston runs on its X11 back end inside an Xvfb of the test's own, which stands in for the
# machine's screen and keyboard: the compositor then has a seat with a keyboard, and gives
# the keyboard focus to the windows itself. (Its headless back end has none: it would focus
# no window, and keys would reach none.)
source "$(dirname "$0")/lib.sh"
app=$1
title=$(application_title "$app")
weston_pid=

command -v weston >/dev/null || fail "weston is missing; run scripts/setup"
command -v Xwayland >/dev/null || fail "Xwayland is missing; run scripts/setup"
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[[ -e "$plugins/platforms/libqwayland-generic.so" ]] || fail "Qt's Wayland platform is missing; run scripts/setup"

# What the compositor said goes with a failure.
trap_fail() { [[ -s "$work/weston.log" ]] && { echo "weston's log:" >&2; tail -n 20 "$work/weston.log" >&2; }; }

stop_weston() {
  [[ -n "$weston_pid" ]] && kill "$weston_pid" 2>/dev/null || true
  weston_pid=
}
trap 'status=$?; [[ $status -ne 0 ]] && trap_fail; stop_weston; cleanup' EXIT

# A compositor of its own: a private runtime folder, no configuration file, nothing of the
# machine's session in its environment.
start_xvfb 96
screen_display=$DISPLAY
runtime=$XDG_RUNTIME_DIR                  # the test's own, made by lib.sh
socket="wayland-zarvento-$$"
env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$runtime" DISPLAY="$screen_display" \
  weston --backend=x11-backend.so --xwayland --no-config --socket="$socket" \
  --width=1280 --height=1024 --use-pixman --idle-time=0 --log="$work/weston.log" >/dev/null 2>&1 &
weston_pid=$!
xwayland_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" 2>/dev/null | head -n 1; }
weston_ready() {
  kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start: $(cat "$work/weston.log")"
  [[ -n "$(xwayland_display)" && -S "$runtime/$socket" ]]
}
poll "weston started no XWayland: $(cat "$work/weston.log")" weston_ready
display=$(xwayland_display)
echo "weston on $socket, XWayland on $display"
# The machine's keyboard types into the compositor's window.
compositor_window() { xwininfo -root -children 2>/dev/null | awk '/"Weston Compositor/{print $1; exit}' | grep .; }
poll "weston's window did not appear" compositor_window >/dev/null
compositor=$(compositor_window)
xdotool windowfocus "$compositor"

make_home
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland

# Wayland alone: the program starts, says so once, and ends with 0 when asked to.
( unset DISPLAY; exec "$app" ) >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
said_once() {
  kill -0 "$app_pid" 2>/dev/null || { wait_for_exit 1; fail "with Wayland alone the program ended at once (exit code $exit_code)"; }
  grep -q 'cannot be placed' "$work/app.err"
}
poll "with Wayland alone the program did not say that its windows cannot be placed" said_once
# It runs on: a second later it has not ended by itself.
never "with Wayland alone the program ended by itself" 1 eval '! kill -0 "$app_pid" 2>/dev/null'
kill -TERM "$app_pid"
wait_for_exit 50
[[ "$exit_code" == "0" ]] || fail "with Wayland alone: exit code $exit_code after SIGTERM"
said=$(grep -c 'cannot be placed' "$work/app.err" || true)
[[ "$said" == "1" ]] || fail "with Wayland alone the program said $said times that windows cannot be placed"
echo "Wayland alone: $(cat "$work/app.err")"
: >"$work/app.err"

# XWayland there: the window is an X window, and the road goes by keys.
export DISPLAY="$display"
start_quiz "$app"
[[ ! -s "$work/app.err" ]] || fail "the program complained on XWayland"

# The root window of XWayland holds no picture; each window holds its own.
screenshot() { import -window "$main" "$1"; }

# Keys come from the machine's keyboard, through the compositor, to the window it focuses.
keys() { DISPLAY="$screen_display" xdotool key --delay 60 "$@"; }
type_text() { DISPLAY="$screen_display" xdotool type --delay 40 "$1"; }

# The compositor fades a closed box out, and only then gives the keyboard back.
box_keys() {
  wait_for_box "$title" >/dev/null
  keys "$@"
  wait_for_box_closed "$title" "$main"
}

keys Return
type_text "Ana"
keys Tab Return
box_keys Return                           # the greeting
wait_for_colour 'rgb(0,128,0)' "argument 1 is not shown in green"
# The compositor hands the window its keyboard back only once the box is gone, by when the
# handler has hidden "Iniciar Teste": that late activation focuses the first control,
# "Correto", where a desktop that hands it back at once leaves none. Shift+Tab reaches
# "Incorreto" from either, and it keeps the focus across its boxes.
keys shift+Tab
colours=('rgb(255,0,0)' 'rgb(0,128,0)' 'rgb(0,0,255)' 'rgb(255,0,0)')
for n in 1 2 3 4; do
  keys Return
  box_keys Return                         # the feedback
  wait_for_colour "${colours[n - 1]}" "argument $((n + 1)) is not in ${colours[n - 1]}"
done
keys Return                               # the fifth answer: its feedback, then the result
feedback=$(wait_for_box "$title")
keys Return
wait_for_next_box "$title" "$feedback" >/dev/null
box_keys Return
wait_for_colour 'rgb(255,0,0)' "the title screen (its red \"Quorvane\") did not come back" 100

close_window "$main"
wait_for_exit 50
[[ "$exit_code" == "0" ]] || fail "exit code $exit_code after closing the window"
