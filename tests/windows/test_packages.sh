#!/usr/bin/env bash
# The packaging of the installed programs (packaging/windows/package): the same programs
# packed in two folders give the same installer and zip byte for byte, with SHA256SUMS that
# sha256sum accepts; packed with a key of the test's own making, both programs, the installer
# and the uninstaller it installs carry an Authenticode signature that osslsigncode verifies
# against that key's certificate. (Two builds of a commit: scripts/windows/reproduce.)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup "$@"
package=$here/../../packaging/windows/package
icon=$(dirname "$STAGE")/app/zarvento-resources/zarvento.ico
command -v osslsigncode >/dev/null || { echo "osslsigncode is not installed (scripts/windows/setup)" >&2; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"; e2e_cleanup; wine_world_down' EXIT
export SOURCE_DATE_EPOCH=1765000000

for side in one two/deeper; do
  mkdir -p "$work/$side"
  cp -r "$STAGE" "$work/$side/stage"
  "$package" "$work/$side/stage" "$work/$side/packages" "$icon" >/dev/null 2>&1 || fail "packing in $side failed"
done
for file in zarvento-setup-1.0.0.exe zarvento-1.0.0-windows.zip SHA256SUMS; do
  cmp "$work/one/packages/$file" "$work/two/deeper/packages/$file" || fail "$file differs between two folders"
done
(cd "$work/one/packages" && sha256sum -c --quiet SHA256SUMS) || fail "SHA256SUMS does not match the packages"
sed 's/^/  /' "$work/one/packages/SHA256SUMS"
echo "== packed in two folders: the same bytes"

# A throwaway key and its certificate.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj "/CN=Zarvento test signer" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/key.pfx" -passout pass:teste
mkdir -p "$work/signed"
cp -r "$STAGE" "$work/signed/stage"
ZARVENTO_SIGN_PFX=$work/key.pfx ZARVENTO_SIGN_PASSWORD=teste \
  "$package" "$work/signed/stage" "$work/signed/packages" "$icon" >/dev/null 2>&1 || fail "signed packing failed"

verify() {
  osslsigncode verify -CAfile "$work/cert.pem" -in "$1" > "$work/verify.out" 2>&1 ||
    fail "$2: not verified ($(grep -i 'error\|fail' "$work/verify.out" | head -2 | tr '\n' ' '))"
  grep -q 'Signature verification: ok' "$work/verify.out" || fail "$2: no good signature"
  grep -q 'CN=Zarvento test signer' "$work/verify.out" || fail "$2: signed by someone else"
  echo "signed and verified: $2"
}
! osslsigncode verify -CAfile "$work/cert.pem" -in "$STAGE/zarvento.exe" >/dev/null 2>&1 ||
  fail "an unsigned program passes as signed: the check cannot tell"
verify "$work/signed/stage/zarvento.exe" zarvento.exe
verify "$work/signed/stage/zarvento-check.exe" zarvento-check.exe
verify "$work/signed/packages/zarvento-setup-1.0.0.exe" "the installer"
unzip -q "$work/signed/packages/zarvento-1.0.0-windows.zip" -d "$work/unzipped"
verify "$work/unzipped/zarvento-1.0.0/zarvento.exe" "zarvento.exe in the zip"

# The uninstaller exists only inside the installer: installed, it is read where it lands.
# An install updates a copy found installed wherever it stands (an earlier test's, in a
# shared world): whatever copy Windows knows goes first, by its own silent uninstall.
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvento'
quiet=$(win reg query "$key" /v QuietUninstallString 2>/dev/null | tr -d '\r' |
          sed -n 's/^ *QuietUninstallString *REG_SZ *"\(.*\)" \/S$/\1/p') || true
if [[ -n $quiet ]]; then
  win "$quiet" /S || fail "the copy installed before could not be uninstalled"
fi
signed='C:\Assinado'
win "$work/signed/packages/zarvento-setup-1.0.0.exe" /S "/D=$signed" || fail "the signed installer ended with $?"
installed=$(wine_drive_c)/Assinado
[[ -f $installed/uninstall.exe ]] || fail "the signed installer did not install in $signed"
verify "$installed/uninstall.exe" "the uninstaller as installed"
verify "$installed/zarvento.exe" "zarvento.exe as installed"
win "$installed/uninstall.exe" /S || fail "the signed uninstaller ended with $?"
[[ ! -e $installed ]] || fail "the signed uninstaller left $signed"

echo "PASS"
