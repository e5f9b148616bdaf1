# A Windows of the tests' own under Wine: a throwaway Wine prefix (its drive C:) and an X
# server for it, started once and shared by every Windows test of a run. Sourced by the
# tests, by scripts/windows/test and by bench/run.
#
# wine_world_up     makes the world, unless the caller's environment names one already
#                   (ZARVENTO_WINE_WORLD); exports WINEPREFIX, DISPLAY and the Wine settings
# wine_world_down   ends what wine_world_up made here, and nothing that it did not make
# wine_drive_c      prints the Linux folder that is the world's C:\
# wine_run ARGS     wine ARGS, with what Windows programs print passed on
#
# The world: Wine's own virtual desktop of 1280 x 1024 filling its X server, so that Wine
# draws the frames and caption bars as Windows does (with no window manager there would be
# none); the screen at 120 pixels per inch (ZARVENTO_WINE_DPI), the layout's design screen;
# Wine's fonts in C:\windows\Fonts, where Debian's Wine 8 does not put them itself.
# ZARVENTO_WINE_DESKTOP=0 leaves the desktop out: each window is then a window of the X
# server, as a start-up meter for X11 programs wants.

_wine_made_world=
_wine_made_xvfb=

wine_drive_c() { echo "$WINEPREFIX/drive_c"; }

wine_run() { wine "$@"; }

