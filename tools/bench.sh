#!/usr/bin/env bash
# Builds in release mode and runs every benchmark of bench/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/tools/deps.sh"
export QT_QPA_PLATFORM=offscreen
BUILD_DIR="$ROOT/build-release" BUILD_TYPE=Release "$ROOT/tools/build.sh"
find "$ROOT/build-release/bench" -type f -executable -name 'bench_*' | sort | while read -r b; do
  echo "== $(basename "$b")"
  "$b"
done
