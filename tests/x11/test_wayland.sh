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
title=$(basename "$app"); title="${title:0:1}$(echo "${title:1}" | tr '[:upper:]' '[:lower:]')"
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
runtime="$work/runtime"
mkdir -m 700 "$runtime"
socket="wayland-zarvento-$$"
env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$runtime" DISPLAY="$screen_display" \
  weston --backend=x11-backend.so --xwayland --no-config --socket="$socket" \
  --width=1280 --height=1024 --use-pixman --idle-time=0 --log="$work/weston.log" >/dev/null 2>&1 &
weston_pid=$!
display=
for _ in $(seq 100); do
  display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" 2>/dev/null | head -n 1 || true)
  [[ -n "$display" && -S "$runtime/$socket" ]] && break
  kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start: $(cat "$work/weston.log")"
  sleep 0.1
done
[[ -n "$display" ]] || fail "weston started no XWayland: $(cat "$work/weston.log")"
echo "weston on $socket, XWayland on $display"
# The machine's keyboard types into the compositor's window.
compositor=
for _ in $(seq 100); do
  compositor=$(xwininfo -root -children 2>/dev/null | awk '/"Weston Compositor/{print $1; exit}' || true)
  [[ -n "$compositor" ]] && break
  sleep 0.1
done
[[ -n "$compositor" ]] || fail "weston's window did not appear"
xdotool windowfocus "$compositor"

make_home
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland

# Wayland alone: the program starts, says so once, and ends with 0 when asked to.
( unset DISPLAY; exec "$app" ) >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
sleep 2
kill -0 "$app_pid" 2>/dev/null || { wait_for_exit 1; fail "with Wayland alone the program ended at once (exit code $exit_code)"; }
kill -TERM "$app_pid"
wait_for_exit 50
[[ "$exit_code" == "0" ]] || fail "with Wayland alone: exit code $exit_code after SIGTERM"
said=$(grep -c 'cannot be placed' "$work/app.err" || true)
[[ "$said" == "1" ]] || fail "with Wayland alone the program said $said times that windows cannot be placed"
echo "Wayland alone: $(cat "$work/app.err")"
: >"$work/app.err"

# XWayland there: the window is an X window, and the road goes by keys.
export DISPLAY="$display"
start_app "$app"
main=$(wait_for_window Quorvane)
sleep 1
[[ ! -s "$work/app.err" ]] || fail "the program complained on XWayland"

# The root window of XWayland holds no picture; each window holds its own.
shot() { import -window "$main" "$1"; }

# Keys come from the machine's keyboard, through the compositor, to the window it focuses.
keys() { DISPLAY="$screen_display" xdotool key --delay 60 "$@"; sleep 0.3; }
type_text() { DISPLAY="$screen_display" xdotool type --delay 40 "$1"; }

# The compositor fades a closed box out, and only then gives the keyboard back.
wait_for_keyboard() {
  for _ in $(seq 100); do
    [[ "$(xdotool getwindowfocus 2>/dev/null || true)" == "$1" ]] && return 0
    sleep 0.1
  done
  fail "$2"
}
box_keys() {
  wait_for_keyboard "$(wait_for_window "$title")" "a box did not get the keyboard"
  keys "$@"
  wait_for_no_window "$title"
  wait_for_keyboard "$main" "the window did not get the keyboard back after a box"
}

keys Return
type_text "Ana"
keys Tab Return
box_keys Return                           # the greeting
shot "$work/argument.png"
[[ $(count_colour "$work/argument.png" 'rgb(0,128,0)') -gt 200 ]] || fail "argument 1 is not shown in green"
# The compositor hands the window its keyboard back only once the box is gone, by when the
# handler has hidden "Iniciar Teste": that late activation focuses the first control,
# "Correto", where a desktop that hands it back at once leaves none. Shift+Tab reaches
# "Incorreto" from either, and it keeps the focus across its boxes.
keys shift+Tab
colours=('rgb(255,0,0)' 'rgb(0,128,0)' 'rgb(0,0,255)' 'rgb(255,0,0)')
for n in 1 2 3 4; do
  keys Return
  box_keys Return                         # the feedback
  sleep 0.3
  shot "$work/argument.png"
  [[ $(count_colour "$work/argument.png" "${colours[n - 1]}") -gt 200 ]] || fail "argument $((n + 1)) is not in ${colours[n - 1]}"
done
keys Return                               # the fifth answer: its feedback, then the result
feedback=$(wait_for_window "$title")
wait_for_keyboard "$feedback" "the last feedback box did not get the keyboard"
keys Return
for _ in $(seq 100); do
  result=$(wait_for_window "$title")
  [[ "$result" != "$feedback" ]] && break
  sleep 0.1
done
box_keys Return
sleep 0.3
shot "$work/title.png"
[[ $(count_colour "$work/title.png" 'rgb(255,0,0)') -gt 100 ]] || fail "the title screen (its red \"Quorvane\") did not come back"

close_window "$main"
wait_for_exit 50
[[ "$exit_code" == "0" ]] || fail "exit code $exit_code after closing the window"
echo "1 passed, 0 failed"
