#!/usr/bin/env bash
# Builds in release mode and runs every benchmark of bench/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/tools/deps.sh"
export QT_QPA_PLATFORM=offscreen
BUILD_DIR="$ROOT/build-release" BUILD_TYPE=Release "$ROOT/tools/build.sh"
# The server benchmarks run on a throwaway local cluster, stopped at the end.
PG_DIR="$(mktemp -d)"
trap '"$ROOT/tools/pg-cluster.sh" stop "$PG_DIR"' EXIT
QUINTARA_BENCH_PG="$("$ROOT/tools/pg-cluster.sh" start "$PG_DIR")"
export QUINTARA_BENCH_PG
find "$ROOT/build-release/bench" -type f -executable -name 'bench_*' | sort | while read -r b; do
  echo "== $(basename "$b")"
  "$b"
done
