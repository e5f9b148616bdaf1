#!/usr/bin/env bash
# Installs the build into a fresh folder and checks what a desktop would find there: every
# file in its place, the desktop entry and the AppStream metainfo valid, the entry's icon
# present in each size.
set -euo pipefail
build=$1
tree=$2

missing=()
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "SKIP: ${missing[*]} not installed (packages desktop-file-utils, appstream)"
  exit 77
fi

rm -rf "$tree"
cmake --install "$build" --prefix "$tree/usr" >/dev/null
share=$tree/usr/share
fail() { echo "FAIL: $*" >&2; exit 1; }

for file in bin/zarvento bin/zarvento-check share/applications/zarvento.desktop \
            share/metainfo/org.zarvento.zarvento.metainfo.xml share/zarvento/Exer.txt \
            share/man/man6/zarvento.6 share/man/man1/zarvento-check.1 lib/systemd/user/zarvento.service; do
  [[ -f "$tree/usr/$file" ]] || fail "not installed: $file"
done
for size in 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/zarvento.png
  [[ -f "$icon" ]] || fail "no ${size}x${size} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r -a header < <(od -An -tu1 -j16 -N8 "$icon")
  width=$(( (header[0] << 24) + (header[1] << 16) + (header[2] << 8) + header[3] ))
  height=$(( (header[4] << 24) + (header[5] << 16) + (header[6] << 8) + header[7] ))
  [[ "$width x $height" == "$size x $size" ]] || fail "the ${size}x${size} icon measures $width x $height"
done
grep -qx 'Icon=zarvento' "$share/applications/zarvento.desktop" || fail "the desktop entry names another icon"
grep -qx 'Exec=zarvento' "$share/applications/zarvento.desktop" || fail "the desktop entry starts another program"

desktop-file-validate "$share/applications/zarvento.desktop"
echo "desktop-file-validate: no complaint"
appstreamcli validate --no-net --pedantic "$share/metainfo/org.zarvento.zarvento.metainfo.xml"
# The tree as a whole: the metainfo's launchable found among the desktop entries, its icon.
appstreamcli validate-tree --no-net --pedantic "$tree/usr"
echo "1 passed, 0 failed"
