#!/usr/bin/env bash
# Builds in release mode and runs every benchmark of bench/, then prints one
# summary: each figure with its floor and the ratio (the lines the benchmarks
# print as "RATIO ...").
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/tools/deps.sh"
export QT_QPA_PLATFORM=offscreen
BUILD_DIR="$ROOT/build-release" BUILD_TYPE=Release "$ROOT/tools/build.sh"
# The server benchmarks run on a throwaway local cluster, stopped at the end.
PG_DIR="$(mktemp -d)"
LOGS="$(mktemp -d)"
trap '"$ROOT/tools/pg-cluster.sh" stop "$PG_DIR"; rm -rf "$LOGS"' EXIT
QUINTARA_BENCH_PG="$("$ROOT/tools/pg-cluster.sh" start "$PG_DIR")"
export QUINTARA_BENCH_PG
status=0
while read -r b; do
  echo "== $(basename "$b")"
  "$b" 2>&1 | tee "$LOGS/$(basename "$b").log" || status=1
done < <(find "$ROOT/build-release/bench" -type f -executable -name 'bench_*' | sort)

echo
echo "== Summary: figure | floor | ratio (cpu time)"
for log in "$LOGS"/*.log; do
  echo "-- $(basename "$log" .log)"
  grep -ao 'RATIO .*' "$log" | sed 's/^RATIO /  /' | column -t -s '|' -o '|' || echo "  (no figure with a floor: see its output above)"
done
exit $status
