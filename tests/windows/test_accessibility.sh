#!/usr/bin/env bash
# zarvento.exe under Wine with an accessibility client in another process (uiaprobe), as a
# screen reader asks when a window comes up: during the registration, the client takes the
# window's UI Automation element and finds the window "Quorvane"; the quiz goes on as if
# nobody had asked: it answers Windows' messages, the owl blinks, a typed name is taken and
# the close message ends it with exit code 0.
#
# The client stays on the window's own element. Under Wine 8 a move from it to any other
# (UiaNavigate) freezes every Qt 6 program, a bare QWidget with a QLabel and a QLineEdit as
# much as this one: Wine's UI Automation answers the move on the window's thread by waiting,
# in SendMessage, for its provider thread, which waits for a COM call into that same
# thread's apartment. No code of the program's is on those threads' stacks.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup "$@"
UIAPROBE=$(dirname "$WINPROBE")/uiaprobe.exe
[[ -f $UIAPROBE ]] || fail "no uiaprobe.exe beside $WINPROBE"
put_exercise_file
work=$(mktemp -d)
trap 'rm -rf "$work"; e2e_cleanup; wine_world_down' EXIT

# The client's result as it gives it (see uiaprobe.c), its lines in $work/client.out.
client() {
  local result status=125
  result=$(mktemp "${TMPDIR:-/tmp}/zarvento-probe.XXXXXX")
  WINPROBE_RESULT=$(windows_path "$result") wine "$UIAPROBE" "$@" 2>"$work/client.err" | tr -d '\r' > "$work/client.out" || true
  [[ -s $result ]] && read -r status < "$result"
  rm -f "$result"
  return "$status"
}

start - "$STAGE/zarvento.exe"
quiz=$started
window_of "$quiz" Quorvane >/dev/null
ready Quorvane
key Return                                # Registro has the focus: the registration opens

# Three visits, as a screen reader comes back each time the window changes.
for visit in 1 2 3; do
  client look Quorvane "$step_guard" || fail "visit $visit: the client ended with $? ($(cat "$work/client.err"))"
  # The window's element: control type Window (50032), its name and its automation id.
  [[ $(cat "$work/client.out") == '50032 | Quorvane | Form1' ]] ||
    fail "visit $visit: the window's element is \"$(cat "$work/client.out")\", not the window Quorvane"
  probe answers Quorvane "$step_guard" || fail "visit $visit: the window no longer answers"
done
echo "the client found: $(cat "$work/client.out")"
echo "the window answers"

# The owl goes on blinking: its place on the screen changes within a step.
line=$(probe wait Quorvane 5) || fail "the window is gone"
read -r _ left top _ <<< "$(field 5 <<< "$line")"
owl="105x105+$((left + 584))+$((top + 8))"
import -window root -crop "$owl" +repage "$work/owl.png"
end=$((SECONDS + step_guard))
while :; do
  sleep 0.3
  import -window root -crop "$owl" +repage "$work/owl-again.png"
  [[ $(compare -metric AE "$work/owl.png" "$work/owl-again.png" null: 2>&1 || true) != 0 ]] && break
  (( SECONDS < end )) || fail "the owl stands still"
done
echo "the owl blinks"

# A name typed is taken: the greeting's box, then argument 1 in green (with no name the
# refusal would keep the registration on the screen).
type_text "Ana"
key Tab Return                            # to Iniciar Teste, pressed
line=$(probe wait zarvento "$step_guard" '| foreground |') || fail "no greeting came for the typed name"
key Return
probe ended "$(awk '{ print $NF }' <<< "$line")" "$step_guard" || fail "the greeting stays"
end=$((SECONDS + step_guard))
while :; do
  import -window root "$work/screen.png"
  (( $(count_colour "$work/screen.png" 'rgb(0,128,0)') > 200 )) && break
  (( SECONDS < end )) || fail "after the greeting, argument 1 is not shown in green"
  sleep 0.3
done
echo "the typed name was taken: argument 1 shown"

probe close Quorvane || fail "could not send the close message"
wait_exit "$quiz"
[[ $exit_code == 0 ]] || fail "closed by WM_CLOSE, the program ended with $exit_code"
echo "closed by WM_CLOSE: exit code 0"
echo "PASS"
