#!/usr/bin/env bash
# The real program where its home is odd: no HOME, an empty HOME, a HOME that does not exist,
# a home whose path is not ASCII (in the C locale), one whose path is no UTF-8 at all, a home
# on a read-only file system, a TMPDIR that names no folder, an XDG_RUNTIME_DIR unset or naming a
# folder that is not there, and stderr a pipe whose reader has gone. It finds the exercise
# file wherever one is to be found; where none is, it says so on stderr at start, the
# visitor gets the error box, and the program goes on; it never crashes, and ends with
# code 0 when closed. The cases that need a file system of their own run in a private mount
# namespace.
source "$(dirname "$0")/lib.sh"
app=$1
title=$(application_title "$app")

start_xvfb 96
skipped=()

# start PREFIX...: the program, started through the given command.
start() {
  "$@" "$app" >"$work/app.out" 2>"$work/app.err" &
  app_pid=$!
  main=$(wait_for_window Quorvane)
  wait_for_keyboard "$main"
}

# in_namespace SETUP: sets namespace to a command prefix that runs SETUP (a bash command)
# in a private mount namespace as root, then the program there.
in_namespace() {
  namespace=(unshare -m --propagation private bash -c "$1"' && exec "$@"' bash)
}

# From the title screen to the greeting, closed; greeting holds the box's id.
register() {
  keys Return
  xdotool type --delay 40 "Ana"
  keys Tab Return
  greeting=$(wait_for_box "$title")
  keys Return
}

# The file was read: argument 1 in green, and after an answer argument 2 in red.
expect_arguments() {
  wait_for_box_closed "$title" "$main"
  wait_for_colour 'rgb(0,128,0)' "$1: argument 1 is not shown in green"
  keys Tab Return
  wait_for_box "$title" >/dev/null
  keys Return
  wait_for_box_closed "$title" "$main"
  wait_for_colour 'rgb(255,0,0)' "$1: argument 2 is not shown in red"
}

# No file: the error box follows the greeting, and again each answer's feedback; the
# question screen shows no argument, and the program goes on.
expect_cannot_open() {
  wait_for_next_box "$title" "$greeting" >/dev/null # the error box
  keys Return
  wait_for_box_closed "$title" "$main"
  # The question screen was painted behind the error box, with no argument in green.
  screenshot "$work/shot.png"
  [[ $(count_colour "$work/shot.png" 'rgb(0,128,0)') -eq 0 ]] || fail "$1: an argument is shown without a file"
  keys Return                             # Correto, which the closed error box left focused
  local feedback
  feedback=$(wait_for_box "$title")
  keys Return
  wait_for_next_box "$title" "$feedback" >/dev/null # the error box again
  keys Return
  wait_for_box_closed "$title" "$main"
}

finish() {
  close_window "$main"
  wait_for_exit 100
  [[ "$exit_code" == "0" ]] || { cat "$work/app.err" >&2; fail "$1: exit code $exit_code after closing the window"; }
  echo "$1: as it should"
}

# said TEXT: the program has put the line TEXT on stderr (at start, or with an error box).
said() {
  for _ in $(seq 30); do
    grep -qF -- "$1" "$work/app.err" && return 0
    sleep 0.1
  done
  fail "stderr does not say: $1"
}

# A home that does not exist: stderr says so at start, before any visitor, then with each box.
start env HOME="$work/nowhere"
said "zarvento: cannot find the exercise file c:\zarvento\Exer.txt: no zarvento in $work/nowhere, in any case (No such file or directory)"
register
expect_cannot_open "home that does not exist"
said 'zarvento: error box: Cannot open file c:\zarvento\Exer.txt.'
said 'zarvento: error box: Cannot open file c:\Zarvento\Exer.txt.'
finish "home that does not exist"

# Two spellings of the folder, the file in neither: stderr names both places it looked.
export HOME="$work/two-folders"
mkdir -p "$HOME/Zarvento" "$HOME/zarvento"
start env
said "zarvento: cannot find the exercise file c:\zarvento\Exer.txt: no Exer.txt in $HOME/Zarvento or $HOME/zarvento, in any case"
finish "two spellings of the folder, the file in neither"

# A folder where the exercise file should be: stderr says so at start.
export HOME="$work/folder-home"
mkdir -p "$HOME/zarvento/Exer.txt"
start env
said "zarvento: cannot open the exercise file c:\zarvento\Exer.txt ($HOME/zarvento/Exer.txt): not a regular file"
finish "a folder where the exercise file should be"

# A home whose path holds a byte that is no UTF-8, as the system may hand it over.
export HOME="$work/h"$'\xe9'"me"
mkdir -p "$HOME/zarvento"
cp "$source_dir/data/Exer.txt" "$HOME/zarvento/Exer.txt"
start env
register
expect_arguments "home whose path is no UTF-8"
[[ ! -s "$work/app.err" ]] || ! grep -q 'exercise file' "$work/app.err" || fail "home whose path is no UTF-8: the file was not found at start"
finish "home whose path is no UTF-8"

