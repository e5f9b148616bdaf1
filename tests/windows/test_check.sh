#!/usr/bin/env bash
# zarvento-check.exe under Wine: the sample at c:\zarvento\Exer.txt, which both of the
# quiz's spellings name on Windows (exit code 0); a file whose last line is missing, named
# on the command line (1); the quiz's file held open by another program (2).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup "$@"
put_exercise_file
out=$WINEPREFIX/check.out

run_check() {
  exit_code=0
  wine "$STAGE/zarvento-check.exe" "$@" > "$out" 2>&1 || exit_code=$?
  tr -d '\r' < "$out" | grep -v 'DpiAware' > "$out.text" || true
}

run_check
cat "$out.text"
[[ $exit_code == 0 ]] || fail "the sample: exit code $exit_code"
grep -q '^Nenhum problema encontrado\.$' "$out.text" || fail "the sample: problems found"
grep -q '^  20   21  Logo, a teoria não é verdadeira\.$' "$out.text" || fail "the sample: line 20 (21 in an editor) not shown as the quiz shows it"
! grep -q 'deixe só uma pasta' "$out.text" || fail "the two spellings taken for two files"
echo "== the sample: exit code 0"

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
echo "PASS"
