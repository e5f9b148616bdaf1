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
      QT_*|XDG_*|WAYLAND_*|DBUS_*|AT_SPI_*|DISPLAY|XAUTHORITY|XMODIFIERS|SESSION_MANAGER|DESKTOP_SESSION|GTK_*|GDK_*|KDE_*|GNOME_*|TMPDIR)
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

# wait_for_window NAME: the id of the visible window with exactly that caption.
wait_for_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window named '$1' appeared"
}

wait_for_no_window() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window named '$1' did not go away"
}

# Sets exit_code once the program has ended, failing after a number of tenths of a second.
wait_for_exit() {
  local tenths=${1:-50}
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

close_window() { /usr/bin/python3 "$here/wmclose.py" "$1"; }

# Keys go to whichever window has the X input focus, as the visitor's keyboard does.
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
