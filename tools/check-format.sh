#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what .clang-format makes
# of it, and names the files. Run `tools/check-format.sh --fix` to format them.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc')
if [[ "${1:-}" == --fix ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
differing=()
for f in "${files[@]}"; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || differing+=("$f")
done
if ((${#differing[@]})); then
  echo "These files differ from .clang-format (tools/check-format.sh --fix formats them):" >&2
  printf '  %s\n' "${differing[@]}" >&2
  exit 1
fi
