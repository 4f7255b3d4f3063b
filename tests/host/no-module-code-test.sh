#!/usr/bin/env bash
# The host reaches the module only through the plug-in's exports: neither the
# host nor a shared library of this build that it loads at start defines the
# module's own code (its frame, its look-up dialogs, preview and base page
# report, its manifest, mirror-invoice and text routines, its entry points).
# Usage: no-module-code-test.sh HOST BUILD_DIR MODULE_FRAME_LIB MODULE_FORMS_LIB
set -euo pipefail
HOST="$1"
BUILD="$2"
FRAME_LIB="$3"
FORMS_LIB="$4"
MODULE_CODE='(^|[^A-Za-z0-9_])(frame|manifest|mirror|modtext|exports)::|forms::(TF_PesquisaGlobal|TF_Preview|TF_Relatorio_Default|TppViewer)'

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The pattern finds the module's code where it is, so a miss below means something.
module_symbols() { nm -C --defined-only "$1" 2>/dev/null | grep -cE "$MODULE_CODE" || true; }
[[ "$(module_symbols "$FRAME_LIB")" -gt 0 ]] || fail "no module frame symbol found in $FRAME_LIB"
[[ "$(module_symbols "$FORMS_LIB")" -gt 0 ]] || fail "no look-up dialog symbol found in $FORMS_LIB"

files=("$HOST")
while read -r lib; do
  files+=("$lib")
done < <(ldd "$HOST" | awk -v build="$BUILD/" 'index($3, build) == 1 { print $3 }')
[[ ${#files[@]} -gt 1 ]] || fail "the host loads no shared library of the build tree: is $BUILD the build tree?"

status=0
for f in "${files[@]}"; do
  found="$(nm -C --defined-only "$f" | grep -E "$MODULE_CODE" || true)"
  if [[ -n "$found" ]]; then
    echo "FAIL: $f defines the module's own code:" >&2
    head -n 20 <<<"$found" >&2
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "checked: ${files[*]}"
exit $status
