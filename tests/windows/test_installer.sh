#!/usr/bin/env bash
# The installer under Wine: silent install (/S) into Program Files with the Start menu
# entry, the uninstaller known to Windows, and the sample exercise file at
# C:\zarvento\Exer.txt only where none is; the installed program starts and closes with 0;
# a second install keeps the operator's file; the silent uninstall takes away what was
# installed and leaves the exercise file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup "$@"
installers=("$PACKAGES"/zarvento-setup-*.exe)
[[ -f ${installers[0]} ]] || { echo "no installer in $PACKAGES: run packaging/build-windows" >&2; exit 77; }
installer=${installers[0]}

c=$(wine_drive_c)
folder="$c/Program Files/Zarvento"
entry="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zarvento.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvento'
rm -rf "$c/zarvento"

wine "$installer" /S || fail "the installer ended with $?"
(cd "$STAGE" && find . -type f) | while read -r file; do
  [[ -f "$folder/$file" ]] || fail "not installed: $file"
done
[[ -f "$folder/uninstall.exe" ]] || fail "no uninstaller"
[[ -f $entry ]] || fail "no Start menu entry"
wine reg query "$key" /v DisplayName 2>/dev/null | grep -q 'Zarvento' || fail "Windows does not know the uninstaller"
cmp -s "$c/zarvento/Exer.txt" "$STAGE/Exer.txt" || fail "the sample exercise file is not at C:\\zarvento\\Exer.txt"
echo "installed: $(find "$folder" -type f | wc -l) files, the Start menu entry, C:\\zarvento\\Exer.txt"

wine 'C:\Program Files\Zarvento\zarvento.exe' &
quiz=$!
probe wait Quorvane 60 >/dev/null || fail "the installed program shows no window"
probe close Quorvane
wait_exit "$quiz"
[[ $exit_code == 0 ]] || fail "the installed program ended with $exit_code"
echo "the installed program starts, and ends with 0 on the close message"

printf 'o arquivo do operador\r\n' > "$c/zarvento/Exer.txt"
wine "$installer" /S || fail "the second install ended with $?"
[[ $(cat "$c/zarvento/Exer.txt") == $'o arquivo do operador\r' ]] || fail "the install replaced the operator's exercise file"
echo "a second install keeps the operator's exercise file"

wine "$folder/uninstall.exe" /S || fail "the uninstaller ended with $?"
# The uninstaller runs on from a copy of itself in the temporary folder.
for _ in $(seq 1 200); do
  [[ -e $folder ]] || break
  sleep 0.1
done
[[ ! -e $folder ]] || fail "left after uninstalling: $(find "$folder" | head -5 | tr '\n' ' ')"
[[ ! -e $entry ]] || fail "the Start menu entry is left"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstall key is left"
[[ -f "$c/zarvento/Exer.txt" ]] || fail "the uninstall took the exercise file"
echo "uninstalled; the exercise file stays"
echo "PASS"
