#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the tree elsewhere and runs
# the demo's first steps from there: nothing may point back into the build.
set -euo pipefail
BUILD="$1"
CMAKE="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$CMAKE" --install "$BUILD" --prefix "$WORK/prefix" >/dev/null
mv "$WORK/prefix" "$WORK/moved"
P="$WORK/moved"

for f in bin/quintara-host bin/quintara-demo lib/quintara/libZ90540_ED19420.so lib/quintara/libquintara_rtl.so \
         lib/quintara/libquintara_report.so lib/quintara/libquintara_matrix.so share/doc/quintara/command-line.md \
         share/doc/quintara/README.md; do
  [[ -e "$P/$f" ]] || fail "missing $f"
done

# Run paths are relative to the installed file.
for f in "$P"/bin/quintara-host "$P"/lib/quintara/*.so; do
  runpath="$(readelf -d "$f" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')"
  [[ "$runpath" == '$ORIGIN'* ]] || fail "$f: run path '$runpath' is not relative"
  # Whole outputs are read first: "grep -q" stops reading early, and under pipefail
  # the writer's broken pipe would fail the check at random.
  libraries="$(ldd "$f")"
  if grep -q "$BUILD" <<<"$libraries"; then fail "$f resolves a library in the build tree"; fi
  if grep -q 'not found' <<<"$libraries"; then fail "$f: $(grep 'not found' <<<"$libraries")"; fi
done
grep -q "=> $P/bin/../lib/quintara/libquintara_rtl.so" <<<"$(ldd "$P/bin/quintara-host")" \
  || fail "host does not use the installed libraries"

unset QUINTARA_MODULE
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$WORK"
"$P/bin/quintara-host" init-db "$WORK/demo.db" --demo >/dev/null
LD_DEBUG=files "$P/bin/quintara-host" manifest "$WORK/demo.db" --user DEMO --company 1 --mark-all \
  --action visualiza --out "$WORK/manifest" >/dev/null 2>"$WORK/loader.log"
[[ -s "$WORK/manifest/report-01.pdf" ]] || fail "the installed host printed no manifest"
grep -q "file=$P/lib/quintara/libZ90540_ED19420.so .*dynamically loaded" "$WORK/loader.log" \
  || fail "the host did not load the installed module"
echo "installed tree runs from $P"
