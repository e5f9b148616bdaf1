#!/usr/bin/env bash
# zarvento-check.exe under Wine: the sample at c:\zarvento\Exer.txt, which both of the
# quiz's spellings name on Windows (exit code 0, nothing on stderr), also as a console of
# code page 850 shows it; a file whose last line is missing, named on the command line (1);
# the quiz's file held open by another program (2); Qt's platform plugin missing (2, a line
# on stderr and no box waiting for a click).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup "$@"
put_exercise_file
out=$WINEPREFIX/check.out

run_check() {
  exit_code=0
  win "$STAGE/zarvento-check.exe" "$@" > "$out" 2> "$out.err" || exit_code=$?
  cat "$out.err" >> "$out"
  tr -d '\r' < "$out" > "$out.text"
}

run_check
cat "$out.text"
[[ $exit_code == 0 ]] || fail "the sample: exit code $exit_code"
[[ ! -s $out.err ]] || fail "the sample: stderr holds $(head -c 300 "$out.err")"
grep -q '^Nenhum problema encontrado\.$' "$out.text" || fail "the sample: problems found"
grep -q '^  20   21  Logo, a teoria não é verdadeira\.$' "$out.text" || fail "the sample: line 20 (21 in an editor) not shown as the quiz shows it"
! grep -q 'deixe só uma pasta' "$out.text" || fail "the two spellings taken for two files"
echo "== the sample: exit code 0, stderr empty"

# A console is read back from its screen: what it shows, not the bytes a pipe would get.
console=$WINEPREFIX/console.text
exit_code=0
probe console 850 "$(windows_path "$STAGE/zarvento-check.exe")" > "$console" || exit_code=$?
cat "$console"
[[ $exit_code == 0 ]] || fail "in a console: exit code $exit_code"
grep -q '^  10   11  Se você é Quelvarro, é excelente jogador de futebol\.$' "$console" ||
  fail "in a console of code page 850 the accents do not show as written"
grep -q '^Nenhum problema encontrado\.$' "$console" || fail "in a console: the verdict is not shown"
echo "== in a console of code page 850: the accents as written"

mkdir -p "$(wine_drive_c)/novo"
head -c -"$(tail -n 1 "$STAGE/Exer.txt" | wc -c)" "$STAGE/Exer.txt" > "$(wine_drive_c)/novo/Exer.txt"
run_check 'C:\novo\Exer.txt'
cat "$out.text"
[[ $exit_code == 1 ]] || fail "a missing line: exit code $exit_code"
grep -q 'falta a linha 20' "$out.text" || fail "a missing line: not said"
echo "== a missing line: exit code 1"

hold_exercise_file
run_check
kill "$holder" 2>/dev/null || true
cat "$out.text"
[[ $exit_code == 2 ]] || fail "a held file: exit code $exit_code"
grep -q 'outro programa o mantém aberto' "$out.text" || fail "a held file: the reason not given"
echo "== a held file: exit code 2"

# Without its platform plugin, Qt can measure no text: the check says so and ends.
broken=$WINEPREFIX/broken
rm -rf "$broken"
cp -r "$STAGE" "$broken"
rm -r "$broken/platforms"
start - "$broken/zarvento-check.exe" > "$out" 2> "$out.err"
wait_exit "$started"
tr -d '\r' < "$out.err"
[[ $exit_code == 2 ]] || fail "without the platform plugin: exit code $exit_code"
[[ $(tr -d '\r' < "$out.err") == 'zarvento-check: o Qt não pôde carregar platforms\qwindows.dll, com que mede os textos: reinstale o Zarvento' ]] ||
  fail "without the platform plugin: stderr says otherwise"
! probe windows | grep -q '^zarvento-check ' || fail "without the platform plugin: a window is left"
echo "== without the platform plugin: exit code 2 and one line"
echo "PASS"