_wine_fonts() {
  local folder
  for folder in /usr/share/wine/fonts /usr/lib/wine/fonts /opt/wine-stable/share/wine/fonts; do
    if [[ -d $folder ]]; then
      cp -n "$folder"/* "$WINEPREFIX/drive_c/windows/Fonts/"
      return 0
    fi
  done
  echo "wine world: Wine's fonts are not installed (Debian: fonts-wine)" >&2
  return 1
}

wine_world_up() {
  if [[ -n ${ZARVENTO_WINE_WORLD:-} ]]; then
    return 0
  fi
  local dpi=${ZARVENTO_WINE_DPI:-120}
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
  # Nothing of the caller's Qt or desktop may reach the programs.
  unset QT_QPA_PLATFORM QT_FONT_DPI QT_ENABLE_HIGHDPI_SCALING WAYLAND_DISPLAY
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/zarvento-wine.XXXXXX")
  export WINEPREFIX
  _wine_made_world=$WINEPREFIX

  local n
  for n in $(seq 140 199); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -dpi "$dpi" >/dev/null 2>&1 &
    _wine_made_xvfb=$!
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 100); do
      [[ -e /tmp/.X11-unix/X$n ]] && break
      kill -0 "$_wine_made_xvfb" 2>/dev/null || break
      sleep 0.05
    done
    [[ -e /tmp/.X11-unix/X$n ]] && break
    _wine_made_xvfb=
  done
  if [[ -z $_wine_made_xvfb ]]; then
    echo "wine world: no X server could be started" >&2
    return 1
  fi

  wineboot -i >/dev/null 2>&1 || { echo "wine world: wineboot failed" >&2; return 1; }
  _wine_fonts || return 1
  if [[ ${ZARVENTO_WINE_DESKTOP:-1} == 1 ]]; then
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
  fi
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  # The registry is read when Wine starts: begin afresh with it, and keep Wine's server up
  # from then on, as Windows is up before its programs start.
  wineserver -w
  wineserver -p
  # Wine's services start with the first program and live on with the server: started here,
  # they hold no test's output open.
  wine cmd /c exit </dev/null >/dev/null 2>&1
  export ZARVENTO_WINE_WORLD=$WINEPREFIX
}

wine_world_down() {
  if [[ -n $_wine_made_world ]]; then
    WINEPREFIX=$_wine_made_world wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$_wine_made_world wineserver -w >/dev/null 2>&1 || true
    rm -rf "$_wine_made_world"
    _wine_made_world=
    unset ZARVENTO_WINE_WORLD
  fi
  if [[ -n $_wine_made_xvfb ]]; then
    kill "$_wine_made_xvfb" 2>/dev/null || true
    wait "$_wine_made_xvfb" 2>/dev/null || true
    _wine_made_xvfb=
  fi
}

# ---- For the end-to-end tests: tests/windows/test_*.sh STAGE WINPROBE PACKAGES ------------
#
# A slow machine makes them slower, never red: each step waits for what it needs (a window,
# a state Windows tells, a process's end) and fails only after a guard far above what any
# machine takes, and what a program returned is taken from Windows, never from Wine's exit
# status (see winprobe.c). The guards, in seconds:
start_guard=180    # a program's first window
step_guard=60      # what a key, a message or a closed box brings
end_guard=60       # a program's end once it is asked to end
run_guard=600      # a program run to its end (an installer unpacking 25 MB, the check)
# ctest's TIMEOUT for them (tests/windows/tests.cmake) stands above the sum of the guards
# one test can meet.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A Linux path as Windows names it, through Wine's drive Z:; any other name as it is.
windows_path() {
  if [[ $1 == /* ]]; then echo "Z:${1//\//\\}"; else echo "$1"; fi
}

# winprobe.exe, as the tests call it: see tests/windows/winprobe.c. Its status is the one
# winprobe gives, read from the file it writes it in.
probe() {
  local result status=125
  result=$(mktemp "${TMPDIR:-/tmp}/zarvento-probe.XXXXXX")
  WINPROBE_RESULT=$(windows_path "$result") wine "$WINPROBE" "$@" 2>/dev/null | tr -d '\r' || true
  [[ -s $result ]] && read -r status < "$result"
  rm -f "$result"
  return "$status"
}

# win PROGRAM [ARG...]: runs a Windows program (a Linux path or a name Windows finds) with
# this shell's standard handles, and returns its exit code as Windows gives it; fails when
# it has not ended after run_guard.
win() {
  start - "$@"
  wait_exit "$started" "$run_guard"
  [[ $exit_code == running ]] && fail "$1 has not ended after $run_guard s"
  return "$exit_code"
}

# start SHOW PROGRAM [ARG...]: starts a Windows program in the background, with the show
# command SHOW (- for none), as winprobe's launch does; $started is the process here, for
# wait_exit. What the test started is ended when it ends, passed or failed.
declare -A _result_of=()
_started=()
start() {
  local result
  result=$(mktemp "${TMPDIR:-/tmp}/zarvento-exit.XXXXXX")
  WINPROBE_RESULT=$(windows_path "$result") wine "$WINPROBE" launch "$1" "$(windows_path "$2")" "${@:3}" &
  started=$!
  _result_of[$started]=$result
  _started+=("$started")
}

# wait_exit PID [GUARD]: waits (end_guard, or GUARD seconds) for a program started by `start`
# to end; sets exit_code to its exit code as Windows gives it, or to "running" when it has
# not ended, or "missing" when Windows gave none (the launch failed).
wait_exit() {
  local pid=$1 result=${_result_of[$1]}
  local end=$((SECONDS + ${2:-$end_guard}))
  while kill -0 "$pid" 2>/dev/null && (( SECONDS < end )); do
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    exit_code=running
    return 0
  fi
  wait "$pid" 2>/dev/null || true
  exit_code=missing
  [[ -s $result ]] && read -r exit_code < "$result"
  rm -f "$result"
}

# Waits for the window so captioned of a program started by `start` while it runs
# (start_guard); prints its line. Fails at once when the program ends without one.
window_of() {
  local pid=$1 caption=$2 line end=$((SECONDS + start_guard))
  while (( SECONDS < end )); do
    line=$(probe wait "$caption" 5) && { echo "$line"; return 0; }
    kill -0 "$pid" 2>/dev/null || fail "the program ended with no window captioned $caption"
  done
  fail "no window captioned $caption after $start_guard s"
}

# Waits (step_guard) until the window so captioned is enabled and has the keyboard, as it
# has once it has been shown or a box over it has closed; keys sent before go elsewhere.
ready() {
  probe wait "$1" "$step_guard" '| enabled | foreground |' >/dev/null || fail "${2:-$1}: the window never took the keyboard"
}

# Keys into whatever Windows has in front, through the X server.
key() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }

# The screen as it is, into $ZARVENTO_WINE_SHOTS (when set) under the name given.
shot() {
  if [[ -n ${ZARVENTO_WINE_SHOTS:-} ]]; then
    mkdir -p "$ZARVENTO_WINE_SHOTS"
    import -window root "$ZARVENTO_WINE_SHOTS/$1.png" 2>/dev/null || true
  fi
}

# The sample exercise file at C:\zarvento\Exer.txt, or the bytes given on stdin with "-".
put_exercise_file() {
  local folder
  folder=$(wine_drive_c)/zarvento
  rm -rf "$folder"
  mkdir -p "$folder"
  if [[ ${1:-} == - ]]; then
    cat > "$folder/Exer.txt"
  else
    cp "$STAGE/Exer.txt" "$folder/Exer.txt"
  fi
}

# hold_exercise_file: another program (winprobe) holds C:\zarvento\Exer.txt open, sharing
# reading only, until `kill "$holder"`; fails when it cannot.
hold_exercise_file() {
  rm -f "$WINEPREFIX/held"
  wine "$WINPROBE" hold 'C:\zarvento\Exer.txt' > "$WINEPREFIX/held" 2>/dev/null &
  holder=$!
  _started+=("$holder")
  local end=$((SECONDS + start_guard))
  while ! grep -q held "$WINEPREFIX/held" 2>/dev/null && kill -0 "$holder" 2>/dev/null && (( SECONDS < end )); do
    sleep 0.1
  done
  grep -q held "$WINEPREFIX/held" || fail "the helper could not hold the file"
}

# The field of a window's line from winprobe: 1 caption, 2 class, 3 outer, 4 seen, 5 client,
# 6 state, 7 enabled, 8 foreground; a system box then has its texts and, last, its icon.
field() { awk -F' \\| ' -v n="$1" '{ print $n }'; }

# What a test leaves running when it fails: the Windows programs it started, and the
# processes here that wait on them (they would hold ctest's output open until its TIMEOUT).
e2e_cleanup() {
  local pid
  (( ${#_started[@]} )) || return 0
  for pid in "${_started[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then
      probe end zarvento.exe zarvento-check.exe uninstall.exe Au_.exe zarvento-setup-1.0.0.exe winprobe.exe || true
      break
    fi
  done
  for pid in "${_started[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for result in "${_result_of[@]}"; do rm -f "$result"; done
}

e2e_setup() {
  STAGE=$1
  WINPROBE=$2
  PACKAGES=${3:-}
  [[ -f $STAGE/zarvento.exe ]] || { echo "no zarvento.exe in $STAGE: run scripts/windows/build" >&2; exit 77; }
  wine_world_up
  trap 'e2e_cleanup; wine_world_down' EXIT
}

# How many pixels of a picture have exactly the colour given, as 'rgb(r,g,b)'.
count_colour() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}
