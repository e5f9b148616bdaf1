#!/usr/bin/env bash
# The installer under Wine: silent install (/S) into Program Files with the Start menu
# entry, the licence beside the program, the uninstaller known to Windows with its publisher
# and size, and the sample exercise file at C:\zarvento\Exer.txt only where none is; the
# installed program starts and closes with 0; a second install keeps the operator's file;
# the silent uninstall takes away what was installed, returns when it has, leaves nothing in
# the temporary folder, and leaves the exercise file. Then a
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

# A value of the uninstall key, as reg shows it.
reg_value() {
  win reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p" || true
}

win "$installer" /S || fail "the installer ended with $?"
(cd "$STAGE" && find . -type f) | while read -r file; do
  [[ -f "$folder/$file" ]] || fail "not installed: $file"
done
[[ -f "$folder/uninstall.exe" ]] || fail "no uninstaller"
[[ -f $entry ]] || fail "no Start menu entry"
[[ $(reg_value DisplayName) == *Zarvento* ]] || fail "Windows does not know the uninstaller"
[[ $(reg_value Publisher) == 'The Zarvento developers' ]] || fail "no publisher"
size=$(reg_value EstimatedSize)
[[ $size == 0x* ]] && size=$((size))
installed_kb=$(du -sk --apparent-size "$folder" | cut -f1)
[[ -n $size ]] && (( size > installed_kb / 2 && size < installed_kb * 2 )) ||
  fail "the estimated size is ${size:-missing} KB for $installed_kb KB installed"
cmp -s "$folder/LICENSE.txt" "$here/../../LICENSE" || fail "the licence is not beside the program"
cmp -s "$c/zarvento/Exer.txt" "$STAGE/Exer.txt" || fail "the sample exercise file is not at C:\\zarvento\\Exer.txt"
echo "installed: $(find "$folder" -type f | wc -l) files, the Start menu entry, C:\\zarvento\\Exer.txt"

start - 'C:\Program Files\Zarvento\zarvento.exe'
quiz=$started
window_of "$quiz" Quorvane >/dev/null
probe close Quorvane
wait_exit "$quiz"
[[ $exit_code == 0 ]] || fail "the installed program ended with $exit_code"
echo "the installed program starts, and ends with 0 on the close message"

printf 'o arquivo do operador\r\n' > "$c/zarvento/Exer.txt"
win "$installer" /S || fail "the second install ended with $?"
[[ $(cat "$c/zarvento/Exer.txt") == $'o arquivo do operador\r' ]] || fail "the install replaced the operator's exercise file"
echo "a second install keeps the operator's exercise file"

# The silent uninstall returns when it is done, and leaves nothing in the temporary folder.
temp=$(win cmd /c echo %TEMP% | tr -d '\r')
temp=$(winepath -u "$temp" 2>/dev/null) || true
[[ -d $temp ]] || fail "no temporary folder at $temp"
ls -A "$temp" | LC_ALL=C sort > "$WINEPREFIX/temp.before"
win "$folder/uninstall.exe" /S || fail "the uninstaller ended with $?"
[[ ! -e $folder ]] || fail "left when the uninstaller returned: $(find "$folder" | head -5 | tr '\n' ' ')"
[[ ! -e $entry ]] || fail "the Start menu entry is left"
! win reg query "$key" >/dev/null 2>&1 || fail "the uninstall key is left"
[[ -f "$c/zarvento/Exer.txt" ]] || fail "the uninstall took the exercise file"
# What it moved of itself into the temporary folder goes once it has ended.
end=$((SECONDS + step_guard))
while :; do
  left=$(ls -A "$temp" | LC_ALL=C sort | comm -13 "$WINEPREFIX/temp.before" - | tr '\n' ' ')
  [[ -z $left ]] && break
  (( SECONDS < end )) || fail "the uninstall left in the temporary folder: $left"
  sleep 0.5
done
echo "uninstalled when the uninstaller returned, nothing left in the temporary folder; the exercise file stays"

# Installed elsewhere, a copy is found and updated there; nothing goes to Program Files.
elsewhere="$c/Quiz/Zarvento"
win "$installer" /S '/D=C:\Quiz\Zarvento' || fail "the install elsewhere ended with $?"
[[ -f $elsewhere/zarvento.exe ]] || fail "not installed in the folder chosen"
echo 'left by the first install' > "$elsewhere/operator-note.txt"
win "$installer" /S || fail "the update ended with $?"
[[ ! -e $folder ]] || fail "the update went to Program Files, not to the installed copy"
[[ -f $elsewhere/operator-note.txt ]] || fail "the update did not land in the installed copy's folder"
location=$(reg_value InstallLocation)
[[ $location == 'C:\Quiz\Zarvento' ]] || fail "the installed copy is noted at '$location'"
echo "a copy installed elsewhere is updated where it stands ($location)"
echo "PASS"
