#!/usr/bin/env bash
# What a screen reader finds in the real program over AT-SPI: every visible label and button
# under its visible text (no "&"), the name box under its prompt with the prompt's label
# pointing at it, and a message box as an alert with its text and its "OK". Prints the
# trees it checks. The visitor's road by keys alone is test_visitor.sh.
set -euo pipefail

# A session bus of our own, with the accessibility bus that Qt's bridge and the reader share.
# Its daemons keep their files under a home and runtime folder of their own.
if [[ -z "${ZARVENTO_ATSPI_SESSION:-}" ]]; then
  for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; run scripts/setup" >&2; exit 1; }
  done
  /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
    || { echo "FAIL: python3-gi with Atspi 2.0 is missing; run scripts/setup" >&2; exit 1; }
  session=$(mktemp -d)
  trap 'rm -rf "$session"' EXIT
  # The bus and the daemons it starts keep the environment they start with: a DISPLAY of the
  # caller's, from an X server long gone, would have the registry daemon give up on it.
  unset DISPLAY
  status=0
  ZARVENTO_ATSPI_SESSION=1 HOME="$session" XDG_RUNTIME_DIR="$session" \
    dbus-run-session -- bash "$0" "$@" 2> >(grep -v '^dbus-daemon\[' >&2) || status=$?
  exit "$status"
fi

source "$(dirname "$0")/lib.sh"
app=$1
title=$(application_title "$app")

# Started before the program, so the bridge finds it at start-up.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null \
  || fail "the AT-SPI bus did not start"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

start_xvfb 96
make_home
start_quiz "$app"

# tree NAME FILE: prints the accessible tree of the program's window NAME and keeps it in FILE.
tree() {
  /usr/bin/python3 "$here/atspi_tree.py" "$app_pid" "$1" >"$2" || fail "cannot read the accessible tree of '$1'"
  echo "--- accessible tree: $3"
  cat "$2"
}

# expect FILE LINE: one node of the tree, its indentation aside, reads exactly LINE.
expect() {
  sed 's/^ *//' "$1" | grep -qxF -- "$2" || fail "not in the tree of $(basename "$1"): $2"
}

tree Quorvane "$work/title.txt" "title screen"
expect "$work/title.txt" '[frame] "Quorvane"'
for text in "Departamento de Filosofia" "Laboratório de Lógica" "Quorvane" "Prof. Aurélio Vasconcelos Taveira" \
            "Semana Aberta da UEQ" "Monitor: Caio Mendonça"; do
  expect "$work/title.txt" "[label] \"$text\""
done
expect "$work/title.txt" '[push button] "Iniciar" (focused)'
expect "$work/title.txt" '[push button] "Iniciar Teste" (hidden)'
! grep -q ' label-for ' "$work/title.txt" || fail "a label names the hidden name box"

keys Return
# The registration is on the screen once the name box has the focus.
registration_shown() { /usr/bin/python3 "$here/atspi_tree.py" "$app_pid" Quorvane | grep -q '^ *\[text\] .*(focused)$'; }
poll "the registration did not open" registration_shown
tree Quorvane "$work/registration.txt" "registration screen"
prompt="Digite abaixo o seu primeiro nome:"
expect "$work/registration.txt" '[label] "Para fazer o teste, é preciso fazer um registro."'
expect "$work/registration.txt" "[label] \"$prompt\" label-for [text] \"$prompt\""
expect "$work/registration.txt" "[text] \"$prompt\" (focused)"
expect "$work/registration.txt" '[push button] "Iniciar Teste"'

# A name with "&": a label and a box show the next letter underlined, and say it plainly.
xdotool type --delay 40 "A&na"
keys Tab Return
wait_for_box "$title" >/dev/null
tree "$title" "$work/greeting.txt" "greeting box"
expect "$work/greeting.txt" "[alert] \"$title\""
expect "$work/greeting.txt" '[label] "Ana, obrigado por registrar-se! Você vai fazer agora um pequeno teste, no qual avaliará a correção de cinco argumentos diferentes. Seu desempenho será apresentado no final. Boa sorte!"'
expect "$work/greeting.txt" '[push button] "OK" (focused)'
keys Return
wait_for_box_closed "$title" "$main"

tree Quorvane "$work/question.txt" "question screen"
expect "$work/question.txt" '[label] "Ana, considere o argumento abaixo:"'
expect "$work/question.txt" '[label] "Argumento 1"'
expect "$work/question.txt" '[label] "Logo, a teoria é verdadeira."'
expect "$work/question.txt" '[push button] "Correto"'
expect "$work/question.txt" '[push button] "Incorreto"'
! grep -q ' label-for ' "$work/question.txt" || fail "a premise names the hidden name box"

keys Tab Return                           # Correto: argument 1 is not correct
wait_for_box "$title" >/dev/null
tree "$title" "$work/feedback.txt" "feedback box"
expect "$work/feedback.txt" "[alert] \"$title\""
expect "$work/feedback.txt" '[label] "Sinto muito, Ana, mas você errou! O fato de o fenômeno ocorrer NÃO implica em que a teoria seja verdadeira. Digite "enter" para ir ao próximo argumento."'
expect "$work/feedback.txt" '[push button] "OK" (focused)'
# The text comes before its "OK", in the order a reader goes through the box.
[[ $(grep -n '^  \[' "$work/feedback.txt" | cut -d' ' -f3 | tr -d '\n') == '[label][push' ]] \
  || fail "the feedback box does not read its text before its OK"
keys Return
wait_for_box_closed "$title" "$main"
