#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database and runs the main
# job on it: the loading manifests of today for company 1, all marked, previewed
# into demo-out/manifest (PDF, page model, grid and messages), then the
# dot-matrix printout and a Corvel mirror invoice of the day's notes.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/tools/deps.sh"
BUILD_DIR="$ROOT/build" "$ROOT/tools/build.sh"
OUT="${OUT:-$ROOT/demo-out}"
mkdir -p "$OUT"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
HOST="$ROOT/build/host/quintara-host"
"$HOST" init-db "$OUT/demo.db" --demo --force
echo "demo database: $OUT/demo.db"
"$HOST" manifest "$OUT/demo.db" --user DEMO --company 1 --mark-all --action visualiza --out "$OUT/manifest"
echo "manifest page report: $OUT/manifest"
"$HOST" manifest "$OUT/demo.db" --user DEMO --company 1 --mark-all --action matricial --out "$OUT/matrix"
echo "dot-matrix manifest: $OUT/matrix"
TODAY="$(date +%d/%m/%Y)"
"$HOST" mirror "$OUT/demo.db" --user DEMO --company 1 --layout corvel --from "$TODAY" --to "$TODAY" \
  --out "$OUT/mirror-corvel"
echo "Corvel mirror invoices of today: $OUT/mirror-corvel"
ls "$OUT"/*/
