# Helpers for tests that run the real program in a real X server with no window manager,
# as a kiosk started with xinit would. Each test starts and stops its own Xvfb.
set -euo pipefail

# The test's world is its own: nothing of the session it was started from reaches the
# program, whether the machine has a session bus, a Wayland or X display, a desktop's
# folders or Qt settings, or none of these. A test that needs a bus brings its own with
# dbus-run-session and says so with ZARVENTO_ATSPI_SESSION; it keeps that bus and the
# runtime folder it made for it.
own_world() {
  local name
  for name in $(compgen -e); do
    case $name in
      DBUS_SESSION_BUS_ADDRESS|XDG_RUNTIME_DIR) [[ -n ${ZARVENTO_ATSPI_SESSION:-} ]] || unset "$name" ;;
      QT_*|XDG_*|WAYLAND_*|DBUS_*|AT_SPI_*|DISPLAY|XAUTHORITY|XMODIFIERS|SESSION_MANAGER|DESKTOP_SESSION|GTK_*|GDK_*|KDE_*|GNOME_*|TMPDIR|FONTCONFIG_*)
        unset "$name" ;;
    esac
  done
}
own_world

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
xvfb_pid=
app_pid=

# The fonts are the tests' own as well, drawn one fixed way, so that pictures of the window
# are the same on every machine that has the program's fonts: the file the build wrote, or
# one written here when a script runs the program outside ctest.
if [[ -z ${ZARVENTO_TEST_FONTS:-} ]]; then
  ZARVENTO_TEST_FONTS=$work/fonts.conf
  "$source_dir/tests/support/write-fonts-conf" "$ZARVENTO_TEST_FONTS"
fi
export FONTCONFIG_FILE=$ZARVENTO_TEST_FONTS
# A runtime folder of the test's own, so that Qt has nothing to say about a missing one.
if [[ -z ${ZARVENTO_ATSPI_SESSION:-} ]]; then
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
fi

# What the program said on stderr goes with a failure: a sanitizer's report, a Qt warning.
fail() {
  echo "FAIL: $*" >&2
  if [[ -s "$work/app.err" ]]; then
    echo "the program's stderr:" >&2
    cat "$work/app.err" >&2
  fi
  exit 1
}

cleanup() {
  [[ -n "$app_pid" ]] && kill -9 "$app_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# application_title PROGRAM: the caption of the program's boxes, by its title rule: the file
# name cut at its first ".", the first character as it is and the rest in lower case.
application_title() {
  local name
  name=$(basename "$1")
  name=${name%%.*}
  echo "${name:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${name:1}")"
}

# Every wait below asks again every tenth of a second until the state it waits for has come,
# and fails the test once `guard` seconds have gone by without it, so that nothing hangs. A
# guard only: on a busy machine, under the sanitizers, a window can take many seconds to come.
guard=${ZARVENTO_X11_GUARD:-60}

# poll WHAT COMMAND...: runs COMMAND until it succeeds; fails with "WHAT" after the guard.
poll() {
  local what=$1 deadline=$((SECONDS + guard))
  shift
  until "$@"; do
    [[ $SECONDS -lt $deadline ]] || fail "$what (waited ${guard} s)"
    sleep 0.1
  done
}

# never WHAT SECONDS COMMAND...: COMMAND keeps failing for that long; fails with "WHAT" as
# soon as it succeeds. For what must not happen, such as a box after a key that presses nothing.
never() {
  local what=$1 end=$((SECONDS + $2 + 1))
  shift 2
  while [[ $SECONDS -lt $end ]]; do
    "$@" && fail "$what"
    sleep 0.1
  done
  return 0
}

# start_xvfb DPI: a new X server on a free display, its number chosen by Xvfb itself.
start_xvfb() {
  local dpi=${1:-96}
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -dpi "$dpi" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number=
  read -r -t 10 number <&"$fd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  exec {fd}<&-
  export DISPLAY=":$number"
  export QT_QPA_PLATFORM=xcb
  echo "Xft.dpi: $dpi" | xrdb -merge 2>/dev/null || true
}

