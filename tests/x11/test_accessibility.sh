#!/usr/bin/env bash
# What a screen reader finds in the real program over AT-SPI: every visible label and button
# under its visible text (no "&"), the name box under its prompt with the prompt's label
# pointing at it, and a message box as an alert with its text and its "OK". Prints the
# trees it checks. The visitor's road by keys alone is test_visitor.sh.
set -euo pipefail

source "$(dirname "$0")/lib.sh"
accessibility_session "$0" "$@"
app=$1
title=$(application_title "$app")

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
