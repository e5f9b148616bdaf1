#!/usr/bin/env bash
# The installer under Wine: silent install (/S) into Program Files with the Start menu
# entry, the licence beside the program, the uninstaller known to Windows with its publisher
# and size, and the sample exercise file at C:\zarvento\Exer.txt only where none is; the
# installed program starts and closes with 0; a second install keeps the operator's file;
# the silent uninstall takes away what was installed and leaves the exercise file. Then a
# copy installed elsewhere is found by the next install and updated where it stands.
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
wine reg query "$key" /v Publisher 2>/dev/null | grep -q 'REG_SZ *The Zarvento developers' || fail "no publisher"
size=$(wine reg query "$key" /v EstimatedSize 2>/dev/null | tr -d '\r' | awk '/EstimatedSize/ { print $3 }')
installed_kb=$(du -sk --apparent-size "$folder" | cut -f1)
[[ -n $size ]] && (( size > installed_kb / 2 && size < installed_kb * 2 )) ||
  fail "the estimated size is ${size:-missing} KB for $installed_kb KB installed"
cmp -s "$folder/LICENSE.txt" "$here/../../LICENSE" || fail "the licence is not beside the program"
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

# Installed elsewhere, a copy is found and updated there; nothing goes to Program Files.
elsewhere="$c/Quiz/Zarvento"
wine "$installer" /S '/D=C:\Quiz\Zarvento' || fail "the install elsewhere ended with $?"
[[ -f $elsewhere/zarvento.exe ]] || fail "not installed in the folder chosen"
echo 'left by the first install' > "$elsewhere/operator-note.txt"
wine "$installer" /S || fail "the update ended with $?"
[[ ! -e $folder ]] || fail "the update went to Program Files, not to the installed copy"
[[ -f $elsewhere/operator-note.txt ]] || fail "the update did not land in the installed copy's folder"
location=$(wine reg query "$key" /v InstallLocation 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p')
[[ $location == 'C:\Quiz\Zarvento' ]] || fail "the installed copy is noted at '$location'"
echo "a copy installed elsewhere is updated where it stands ($location)"
echo "PASS"