# A home of its own with the sample exercise file in place.
make_home() {
  export HOME="$work/home"
  mkdir -p "$HOME/zarvento"
  cp "$source_dir/data/Exer.txt" "$HOME/zarvento/Exer.txt"
}

start_app() {
  "$1" >"$work/app.out" 2>"$work/app.err" &
  app_pid=$!
}

# start_quiz PROGRAM: starts the program and waits until its window has the keyboard, with
# its id in `main`.
start_quiz() {
  start_app "$1"
  main=$(wait_for_window Quorvane)
  wait_for_keyboard "$main"
}

# The program said nothing on stderr: no warning of Qt's, no report of a sanitizer.
expect_quiet_stderr() {
  [[ ! -s "$work/app.err" ]] || fail "the program wrote on stderr"
}

# windows_named NAME: the ids of the visible windows with exactly that caption, capitals
# and all (xdotool's own search ignores case, and "zarvento" is not "Zarvento").
windows_named() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$1" ]] && echo "$id"
  done
  return 0
}

# visible_window NAME: the id of the visible window with exactly that caption, if any.
visible_window() { windows_named "$1" | head -n 1 | grep .; }

# wait_for_window NAME: the id of the visible window with exactly that caption.
wait_for_window() {
  poll "no window named '$1' appeared" visible_window "$1" >/dev/null
  visible_window "$1"
}

no_visible_window() { [[ -z "$(windows_named "$1")" ]]; }
wait_for_no_window() {
  poll "the window named '$1' did not go away" no_visible_window "$1"
}

# wait_for_keyboard ID: the window ID has the X input focus, so that keys go to it.
has_keyboard() { [[ "$(xdotool getwindowfocus 2>/dev/null || true)" == "$1" ]]; }
wait_for_keyboard() {
  poll "window $1 did not get the keyboard" has_keyboard "$1"
}

# wait_for_box TITLE: the id of the open box of that title, once it has the keyboard.
wait_for_box() {
  local id
  id=$(wait_for_window "$1")
  wait_for_keyboard "$id"
  echo "$id"
}

# wait_for_next_box TITLE OLD: the box of that title that has replaced the box OLD, once it
# has the keyboard.
other_box() { windows_named "$1" | grep -vx "$2" | head -n 1 | grep .; }
wait_for_next_box() {
  poll "no new box named '$1' came after box $2" other_box "$1" "$2" >/dev/null
  local id
  id=$(other_box "$1" "$2")
  wait_for_keyboard "$id"
  echo "$id"
}

# wait_for_box_closed TITLE MAIN: the box is gone and the window MAIN has the keyboard back.
wait_for_box_closed() {
  wait_for_no_window "$1"
  wait_for_keyboard "$2"
}

