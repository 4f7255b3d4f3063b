#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks what it installs and
# what it declares; then unpacks it and runs the host from the unpacked tree.
set -euo pipefail
BUILD="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK" >/dev/null)
DEB="$(ls "$WORK"/quintara_*.deb)"
dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./|/|' >"$WORK/files"
for f in /usr/bin/quintara-host /usr/bin/quintara-demo /usr/lib/quintara/libZ90540_ED19420.so \
         /usr/lib/quintara/libquintara_db.so /usr/share/doc/quintara/schema.md; do
  grep -qx "$f" "$WORK/files" || fail "package lacks $f"
done
if grep -E '\.a$|/include/|_test|bench' "$WORK/files"; then fail "package holds build or test files"; fi

depends="$(dpkg-deb -f "$DEB" Depends)"
for pkg in libqt6widgets6 libqt6printsupport6 libsqlite3-0 libstdc++6 fonts-liberation2; do
  [[ "$depends" == *"$pkg"* ]] || fail "Depends lacks $pkg: $depends"
done

dpkg-deb -x "$DEB" "$WORK/root"
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QUINTARA_MODULE
"$WORK/root/usr/bin/quintara-host" init-db "$WORK/demo.db" --demo >/dev/null
"$WORK/root/usr/bin/quintara-host" sql "$WORK/demo.db" "SELECT COUNT(*) FROM ORVIK_FIS.EMPRESA" >/dev/null
echo "package $(basename "$DEB"): $(wc -l <"$WORK/files") entries; Depends: $depends"