# stderr a pipe whose reader has gone: the error box's line cannot be written, and the
# program runs on instead of dying of SIGPIPE. The test's own opening of the FIFO, which
# the program does not inherit, keeps it open until the program has opened it; then that
# goes, and with it the last reader.
make_home
rm "$HOME/zarvento/Exer.txt"
mkfifo "$work/stderr.fifo"
exec {reader}<>"$work/stderr.fifo"
"$app" >"$work/app.out" 2>"$work/stderr.fifo" {reader}<&- &
app_pid=$!
main=$(wait_for_window Quorvane)
sleep 0.5
exec {reader}<&-
register                                  # the greeting; then the error box, whose line fails
sleep 1
kill -0 "$app_pid" 2>/dev/null || { wait_for_exit 1; fail "stderr a pipe whose reader has gone: the program died (exit code $exit_code)"; }
expect_cannot_open "stderr a pipe whose reader has gone"
finish "stderr a pipe whose reader has gone"

# XDG_RUNTIME_DIR names a folder that is not there: Qt would make it. The program takes its
# runtime folder from the temporary folder instead, as the README says, and makes nothing
# where XDG_RUNTIME_DIR pointed.
make_home
start env XDG_RUNTIME_DIR="$work/no-runtime"
register
expect_arguments "XDG_RUNTIME_DIR naming no folder"
[[ ! -e "$work/no-runtime" ]] || fail "XDG_RUNTIME_DIR naming no folder: $work/no-runtime was made"
finish "XDG_RUNTIME_DIR naming no folder"

# XDG_RUNTIME_DIR unset, as from cron or `env -i`: Qt's runtime folder is made in TMPDIR as
# Qt makes it, and the start says nothing about it.
make_home
mkdir "$work/tmp"
start env -u XDG_RUNTIME_DIR TMPDIR="$work/tmp"
register
expect_arguments "XDG_RUNTIME_DIR unset"
[[ $(stat -c %a "$work/tmp/runtime-$(id -un)" 2>/dev/null) == 700 ]] ||
  fail "XDG_RUNTIME_DIR unset: no runtime folder of mode 700 in TMPDIR"
[[ ! -s "$work/app.err" ]] || { cat "$work/app.err" >&2; fail "XDG_RUNTIME_DIR unset: the start wrote on stderr"; }
finish "XDG_RUNTIME_DIR unset"

# A home with non-ASCII letters in its path, the program in the C locale.
export HOME="$work/Ção/Zé"
mkdir -p "$HOME/zarvento"
cp "$source_dir/data/Exer.txt" "$HOME/zarvento/Exer.txt"
start env LC_ALL=C LANG=C
register
expect_arguments "home on a non-ASCII path"
finish "home on a non-ASCII path"

# TMPDIR names no folder and XDG_RUNTIME_DIR is unset: Qt's runtime folder must not land at
# the root of the file system (Qt took the empty temporary path it got for the root).
make_home
root_folder="/runtime-$(id -un)"
if [[ -e $root_folder ]]; then
  skipped+=("TMPDIR naming no folder ($root_folder exists already)")
else
  start env -u XDG_RUNTIME_DIR TMPDIR="$work/nowhere/tmp"
  register
  expect_arguments "TMPDIR naming no folder"
  [[ ! -e $root_folder ]] || { rmdir "$root_folder" 2>/dev/null; fail "TMPDIR naming no folder: $root_folder was made"; }
  finish "TMPDIR naming no folder"
fi

if [[ $(id -u) -eq 0 ]] && unshare -m --propagation private true 2>/dev/null; then
  # Without HOME, or with HOME empty, the account's own home folder holds the file. A
  # file system of this test's own is mounted over it, in this namespace only.
  export ACCOUNT_HOME SAMPLE="$source_dir/data/Exer.txt"
  ACCOUNT_HOME=$(getent passwd "$(id -u)" | cut -d: -f6)
  account_home='mount -t tmpfs -o mode=0700 tmpfs "$ACCOUNT_HOME" && mkdir "$ACCOUNT_HOME/zarvento" &&
                cp "$SAMPLE" "$ACCOUNT_HOME/zarvento/Exer.txt"'
  in_namespace "$account_home"
  start "${namespace[@]}" env -u HOME
  register
  expect_arguments "no HOME"
  finish "no HOME"

  start "${namespace[@]}" env HOME=
  register
  expect_arguments "empty HOME"
  finish "empty HOME"

  # A home on a read-only file system: the home folder bound onto itself, read-only.
  make_home
  read_only='mount --bind "$HOME" "$HOME" && mount -o remount,bind,ro "$HOME" && ! touch "$HOME/probe" 2>/dev/null'
  in_namespace "$read_only"
  start "${namespace[@]}" env
  register
  expect_arguments "read-only home"
  finish "read-only home"
else
  skipped+=("no HOME" "empty HOME" "read-only home")
  echo "skipped, for want of a private mount namespace as root: no HOME, empty HOME, read-only home"
fi

[[ ${#skipped[@]} -eq 0 ]] || echo "skipped: ${skipped[*]}"