# Sets exit_code once the program has ended, failing after a number of tenths of a second.
# catches PID SIGNAL: the process has a handler of its own for SIGNAL (TERM, INT, ...).
catches() {
  local mask number
  mask=$(awk '$1 == "SigCgt:" { print $2 }' "/proc/$1/status" 2>/dev/null) || return 1
  number=$(kill -l "$2")
  [[ -n $mask ]] && (( (16#$mask >> (number - 1)) & 1 ))
}

# wait_until_catches SIGNAL: the program started last handles SIGNAL itself by now; a signal
# sent earlier, on a busy machine, would end it as it ends any process that has no handler yet.
wait_until_catches() {
  poll "the program does not handle SIG$1" catches "$app_pid" "$1"
}

wait_for_exit() {
  local tenths=${1:-50}
  # What it is given is how long the end takes on an idle machine; never less than the guard.
  (( tenths >= guard * 10 )) || tenths=$((guard * 10))
  for _ in $(seq "$tenths"); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      exit_code=0
      wait "$app_pid" || exit_code=$?
      app_pid=
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end within $((tenths / 10)) s"
}

screenshot() { import -window root "$1"; }

# How many pixels of one exact colour a picture has.
count_colour() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# shows_colour COLOUR [COUNT]: the screen, taken now into $work/shot.png, shows more than
# COUNT pixels of that colour (200 by default: a line of the window's text).
shows_colour() {
  screenshot "$work/shot.png"
  [[ $(count_colour "$work/shot.png" "$1") -gt ${2:-200} ]]
}

# shows_no_colour COLOUR: the screen, taken now into $work/shot.png, shows none of that colour.
shows_no_colour() {
  screenshot "$work/shot.png"
  [[ $(count_colour "$work/shot.png" "$1") -eq 0 ]]
}

# wait_for_colour COLOUR WHAT [COUNT]: the screen comes to show that colour; $work/shot.png
# holds it.
wait_for_colour() { poll "$2" shows_colour "$1" "${3:-200}"; }

close_window() { /usr/bin/python3 "$here/wmclose.py" "$1"; }

# Keys go to whichever window has the X input focus, as the visitor's keyboard does; a test
# waits for the window it means to have it first (wait_for_keyboard, wait_for_box, ...).
keys() { xdotool key --delay 60 "$@"; }

# stalling_home: a home folder, stalled_home, on a file system of the test's own
# (tests/support/stalling_home.py) holding the sample exercise file, answering until
# stall_home, and again after answer_home. It is the program's alone: the test's own tools
# (xdotool reads ~/.Xauthority) keep their home. Returns 1, with the reason in skip_reason,
# where FUSE cannot be had here.
stalling_home() {
  skip_reason=
  if [[ ! -c /dev/fuse ]] || ! command -v fusermount >/dev/null || ! /usr/bin/python3 -c 'import fusepy' 2>/dev/null; then
    skip_reason="no FUSE here (/dev/fuse, fusermount and python3-fusepy are needed)"
    return 1
  fi
  mkdir -p "$work/home-files/zarvento" "$work/fuse-home"
  cp "$source_dir/data/Exer.txt" "$work/home-files/zarvento/Exer.txt"
  home_switch="$work/home-stalls"
  /usr/bin/python3 "$source_dir/tests/support/stalling_home.py" "$work/home-files" "$work/fuse-home" "$home_switch" \
    >"$work/fuse.log" 2>&1 &
  fuse_pid=$!
  trap 'release_home; cleanup' EXIT
  local tries
  for tries in $(seq 100); do
    mountpoint -q "$work/fuse-home" && break
    kill -0 "$fuse_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! mountpoint -q "$work/fuse-home"; then
    skip_reason="FUSE cannot be mounted here: $(cat "$work/fuse.log")"
    return 1
  fi
  stalled_home="$work/fuse-home"
}
stall_home() { touch "$home_switch"; }
answer_home() { rm -f "$home_switch"; }
# Whatever still waits on the home gets its answer (or an error) as the file system goes.
release_home() {
  answer_home
  fusermount -u -z "$work/fuse-home" 2>/dev/null || true
  kill "$fuse_pid" 2>/dev/null || true
}

# accessibility_session SCRIPT ARGS...: the test runs on a session bus of its own, with the
# accessibility bus that Qt's bridge and a screen reader share; the bus's daemons keep their
# files under a home and runtime folder of their own, and start without the caller's DISPLAY
# (own_world took it), which they would keep: the registry daemon gives up on an X server
# long gone. The first call runs SCRIPT again there and ends with its status; the call in
# that run finds the bus up and turns Qt's bridge on, so it finds the bus at start-up.
accessibility_session() {
  if [[ -n ${ZARVENTO_ATSPI_SESSION:-} ]]; then
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null \
      || fail "the AT-SPI bus did not start"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    return 0
  fi
  local tool session=$work/session status=0
  for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/setup"
  done
  /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
    || fail "python3-gi with Atspi 2.0 is missing; run scripts/setup"
  mkdir -m 0700 "$session"
  ZARVENTO_ATSPI_SESSION=1 HOME="$session" XDG_RUNTIME_DIR="$session" \
    dbus-run-session -- bash "$@" 2> >(grep -v '^dbus-daemon\[' >&2) || status=$?
  exit "$status"
}
